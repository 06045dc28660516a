// The browser host's plain rules of time and buttons: the program's clock, paced by the page's,
// and how a click quicker than one wait still reaches the program.
#pragma once

#include <cstdint>

namespace web {

// Between ticks a loop that polls may run this far ahead of the page's clock while it draws (so
// that each frame is shown near its time) and this far while it does not; a tick and the end of
// a sleep wait for the page's clock to reach them.
constexpr std::uint64_t drawing_lead_us = 10000;
constexpr std::uint64_t idle_lead_us = 55000;
// Further behind the page's clock than this (a stall: the page frozen, the machine busy), the
// program gives the difference up and goes on from where it was, its ticks one by one.
constexpr std::uint64_t most_behind_us = 55000;
// While it catches up, the program still hands the page a turn this often, to paint and take input.
constexpr std::uint64_t busy_slice_us = 12000;
// A poll moves the program's clock by as much as on the headless host.
constexpr std::uint64_t poll_step_us = 1000;

// What the program's clock needs of the page.
class Page {
public:
    virtual ~Page() = default;
    virtual std::uint64_t clock_us() = 0;
    // Hands the page control for up to wait_us (0: one turn of its event loop); input may come.
    virtual void yield(std::uint64_t wait_us) = 0;
    // Input came since the program last asked.
    virtual bool take_news() = 0;
    // The picture changed since the program last yielded.
    virtual bool drawing() = 0;
    // The timer tick's handler.
    virtual void tick() = 0;
};

// The program's clock moves as on the headless host, by a poll's step or a sleep's length, and
// stops at every tick boundary (rounded up to the millisecond) to run its handler; the page's
// clock only paces it. So the program does the same at the same program time however busy the
// machine is, and input the page took replays on the headless host at the time it came.
class ProgramClock {
public:
    std::uint64_t now_us() const { return now_; }
    // Where the program's clock stood when it last handed the page control.
    std::uint64_t parked_us() const { return parked_; }
    void start_ticks();
    void stop_ticks() { ticking_ = false; }
    bool ticking() const { return ticking_; }
    // A poll's wait ends early when input comes; a sleep's does not.
    void poll(Page& page);
    void sleep(Page& page, std::uint64_t us);
    // A sound starts or input came: a program ahead of the page's clock takes the page's clock
    // along, so that what it does now (a beep's length) keeps the page's time.
    void catch_page_up(Page& page);

private:
    void go_on(Page& page, std::uint64_t us, bool input_ends_wait);
    std::uint64_t next_stop(std::uint64_t target) const;
    std::uint64_t page_us(Page& page, std::uint64_t& raw);
    void keep_pace(Page& page, std::uint64_t stop, bool may_lead, bool input_ends_wait);
    void yield(Page& page, std::uint64_t wait_us);
    bool answered_input(Page& page, std::uint64_t wait_us, bool input_ends_wait);
    void run_ticks(Page& page, std::uint64_t stop);

    std::uint64_t now_ = 0;
    std::uint64_t parked_ = 0;
    std::int64_t page_offset_ = 0;  // stalls given up, less leads taken along
    std::uint64_t last_yield_ = 0;  // on the page's clock, stalls in
    bool ticking_ = false;
    std::uint64_t next_tick_ = 0;
};

// The buttons as the program must see them: a release before the program saw the press is held
// back until the program has had control once with the button down.
class ButtonLatch {
public:
    void press(int bit);
    void release(int bit);
    void release_all();
    // The program got control back and has seen the buttons as they are now.
    void program_saw();
    int buttons() const { return buttons_; }

private:
    int buttons_ = 0;
    int unseen_presses_ = 0;
    int held_releases_ = 0;
};

}  // namespace web
