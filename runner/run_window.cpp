// Running in a window: the SDL host with what the command line adds to it, the recording and
// the latency probe.
#include <cstdio>

#include "latency_probe.h"
#include "recording.h"
#include "running.h"
#include "sdl_host.h"
#include "window_host.h"

namespace pc {

int run_windowed(const RunOptions& o, std::vector<ScriptCommand> commands, const ProgramInfo& program)
{
    Recording recording(o);
    SdlHost sdl(o.window);
    LatencyProbe probe(sdl, recording.target());
    WindowHost host(sdl,
                    WindowHost::Options{o.epoch, o.clock_given, o.speaker_log_path, recording.target(),
                                        o.latency_path ? &probe : nullptr});
    if (!host.log_ok())
        return output_failed(program, "speaker log", o.speaker_log_path);
    sdl.set_title(program.name);
    sdl.set_volume(o.volume);
    sdl.set_busy_poll(o.busy_poll);
    if (o.script_path)
        host.play_script(std::move(commands));
    set_machine(o);
    if (!recording.start(o, program, host.epoch_at_start()))
        return output_failed(program, "recording", o.record_path);
    if (o.latency_path) {
        if (!probe.open(o.latency_path))
            return output_failed(program, "latency log", o.latency_path);
        set_input_tap(&probe);
    }
    int status = run_on(host, program);
    if (o.latency_path) {
        set_input_tap(recording.target());
        probe.finish();
        if (!probe.ok() && status != STATUS_OUTPUT_FAILED)
            status = output_failed(program, "latency log", o.latency_path);
    }
    status = recording.finish(host.now_us(), status, program);
    // The two start-up messages on standard output are the program's; this line is the runner's.
    if (!host.screen_failure().empty())
        std::fprintf(stderr, "%s: no display to open a window on (%s); --headless runs without one\n", program.name,
                     host.screen_failure().c_str());
    return status;
}

}  // namespace pc
