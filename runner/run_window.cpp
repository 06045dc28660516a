// Running in a window: the SDL host with what the command line adds to it, the recording and
// the latency probe.
#include <csignal>
#include <cstdio>

#include "graphics.h"
#include "icon.h"
#include "latency_probe.h"
#include "recording.h"
#include "running.h"
#include "screenshot.h"
#include "sdl_host.h"
#include "settings.h"
#include "window_host.h"

namespace pc {

// The icon's colour numbers as ARGB, its transparent pixels clear.
static std::vector<std::uint32_t> icon_colours(const Sheet& icon)
{
    std::vector<std::uint32_t> out;
    for (std::uint8_t p : icon.pixels)
        out.push_back(p == TRANSPARENT_PIXEL ? 0 : 0xFF000000u | gfx::ega_palette[p & 15]);
    return out;
}

// What the player left stays for the next run: the window's size and full screen, the sound's block.
static void remember(Settings settings, const SdlHost& sdl, const ProgramInfo& program)
{
    SdlHost::WindowState left = sdl.window_state();
    if (!left.opened)
        return;
    settings.fullscreen = left.fullscreen;
    if (left.w > 0 && left.h > 0) {
        settings.window_w = left.w;
        settings.window_h = left.h;
    }
    settings.sound_block = sdl.audio_block();
    std::string reason;
    if (!save_settings(settings, reason))
        std::fprintf(stderr, "%s: cannot write the settings%s%s: %s\n", program.name,
                     settings_path().empty() ? "" : " ", settings_path().empty() ? "" : quoted(settings_path()).c_str(),
                     reason.c_str());
}

// A closed terminal ends the run as Ctrl+C and a kill do, through the window's quit, so that the
// settings are kept: SDL turns SIGTERM into that quit.
static void hang_up_as_terminate(int) { std::raise(SIGTERM); }

// Left alone when the player asked for hang-ups to be ignored (nohup).
static void keep_settings_on_hang_up()
{
    struct sigaction old {};
    if (sigaction(SIGHUP, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
        return;
    struct sigaction hang_up {};
    hang_up.sa_handler = hang_up_as_terminate;
    sigemptyset(&hang_up.sa_mask);
    sigaction(SIGHUP, &hang_up, nullptr);
}

int run_windowed(const RunOptions& options, std::vector<ScriptCommand> commands, const ProgramInfo& program)
{
    keep_settings_on_hang_up();
    Settings settings = load_settings(program.name);
    RunOptions o = options;
    apply_settings(settings, o);
    Recording recording(o);
    SdlHost sdl(o.window);
    sdl.set_audio_block(settings.sound_block);
    LatencyProbe probe(sdl, recording.target());
    WindowHost host(sdl,
                    WindowHost::Options{o.epoch, o.clock_given, o.speaker_log_path, recording.target(),
                                        o.latency_path ? &probe : nullptr});
    if (!host.log_ok())
        return output_failed(program, "speaker log", o.speaker_log_path);
    sdl.set_title(program.title ? program.title() : program.name);
    sdl.set_icon(64, 64, icon_colours(program_icon(program, 64)));
    sdl.set_volume(o.volume);
    // A recording notes the screenshot as a shot, so that a bug report carries the picture's moment.
    sdl.on_screenshot_key([&] {
        std::string path = take_screenshot(program.name, o.screenshot_4_3);
        // By its name alone: the replay writes it where it runs.
        if (!path.empty() && recording.target())
            recording.target()->note_shot(host.now_us(), path.substr(path.find_last_of('/') + 1));
    });
    sdl.set_busy_poll(o.busy_poll);
    if (o.script_path)
        host.play_script(std::move(commands));
    set_machine(o);
    if (!recording.start(o, program, host.epoch_at_start()))
        return output_failed(program, "recording", o.record_path, recording.recorder.reason());
    if (o.latency_path) {
        if (!probe.open(o.latency_path))
            return output_failed(program, "latency log", o.latency_path);
        set_input_tap(&probe);
    }
    int status = run_keeping(host, program, o, recording);
    if (o.latency_path) {
        set_input_tap(recording.target());
        probe.finish();
        if (!probe.ok() && status != STATUS_OUTPUT_FAILED)
            status = output_failed(program, "latency log", o.latency_path);
    }
    status = recording.finish(host.now_us(), status);
    remember(settings, sdl, program);
    // The two start-up messages on standard output are the program's; this line is the runner's.
    if (!host.screen_failure().empty())
        std::fprintf(stderr, "%s: no display to open a window on (%s); --headless runs without one\n", program.name,
                     host.screen_failure().c_str());
    return status;
}

}  // namespace pc
