// The SDL host's timer tick: a thread that calls the 1Ch vector on the monotonic clock.
#include "pc.h"
#include "sdl_state.h"
#include "timer.h"

namespace pc {

namespace {

using sdl::Clock;
using sdl::Ticker;

Clock::duration tick_time(std::uint64_t n)
{
    auto ns = std::chrono::nanoseconds(static_cast<std::int64_t>(timer::tick_start_ns(n)));
    return std::chrono::duration_cast<Clock::duration>(ns);
}

std::uint64_t ticks_before(Clock::time_point start, Clock::time_point t)
{
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t - start).count();
    return ns > 0 ? timer::ticks_at_ns(static_cast<std::uint64_t>(ns)) : 0;
}

void run_ticker(sdl::State& s)
{
    Ticker& t = s.ticker;
    Clock::time_point start = s.start;
    std::uint64_t n = ticks_before(start, Clock::now()) + 1;
    std::unique_lock<std::mutex> lock(t.mutex);
    while (!t.wake.wait_until(lock, start + tick_time(n), [&t] { return t.stop; })) {
        lock.unlock();
        run_timer_tick();
        sdl::rest_idle_audio(s);
        lock.lock();
        // A poll waiting for input looks again now: the handler may have changed what it waits on.
        if (t.wake_event) {
            SDL_Event e;
            SDL_zero(e);
            e.type = t.wake_event;
            SDL_PushEvent(&e);
        }
        // After a suspend the ticks that were missed are not worth a burst of calls.
        std::uint64_t due = ticks_before(start, Clock::now());
        n = due > n + 4 ? due + 1 : n + 1;
    }
}

}  // namespace

bool SdlHost::start_ticks()
{
    Ticker& t = state_->ticker;
    if (t.thread.joinable())
        return true;
    t.stop = false;
    t.thread = std::thread(run_ticker, std::ref(*state_));
    return true;
}

void SdlHost::stop_ticks()
{
    Ticker& t = state_->ticker;
    if (!t.thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        t.stop = true;
    }
    t.wake.notify_all();
    t.thread.join();
}

}  // namespace pc
