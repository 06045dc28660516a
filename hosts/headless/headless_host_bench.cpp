// Benchmark of the headless host: how much program time a second of a busy poll loop covers.
#include <benchmark/benchmark.h>

#include "headless_host.h"
#include "pc.h"

namespace {

int ticks = 0;
void count_tick() { ++ticks; }

// One minute of program time spent in input polls with the timer tick running, as a menu waits.
void MinuteOfPolling(benchmark::State& state)
{
    pc::HeadlessHost host;
    host.set_end_on_script_end(false);
    pc::reset_machine();
    pc::set_host(&host);
    pc::set_tick_vector(count_tick);
    host.start_ticks();
    for (auto _ : state) {
        std::uint64_t end = host.now_us() + 60'000'000;
        while (host.now_us() < end)
            pc::kbhit();
    }
    host.stop_ticks();
    pc::set_tick_vector(pc::bios_tick_handler);
    pc::set_host(nullptr);
    state.counters["program_s_per_s"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(MinuteOfPolling)->Unit(benchmark::kMillisecond);

}  // namespace
