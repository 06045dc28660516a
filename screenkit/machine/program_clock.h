// Program time, one model for every host: a poll moves it a millisecond, a wait its length, and it
// stops at every tick boundary to run the 1Ch handler; a host with a player only paces it.
#pragma once

#include <cstdint>

namespace pc {

namespace pace {
// A poll moves the program's clock by this much, on every host.
constexpr std::uint64_t poll_step_us = 1000;
// Between ticks a loop that polls may run this far ahead of the wall clock while it draws (so
// that each frame is shown near its time) and this far while it does not (up to the next tick,
// so that a program waiting for a key wakes about once a tick); a tick and the end of a wait
// wait for the wall clock to reach them.
constexpr std::uint64_t drawing_lead_us = 10000;
constexpr std::uint64_t idle_lead_us = 55000;
// Input during a poll's wait is answered at once, but never lets the program run further ahead
// of the wall clock than this: the program gains nothing however often input comes.
constexpr std::uint64_t most_lead_us = 56000;
// Further behind the wall clock than this (a stall: the machine busy, the host frozen), the
// program gives the difference up and goes on from where it was, its ticks one by one.
constexpr std::uint64_t most_behind_us = 55000;
// While it catches up, the program still hands the host a turn this often, to show and take input.
constexpr std::uint64_t busy_slice_us = 12000;
constexpr std::uint64_t never = ~std::uint64_t{0};
}  // namespace pace

// What the program's clock needs of its host.
class Pacer {
public:
    virtual ~Pacer() = default;
    // False for a host without a player (the headless one): its clock never waits for a wall.
    virtual bool paced() const { return true; }
    // The host's wall clock; it stands still while the program is away (a minimized window).
    virtual std::uint64_t wall_us() = 0;
    // Hands the host control for up to wait_us (0: take in what is pending); input may come.
    virtual void wait(std::uint64_t wait_us) = 0;
    // Input came since the program last asked.
    virtual bool take_news() = 0;
    // The picture changed since the program last waited.
    virtual bool drawing() = 0;
    // The timer tick's handler.
    virtual void tick() = 0;
    // A scripted host's next command, as a stop of its own, and the commands due at a stop.
    virtual std::uint64_t next_event_us() { return pace::never; }
    virtual void run_events(std::uint64_t) {}
};

// The program's clock moves by a poll's step or a wait's length, never by the time the program
// computes; it stops at every tick boundary (rounded up to the millisecond, so every stop can
// be named in a script) and at a script's commands. Ticks run on the program's thread at
// their own boundary, then what is due at the stop. So the program does the same at the same
// program time on every host, and input a host took replays on the headless host exactly.
class ProgramClock {
public:
    std::uint64_t now_us() const { return now_; }
    // Where the clock stood when the program last handed its host control.
    std::uint64_t parked_us() const { return parked_; }
    // The wall time at which the program's clock shows program_us: where a sound made then
    // belongs, plus one constant latency.
    std::uint64_t wall_at(std::uint64_t program_us) const
    {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(program_us) + given_up_us_);
    }
    void start_ticks();
    // Program time goes on from `us`, shown at the wall clock's `wall_us`, its ticks (when they
    // run) from the first after it: a kept game brought back at the time it was left.
    void go_on_from(std::uint64_t us, std::uint64_t wall_us);
    void stop_ticks() { ticking_ = false; }
    bool ticking() const { return ticking_; }
    // True while the clock moves (a tick handler runs, a script's command is carried out).
    bool moving() const { return moving_; }
    // A poll's wait ends early when input comes; a wait's does not.
    void poll(Pacer& pacer);
    void sleep(Pacer& pacer, std::uint64_t us);

private:
    void go_on(Pacer& pacer, std::uint64_t us, bool in_poll);
    std::uint64_t next_stop(Pacer& pacer, std::uint64_t target) const;
    std::uint64_t behind_wall(Pacer& pacer, std::uint64_t stop);
    void keep_pace(Pacer& pacer, std::uint64_t stop, bool may_lead, bool in_poll);
    bool hand_over(Pacer& pacer, std::uint64_t wait_us, bool in_poll);
    void run_ticks(Pacer& pacer, std::uint64_t stop);

    std::uint64_t now_ = 0;
    std::uint64_t parked_ = 0;
    // The stalls left out, less the time a kept game brought back skipped: wall = program + this.
    std::int64_t given_up_us_ = 0;
    std::uint64_t last_hand_over_ = 0;
    bool ticking_ = false;
    bool moving_ = false;  // a tick handler that polls must not move the clock again
    std::uint64_t next_tick_ = 0;
    std::uint64_t next_tick_us_ = 0;  // where it begins, kept: a poll is the games' commonest call
};

}  // namespace pc
