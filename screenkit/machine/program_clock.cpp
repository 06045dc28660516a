// Program time, one model for every host, apart from any host so that it can be tested alone.
#include "program_clock.h"

#include <algorithm>

#include "timer.h"

namespace pc {

using namespace pace;

namespace {

// Clears the moving flag however the move ends (a tick handler may end the program).
struct Moving {
    explicit Moving(bool& flag) : flag_(flag) { flag_ = true; }
    ~Moving() { flag_ = false; }
    Moving(const Moving&) = delete;
    Moving& operator=(const Moving&) = delete;
    bool& flag_;
};

std::uint64_t whole_ms_at_or_after(std::uint64_t us) { return (us + 999) / 1000 * 1000; }

}  // namespace

void ProgramClock::start_ticks()
{
    if (ticking_)
        return;
    ticking_ = true;
    next_tick_ = timer::ticks_at_us(now_) + 1;
    next_tick_us_ = timer::tick_start_us(next_tick_);
}

void ProgramClock::go_on_from(std::uint64_t us, std::uint64_t wall_us)
{
    now_ = parked_ = us;
    given_up_us_ = static_cast<std::int64_t>(wall_us) - static_cast<std::int64_t>(us);
    if (ticking_) {
        ticking_ = false;
        start_ticks();
    }
}

// Input from before this poll was there for the program to see already: it ends no wait.
void ProgramClock::poll(Pacer& pacer)
{
    pacer.take_news();
    go_on(pacer, poll_step_us, true);
}

void ProgramClock::sleep(Pacer& pacer, std::uint64_t us) { go_on(pacer, us, false); }

// The clock is set to each stop before the wait for it, so input that comes during the wait
// belongs to that stop, as a script's command at that time does on the headless host.
void ProgramClock::go_on(Pacer& pacer, std::uint64_t us, bool in_poll)
{
    if (moving_)
        return;
    Moving moving(moving_);
    const std::uint64_t target = now_ + us;
    do {
        std::uint64_t stop = next_stop(pacer, target);
        bool at_tick = ticking_ && next_tick_us_ <= stop;
        now_ = stop;
        if (pacer.paced())
            keep_pace(pacer, stop, in_poll && !at_tick, in_poll);
        run_ticks(pacer, stop);
        pacer.run_events(stop);
    } while (now_ < target);
}

std::uint64_t ProgramClock::next_stop(Pacer& pacer, std::uint64_t target) const
{
    std::uint64_t stop = std::min(target, pacer.next_event_us());
    if (ticking_)
        stop = std::min(stop, whole_ms_at_or_after(next_tick_us_));
    return std::max(stop, now_);
}

// The wall clock in program time; a stall is given up here.
std::uint64_t ProgramClock::behind_wall(Pacer& pacer, std::uint64_t stop)
{
    const auto wall = static_cast<std::int64_t>(pacer.wall_us());
    const auto at = static_cast<std::int64_t>(stop);
    if (wall > at + given_up_us_ + static_cast<std::int64_t>(most_behind_us))
        given_up_us_ = wall - at;
    return wall > given_up_us_ ? static_cast<std::uint64_t>(wall - given_up_us_) : 0;
}

// A stop may be passed once the wall clock is no more than a lead behind it (none at a tick or
// a wait's end). A program that has run a lead ahead then waits until the wall clock reaches the
// stop itself, so that the next lead's worth of polls runs without a wake-up: a program that
// polls without ticks wakes about once a lead, not once a poll.
void ProgramClock::keep_pace(Pacer& pacer, std::uint64_t stop, bool may_lead, bool in_poll)
{
    for (;;) {
        std::uint64_t wall = behind_wall(pacer, stop);
        std::uint64_t lead = !may_lead ? 0 : pacer.drawing() ? drawing_lead_us : idle_lead_us;
        if (stop <= wall + lead) {
            if (pacer.wall_us() >= last_hand_over_ + busy_slice_us)
                hand_over(pacer, 0, in_poll);
            return;
        }
        if (hand_over(pacer, stop - wall, in_poll) && stop <= behind_wall(pacer, stop) + most_lead_us)
            return;
    }
}

// True when input came during a poll's wait.
bool ProgramClock::hand_over(Pacer& pacer, std::uint64_t wait_us, bool in_poll)
{
    parked_ = now_;
    pacer.wait(wait_us);
    last_hand_over_ = pacer.wall_us();
    return in_poll && pacer.take_news();
}

// Each tick's handler sees the clock at the tick's own boundary, as the PC's interrupt would.
void ProgramClock::run_ticks(Pacer& pacer, std::uint64_t stop)
{
    while (ticking_ && next_tick_us_ <= stop) {
        now_ = next_tick_us_;
        next_tick_us_ = timer::tick_start_us(++next_tick_);
        pacer.tick();
    }
    now_ = stop;
}

}  // namespace pc
