// Clicks kept until the program has seen them, each change for two reads and the shortest click by hand.
#include "click_keeper.h"

namespace pc {

void ClickKeeper::push(const MouseState& state)
{
    bool change = state.buttons != last_pushed_.buttons;
    last_pushed_ = state;
    // Moves between two button changes only need their last position.
    if (!change && !queue_.empty() && !queue_.back().buttons_change) {
        queue_.back().state = state;
        return;
    }
    queue_.push_back(Entry{state, change});
}

bool ClickKeeper::settle(std::uint64_t reads, std::uint64_t now_us)
{
    bool changed = false;
    while (!queue_.empty()) {
        std::uint64_t held = now_us - hold_since_us_;
        bool seen = reads >= hold_reads_ + least_reads && held >= least_hold_us;
        if (holding_ && !seen && held < longest_hold_us)
            break;
        holding_ = false;
        Entry next = queue_.front();
        queue_.pop_front();
        if (next.state.buttons != shown_.buttons) {
            holding_ = true;
            hold_reads_ = reads;
            hold_since_us_ = now_us;
        }
        shown_ = next.state;
        changed = true;
    }
    return changed;
}

std::uint64_t ClickKeeper::next_change_us(std::uint64_t reads) const
{
    if (queue_.empty())
        return ~std::uint64_t{0};
    if (!holding_)
        return 0;
    bool read = reads >= hold_reads_ + least_reads;
    return hold_since_us_ + (read ? least_hold_us : longest_hold_us);
}

}  // namespace pc
