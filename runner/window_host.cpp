// The window's host with what the command line adds to it.
#include "window_host.h"

#include <algorithm>

#include "graphics.h"
#include "latency_probe.h"
#include "png_file.h"
#include "whole_file.h"

namespace pc {

static bool write_shot(const std::string& file) { return write_page_png(file, gfx::page_pixels(getvisualpage())); }

WindowHost::WindowHost(SdlHost& inner, const Options& options) : inner_(inner), options_(options)
{
    if (options.speaker_log_path)
        log_.open(options.speaker_log_path);
    script_.set_recorder(options.recorder);
}

bool WindowHost::log_ok() const { return !options_.speaker_log_path || log_.is_open(); }

void WindowHost::play_script(std::vector<ScriptCommand> commands)
{
    script_.append(std::move(commands));
    scripted_ = true;
    inner_.set_scripted(true);
}

bool WindowHost::open_screen(std::string& reason)
{
    bool opened = inner_.open_screen(reason);
    screen_failure_ = opened ? std::string() : reason;
    return opened;
}

std::int64_t WindowHost::epoch_at_start() { return options_.epoch_given ? options_.epoch : inner_.epoch_at_start(); }

// Applies the commands that are due, hands the input back to the player after the last one,
// and ends the run when a shot or the log could not be written.
void WindowHost::play_due()
{
    if (scripted_) {
        script_.play_until(now_us(), write_shot);
        if (script_.used_up(now_us())) {
            scripted_ = false;
            inner_.set_scripted(false);
        }
    }
    std::string file;
    if (script_.take_failed_shot(file))
        throw OutputFailed{"shot", file, last_write_failure()};
    if (!log_.ok())
        throw OutputFailed{"speaker log", log_.path()};
}

void WindowHost::poll()
{
    play_due();
    inner_.poll();
    if (options_.probe)
        options_.probe->check();
}

// A long wait is cut at the script's next command, so that it takes effect on time.
void WindowHost::sleep_us(std::uint64_t us)
{
    std::uint64_t end = now_us() + us;
    for (;;) {
        play_due();
        std::uint64_t now = now_us();
        if (now >= end)
            return;
        std::uint64_t until = scripted_ ? std::min(end, std::max(script_.next_at_us(), now + 1)) : end;
        inner_.sleep_us(until - now);
        if (options_.probe)
            options_.probe->check();
    }
}

void WindowHost::go_on_from(std::uint64_t us)
{
    script_.shift_rest(static_cast<std::int64_t>(us) - static_cast<std::int64_t>(now_us()));
    inner_.go_on_from(us);
}

void WindowHost::speaker_changed(unsigned hz)
{
    log_.note(inner_.now_us(), hz);
    inner_.speaker_changed(hz);
}

}  // namespace pc
