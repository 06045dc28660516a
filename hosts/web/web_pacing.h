// The browser host's plain rules of time and buttons: when the program yields to the page and for
// how long, and how a click quicker than one wait still reaches the program.
#pragma once

#include <cstdint>

namespace web {

// While the picture changes the page still paints and takes input this often.
constexpr std::uint64_t busy_slice_us = 12000;
// A loop with nothing new naps this long (the page's timers wait no less) ...
constexpr std::uint64_t nap_us = 1000;
// ... and after this long without news waits for input or the next tick: an animation stepped by
// the tick count draws again only then.
constexpr std::uint64_t drowsy_after_us = 30000;
// A loop may poll more than once a step; drawing this many polls ago still counts as drawing.
constexpr int polls_drawing_lasts = 4;

// The page wakes each sleep a little late; a sleep that begins within this long of when the
// last one was due starts that much earlier, so a run of waits keeps the clock's pace (as on a PC,
// where a wait ends on time) while the time the program spent between them still counts.
constexpr std::uint64_t wait_lateness_kept_us = 4000;

// Where a sleep asked for at now starts, given when the last one was due and how late it ended.
std::uint64_t wait_start_us(std::uint64_t now, std::uint64_t last_due, std::uint64_t last_late);

struct PollChoice {
    bool yield;
    std::uint64_t wait_us;  // when yielding: 0 is one turn of the page's event loop
};

// At a poll: news is input or drawing; the times are since the last yield and the last news.
PollChoice choose_at_poll(bool news, std::uint64_t since_yield_us, std::uint64_t since_news_us,
                          std::uint64_t until_tick_us);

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
