// Running headless: the virtual clock, the script's input, the speaker log, the recording.
#include "headless_host.h"
#include "recording.h"
#include "running.h"

namespace pc {

// Opens the outputs first and returns STATUS_OUTPUT_FAILED if one cannot be written, before the
// program has run at all.
int run_headless(const RunOptions& o, std::vector<ScriptCommand> commands, const ProgramInfo& program)
{
    Recording recording(o);
    HeadlessHost::Options options;
    options.epoch = o.epoch;
    options.recorder = recording.target();
    if (o.speaker_log_path)
        options.speaker_log_path = o.speaker_log_path;
    if (o.checkpoints_path)
        options.checkpoints_path = o.checkpoints_path;
    HeadlessHost host(options);
    if (!host.speaker_log_ok())
        return output_failed(program, "speaker log", o.speaker_log_path);
    if (!host.checkpoints_ok())
        return output_failed(program, "checkpoint log", o.checkpoints_path);
    host.load_commands(std::move(commands));
    // Resets the machine before applying the options, so it has to come before the program starts.
    set_machine(o);
    if (!recording.start(o, program, o.epoch))
        return output_failed(program, "recording", o.record_path, recording.recorder.reason());
    int status = run_keeping(host, program, o, recording);
    // Closes the recording at the host's final time; a recording that failed replaces the
    // program's own status.
    status = recording.finish(host.now_us(), status);
    // The flush stands first in the condition so that it happens even when the status already
    // reports a failed output; only the second message is held back.
    if (!host.flush_speaker_log() && status != STATUS_OUTPUT_FAILED)
        return output_failed(program, "speaker log", o.speaker_log_path);
    if (!host.flush_checkpoints() && status != STATUS_OUTPUT_FAILED)
        return output_failed(program, "checkpoint log", o.checkpoints_path);
    return status;
}

}  // namespace pc
