// The window's wall clock: the real clock less the spans the window was away (minimized, hidden).
#pragma once

#include <cstdint>

namespace pc {
namespace sdl {

class AwayClock {
public:
    // The wall clock at real time real_us; it stands still while stopped.
    std::uint64_t at(std::uint64_t real_us) const { return (stopped_ ? stopped_at_ : real_us) - away_us_; }
    void stop(std::uint64_t real_us)
    {
        if (stopped_)
            return;
        stopped_ = true;
        stopped_at_ = real_us;
    }
    void go(std::uint64_t real_us)
    {
        if (!stopped_)
            return;
        stopped_ = false;
        away_us_ += real_us - stopped_at_;
    }
    bool stopped() const { return stopped_; }

private:
    bool stopped_ = false;
    std::uint64_t stopped_at_ = 0;
    std::uint64_t away_us_ = 0;
};

}  // namespace sdl
}  // namespace pc
