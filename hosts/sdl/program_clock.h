// Program time: the real clock less the spans the program was stopped (its window away).
#pragma once

#include <cstdint>

namespace pc {
namespace sdl {

class ProgramClock {
public:
    // Program time at real time real_us; it stands still while stopped.
    std::uint64_t at(std::uint64_t real_us) const { return (stopped_ ? stopped_at_ : real_us) - away_us_; }
    // The real time at which a running clock shows program_us.
    std::uint64_t real_at(std::uint64_t program_us) const { return program_us + away_us_; }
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
