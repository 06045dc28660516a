// Button changes as a program that reads the mouse one state at a time must see them, on every host with a player.
#pragma once

#include <cstdint>
#include <deque>

namespace pc {

struct MouseState {
    int x = 0;
    int y = 0;
    int buttons = 0;  // bit 0 left, bit 1 right
};

// Button changes come in batches (a quick tap's press and release within one wait) while the
// program reads the driver one state at a time: each change is shown until the driver has been
// read twice (a loop may read the left and the right button apart) and for as long as the
// shortest click by hand, in program time, then the next one, in order. A program that does not look for a long while
// loses the click, as on the PC.
class ClickKeeper {
public:
    static constexpr std::uint64_t least_reads = 2;
    static constexpr std::uint64_t least_hold_us = 30000;
    static constexpr std::uint64_t longest_hold_us = 500000;

    void push(const MouseState& state);
    // Moves on to the state the driver shows now, true when it changed; reads counts the
    // program's readings of the driver so far.
    bool settle(std::uint64_t reads, std::uint64_t now_us);
    const MouseState& shown() const { return shown_; }
    // When settle could next move on, given the readings so far; never while nothing waits.
    std::uint64_t next_change_us(std::uint64_t reads) const;

private:
    struct Entry {
        MouseState state;
        bool buttons_change;
    };
    std::deque<Entry> queue_;
    MouseState shown_;
    MouseState last_pushed_;
    bool holding_ = false;
    std::uint64_t hold_reads_ = 0;
    std::uint64_t hold_since_us_ = 0;
};

}  // namespace pc
