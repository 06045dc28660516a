// The browser host's plain rules of time and buttons, apart from the browser so they can be tested.
#include "web_pacing.h"

#include <algorithm>

namespace web {

PollChoice choose_at_poll(bool news, std::uint64_t since_yield_us, std::uint64_t since_news_us,
                          std::uint64_t until_tick_us)
{
    if (news)
        return since_yield_us >= busy_slice_us ? PollChoice{true, 0} : PollChoice{false, 0};
    return PollChoice{true, since_news_us >= drowsy_after_us ? until_tick_us : nap_us};
}

std::uint64_t wait_start_us(std::uint64_t now, std::uint64_t last_due, std::uint64_t last_late)
{
    if (last_due > now || now - last_due > wait_lateness_kept_us)
        return now;
    return now - std::min(last_late, now - last_due);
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
