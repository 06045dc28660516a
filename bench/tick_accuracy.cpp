// The desktop host's 1Ch tick on the wall clock while a program polls: its mean interval and its worst jitter.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pc.h"
#include "sdl_host.h"
#include "timer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TickTimes {
    std::vector<Clock::time_point> at;
};
// No lock guards the stamps: note_tick adds them while main sleeps, and main reads them only after
// stop_ticks, so keep that order.
TickTimes ticks;

void note_tick() { ticks.at.push_back(Clock::now()); }

double ms_between(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv)
{
    int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    if (seconds <= 0)
        seconds = 60;
    const double ideal_ms = 1000.0 * timer::TICK_DIVISOR / timer::PIT_HZ;
    ticks.at.reserve(static_cast<std::size_t>(seconds) * 20 + 64);
    pc::SdlHost host;
    pc::set_tick_vector(note_tick);
    // The ticks come as the program waits, as a game's menu does: polling.
    pc::set_host(&host);
    host.start_ticks();
    while (host.now_us() < static_cast<std::uint64_t>(seconds) * 1000000)
        host.poll();
    host.stop_ticks();
    pc::set_tick_vector(pc::bios_tick_handler);

    const std::vector<Clock::time_point>& at = ticks.at;
    if (at.size() < 3) {
        std::printf("too few ticks: %zu\n", at.size());
        return 1;
    }
    double mean = ms_between(at.front(), at.back()) / static_cast<double>(at.size() - 1);
    double worst_interval = 0, worst_drift = 0;
    for (std::size_t i = 1; i < at.size(); ++i) {
        worst_interval = std::max(worst_interval, std::fabs(ms_between(at[i - 1], at[i]) - ideal_ms));
        // Against the schedule: each tick's distance from where the first one says it belongs.
        worst_drift =
            std::max(worst_drift, std::fabs(ms_between(at.front(), at[i]) - static_cast<double>(i) * ideal_ms));
    }
    std::printf("ticks %zu over %d s\n", at.size(), seconds);
    std::printf("mean interval %.4f ms (ideal %.4f ms, off by %+.4f ms)\n", mean, ideal_ms, mean - ideal_ms);
    std::printf("worst interval deviation %.3f ms\n", worst_interval);
    std::printf("worst distance from the schedule %.3f ms\n", worst_drift);
    return 0;
}
