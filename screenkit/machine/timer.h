// The PC's timer facts: the PIT's 1193182 Hz input divided by 65536 gives the 18.2 Hz tick.
#pragma once

#include <cstdint>

namespace timer {

constexpr std::uint64_t PIT_HZ = 1193182;
constexpr std::uint64_t TICK_DIVISOR = 65536;

// Ticks that have begun by this much time since the clock's start.
inline std::uint64_t ticks_at_us(std::uint64_t us)
{
    unsigned __int128 scaled = static_cast<unsigned __int128>(us) * PIT_HZ;
    return static_cast<std::uint64_t>(scaled / (TICK_DIVISOR * 1000000u));
}

inline std::uint64_t ticks_at_ns(std::uint64_t ns)
{
    unsigned __int128 scaled = static_cast<unsigned __int128>(ns) * PIT_HZ;
    return static_cast<std::uint64_t>(scaled / (TICK_DIVISOR * 1000000000u));
}

// The first microsecond at or after tick n's exact boundary, so that a count taken from a
// microsecond clock turns to n just as tick n runs.
inline std::uint64_t tick_start_us(std::uint64_t n)
{
    unsigned __int128 scaled = static_cast<unsigned __int128>(n) * TICK_DIVISOR * 1000000u;
    return static_cast<std::uint64_t>((scaled + PIT_HZ - 1) / PIT_HZ);
}

inline std::uint64_t tick_start_ns(std::uint64_t n)
{
    unsigned __int128 scaled = static_cast<unsigned __int128>(n) * TICK_DIVISOR * 1000000000u;
    return static_cast<std::uint64_t>((scaled + PIT_HZ - 1) / PIT_HZ);
}

}  // namespace timer
