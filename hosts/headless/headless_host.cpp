// The headless host: program time that moves only when the program waits, so runs are exact and fast.
#include "headless_host.h"

#include <cstdio>
#include <utility>

#include "checkpoint_log.h"
#include "graphics.h"
#include "png_file.h"
#include "program_clock.h"
#include "script_pacer.h"
#include "speaker_log.h"

namespace pc {

// Reads the page being shown at the moment of the call, not the one being drawn on.
static bool write_shot(const std::string& file) { return write_page_png(file, gfx::page_pixels(getvisualpage())); }

// Members are built in this order, so script stands before the pacer that is given it.
struct HeadlessHost::State {
    Options options;
    ProgramClock clock;
    bool end_on_script_end = true;
    ScriptPlayer script;
    ScriptPacer pacer{script, write_shot};
    std::vector<SpeakerChange> changes;
    unsigned speaker_hz = 0;
    SpeakerLog log;
    CheckpointLog checkpoints;
};

// speaker_changed trims only at twice this number: at 8192 entries the oldest 4096 go, so one
// costly erase serves the next 4096 changes.
constexpr std::size_t changes_kept_with_log = 4096;

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(const Options& options) : state_(std::make_unique<State>())
{
    state_->options = options;
    state_->script.set_recorder(options.recorder);
    // A path that cannot be opened does not throw here: speaker_log_ok tells at once, and a later
    // wait throws OutputFailed.
    if (!options.speaker_log_path.empty())
        state_->log.open(options.speaker_log_path);
    if (!options.checkpoints_path.empty()) {
        state_->checkpoints.open(options.checkpoints_path);
        state_->script.set_checkpoints(&state_->checkpoints);
    }
}

// Defined here because unique_ptr needs the complete State to delete it.
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::load_script(const std::string& text)
{
    // The later of script end and now: with a script ending at 10 ms and the clock at 3 ms, the
    // new commands count from 10 ms and so stay in time order behind the old ones.
    std::uint64_t start =
        state_->script.end_us() > state_->clock.now_us() ? state_->script.end_us() : state_->clock.now_us();
    state_->script.append(parse_script(text, start));
}

// The times are taken as they are. The player stops at the first command not yet due, so they must
// come in time order.
void HeadlessHost::load_commands(std::vector<ScriptCommand> commands) { state_->script.append(std::move(commands)); }

bool HeadlessHost::script_used_up() const { return state_->script.used_up(state_->clock.now_us()); }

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

std::uint64_t HeadlessHost::now_us() { return state_->clock.now_us(); }

std::int64_t HeadlessHost::epoch_at_start() { return state_->options.epoch; }

void HeadlessHost::wait_for(std::uint64_t us, bool in_poll)
{
    State& s = *state_;
    // Checked before time moves, so the clock stays where it is when this throws. A wait made
    // while the clock is already moving is let through.
    if (s.end_on_script_end && !s.clock.moving() && s.script.used_up(s.clock.now_us()))
        throw ScriptEnded{};
    if (in_poll)
        s.clock.poll(s.pacer);
    else
        s.clock.sleep(s.pacer, us);
    // Shots are taken while the clock moves, so failures are looked for only afterwards.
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
    // Runs ahead of the end check as well, so the watch still sees the wait that throws
    // ScriptEnded.
    if (watch_)
        watch_();
    wait_for(poll_step_us, true);
}

void HeadlessHost::sleep_us(std::uint64_t us)
{
    if (watch_)
        watch_();
    wait_for(us, false);
}

void HeadlessHost::speaker_changed(unsigned hz)
{
    State& s = *state_;
    if (hz == s.speaker_hz)
        return;
    s.speaker_hz = hz;
    s.changes.push_back(SpeakerChange{s.clock.now_us(), hz});
    s.log.note(s.clock.now_us(), hz);
    // With a log the file holds them all: memory keeps only the latest, however long the run.
    if (!s.options.speaker_log_path.empty() && s.changes.size() >= 2 * changes_kept_with_log)
        s.changes.erase(s.changes.begin(), s.changes.end() - changes_kept_with_log);
}

void HeadlessHost::warp_pointer(int, int) {}

bool HeadlessHost::start_ticks()
{
    state_->clock.start_ticks();
    return true;
}

void HeadlessHost::stop_ticks() { state_->clock.stop_ticks(); }

// The script's commands still to come keep their distance from now.
void HeadlessHost::go_on_from(std::uint64_t us)
{
    State& s = *state_;
    // Must come before the clock is set, as the shift is measured from the old time. With now at
    // 5000, a command at 8000 and us at 2000 the shift is -3000: the command lands at 5000, still
    // 3000 away.
    s.script.shift_rest(static_cast<std::int64_t>(us) - static_cast<std::int64_t>(s.clock.now_us()));
    s.clock.go_on_from(us, 0);
}

}  // namespace pc
