// The browser host's plain rules of time and buttons, apart from the browser so they can be tested.
#include "web_pacing.h"

#include "timer.h"

namespace web {

void ProgramClock::start_ticks()
{
    if (ticking_)
        return;
    ticking_ = true;
    next_tick_ = timer::ticks_at_us(now_) + 1;
}

void ProgramClock::poll(Page& page)
{
    page.take_news();
    go_on(page, poll_step_us, true);
}

void ProgramClock::sleep(Page& page, std::uint64_t us) { go_on(page, us, false); }

// The clock is set to each stop before the wait for it, so input that comes during the wait
// belongs to this call, as a script's input within a call does on the headless host.
void ProgramClock::go_on(Page& page, std::uint64_t us, bool input_ends_wait)
{
    const std::uint64_t target = now_ + us;
    while (now_ < target) {
        std::uint64_t stop = next_stop(target);
        bool at_tick = ticking_ && timer::tick_start_us(next_tick_) <= stop;
        now_ = stop;
        keep_pace(page, stop, input_ends_wait && !at_tick, input_ends_wait);
        run_ticks(page, stop);
    }
}

// The next tick boundary on the whole millisecond, so that every stop can be named in a script.
std::uint64_t ProgramClock::next_stop(std::uint64_t target) const
{
    if (!ticking_)
        return target;
    std::uint64_t tick_ms = (timer::tick_start_us(next_tick_) + 999) / 1000 * 1000;
    return tick_ms < target ? tick_ms : target;
}

std::uint64_t ProgramClock::page_us(Page& page, std::uint64_t& raw)
{
    raw = page.clock_us();
    std::int64_t page_now = static_cast<std::int64_t>(raw) - page_offset_;
    return page_now > 0 ? static_cast<std::uint64_t>(page_now) : 0;
}

void ProgramClock::catch_page_up(Page& page)
{
    std::uint64_t raw = 0;
    std::uint64_t page_now = page_us(page, raw);
    if (now_ > page_now)
        page_offset_ -= static_cast<std::int64_t>(now_ - page_now);
}

// A poll's stop between ticks may be ahead of the page's clock by a lead.
void ProgramClock::keep_pace(Page& page, std::uint64_t stop, bool may_lead, bool input_ends_wait)
{
    for (;;) {
        std::uint64_t raw = 0;
        std::uint64_t page_now = page_us(page, raw);
        if (page_now > stop + most_behind_us) {
            page_offset_ += static_cast<std::int64_t>(page_now - stop);
            page_now = stop;
        }
        std::uint64_t lead = !may_lead ? 0 : page.drawing() ? drawing_lead_us : idle_lead_us;
        if (stop <= page_now + lead) {
            if (raw >= last_yield_ + busy_slice_us)
                answered_input(page, 0, input_ends_wait);
            return;
        }
        if (answered_input(page, stop - page_now, input_ends_wait))
            return;
    }
}

// Yields; input that came then, in a poll, takes the page's clock along and ends the wait.
bool ProgramClock::answered_input(Page& page, std::uint64_t wait_us, bool input_ends_wait)
{
    yield(page, wait_us);
    if (!input_ends_wait || !page.take_news())
        return false;
    catch_page_up(page);
    return true;
}

void ProgramClock::yield(Page& page, std::uint64_t wait_us)
{
    parked_ = now_;
    page.yield(wait_us);
    last_yield_ = page.clock_us();
}

// Each tick's handler sees the clock at the tick's own boundary, as on the headless host.
void ProgramClock::run_ticks(Page& page, std::uint64_t stop)
{
    while (ticking_ && timer::tick_start_us(next_tick_) <= stop) {
        now_ = timer::tick_start_us(next_tick_);
        ++next_tick_;
        page.tick();
    }
    now_ = stop;
}

void ButtonLatch::press(int bit)
{
    buttons_ |= bit;
    unseen_presses_ |= bit;
    held_releases_ &= ~bit;
}

void ButtonLatch::release(int bit)
{
    if (unseen_presses_ & bit)
        held_releases_ |= bit;
    else
        buttons_ &= ~bit;
}

// A release in another window never arrives; a stuck button would click forever.
void ButtonLatch::release_all() { buttons_ = unseen_presses_ = held_releases_ = 0; }

void ButtonLatch::program_saw()
{
    buttons_ &= ~(held_releases_ & ~unseen_presses_);
    held_releases_ &= unseen_presses_;
    unseen_presses_ = 0;
}

}  // namespace web
