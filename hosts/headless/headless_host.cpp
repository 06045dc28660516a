// The headless host: program time that moves only when the program waits, so runs are exact and fast.
#include "headless_host.h"

#include <cstdio>
#include <utility>

#include "checkpoint_log.h"
#include "graphics.h"
#include "png_file.h"
#include "speaker_log.h"
#include "timer.h"

namespace pc {

struct HeadlessHost::State {
    Options options;
    std::uint64_t now_us = 0;
    bool ticking = false;
    std::uint64_t next_tick = 0;
    bool advancing = false;  // a tick handler or a shot that waits must not move the clock again
    bool end_on_script_end = true;
    ScriptPlayer script;
    std::vector<SpeakerChange> changes;
    unsigned speaker_hz = 0;
    SpeakerLog log;
    CheckpointLog checkpoints;
};

constexpr std::size_t changes_kept_with_log = 4096;

// Clears the advancing flag however the advance ends (a tick handler may end the program).
struct AdvanceGuard {
    bool& flag;
    ~AdvanceGuard() { flag = false; }
};

static bool write_shot(const std::string& file) { return write_page_png(file, gfx::page_pixels(getvisualpage())); }

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(const Options& options) : state_(std::make_unique<State>())
{
    state_->options = options;
    state_->script.set_recorder(options.recorder);
    if (!options.speaker_log_path.empty())
        state_->log.open(options.speaker_log_path);
    if (!options.checkpoints_path.empty()) {
        state_->checkpoints.open(options.checkpoints_path);
        state_->script.set_checkpoints(&state_->checkpoints);
    }
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::load_script(const std::string& text)
{
    std::uint64_t start = state_->script.end_us() > state_->now_us ? state_->script.end_us() : state_->now_us;
    state_->script.append(parse_script(text, start));
}

void HeadlessHost::load_commands(std::vector<ScriptCommand> commands) { state_->script.append(std::move(commands)); }

bool HeadlessHost::script_used_up() const { return state_->script.used_up(state_->now_us); }

void HeadlessHost::set_end_on_script_end(bool end) { state_->end_on_script_end = end; }

const std::vector<SpeakerChange>& HeadlessHost::speaker_changes() const { return state_->changes; }

bool HeadlessHost::speaker_log_ok() const { return state_->log.ok(); }

bool HeadlessHost::flush_speaker_log() { return state_->log.flush(); }

bool HeadlessHost::checkpoints_ok() const { return state_->checkpoints.ok(); }

bool HeadlessHost::flush_checkpoints() { return state_->checkpoints.flush(); }

bool HeadlessHost::open_screen(std::string& reason)
{
    if (!state_->options.display_available) {
        reason = "No display available";
        return false;
    }
    return true;
}

void HeadlessHost::close_screen() {}

std::string HeadlessHost::driver_name() { return "HEADLESS"; }

std::uint64_t HeadlessHost::now_us() { return state_->now_us; }

std::int64_t HeadlessHost::epoch_at_start() { return state_->options.epoch; }

// Moves the clock to target, stopping at every tick boundary and every script command on the way.
void HeadlessHost::advance(std::uint64_t target)
{
    State& s = *state_;
    if (s.advancing)
        return;
    s.advancing = true;
    AdvanceGuard guard{s.advancing};
    for (;;) {
        std::uint64_t tick_at = s.ticking ? timer::tick_start_us(s.next_tick) : ScriptPlayer::never;
        std::uint64_t command_at = s.script.next_at_us();
        std::uint64_t event_at = tick_at < command_at ? tick_at : command_at;
        if (event_at > target)
            break;
        if (event_at > s.now_us)
            s.now_us = event_at;
        if (tick_at == event_at) {
            ++s.next_tick;
            run_timer_tick();
        } else {
            s.script.play_until(s.now_us, write_shot);
        }
    }
    s.now_us = target;
}

void HeadlessHost::wait_for(std::uint64_t us)
{
    State& s = *state_;
    if (s.end_on_script_end && !s.advancing && s.script.used_up(s.now_us))
        throw ScriptEnded{};
    advance(s.now_us + us);
    std::string file;
    if (s.script.take_failed_shot(file))
        throw OutputFailed{"shot", file};
    if (!s.log.ok())
        throw OutputFailed{"speaker log", s.log.path()};
    if (!s.checkpoints.ok())
        throw OutputFailed{"checkpoint log", s.checkpoints.path()};
}

void HeadlessHost::set_watch(std::function<void()> watch) { watch_ = std::move(watch); }

void HeadlessHost::poll()
{
    if (watch_)
        watch_();
    wait_for(poll_step_us);
}

void HeadlessHost::sleep_us(std::uint64_t us)
{
    if (watch_)
        watch_();
    wait_for(us);
}

void HeadlessHost::speaker_changed(unsigned hz)
{
    State& s = *state_;
    if (hz == s.speaker_hz)
        return;
    s.speaker_hz = hz;
    s.changes.push_back(SpeakerChange{s.now_us, hz});
    s.log.note(s.now_us, hz);
    // With a log the file holds them all: memory keeps only the latest, however long the run.
    if (!s.options.speaker_log_path.empty() && s.changes.size() >= 2 * changes_kept_with_log)
        s.changes.erase(s.changes.begin(), s.changes.end() - changes_kept_with_log);
}

void HeadlessHost::warp_pointer(int, int) {}

bool HeadlessHost::start_ticks()
{
    State& s = *state_;
    if (!s.ticking) {
        s.ticking = true;
        s.next_tick = timer::ticks_at_us(s.now_us) + 1;
    }
    return true;
}

void HeadlessHost::stop_ticks() { state_->ticking = false; }

}  // namespace pc
