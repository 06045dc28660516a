// The recorder of a desktop run, and the comment its script opens with.
#include "recording.h"

#include <cstdio>
#include <string>

#include "running.h"

namespace pc {

// The comment a recording opens with: what it is and the command line that replays it.
static std::string recording_header(const RunOptions& o, const ProgramInfo& program, std::int64_t epoch)
{
    std::string replay = std::string(program.name) + " --headless --clock " + std::to_string(epoch);
    if (!o.mouse)
        replay += " --no-mouse";
    if (o.far_budget != default_far_budget)
        replay += " --far-memory " + std::to_string(o.far_budget);
    if (o.failing_far_request)
        replay += " --fail-far-request " + std::to_string(o.failing_far_request);
    return std::string(program.name) + " session, recorded " + (o.headless ? "headless" : "in a window") +
        "\nreplay: " + replay + " --script " + o.record_path;
}

bool Recording::start(const RunOptions& o, const ProgramInfo& program, std::int64_t epoch)
{
    if (!on)
        return true;
    // Said when it happens, its header included: the run goes on, and the recording keeps what
    // came before.
    recorder.on_failure([name = program.name, path = std::string(o.record_path)](const std::string& reason) {
        std::fprintf(stderr, "%s: cannot write recording %s: %s; recording stopped\n", name, quoted(path).c_str(),
                     reason.c_str());
    });
    if (!recorder.open(o.record_path, recording_header(o, program, epoch)))
        return false;
    set_input_tap(&recorder);
    return true;
}

bool Recording::restart(const RunOptions& o, const ProgramInfo& program, std::int64_t epoch)
{
    if (!on)
        return true;
    recorder.finish(0);
    return start(o, program, epoch);
}

int Recording::finish(std::uint64_t end_us, int status)
{
    if (!on)
        return status;
    set_input_tap(nullptr);
    recorder.finish(end_us);
    return recorder.ok() ? status : STATUS_OUTPUT_FAILED;
}

}  // namespace pc
