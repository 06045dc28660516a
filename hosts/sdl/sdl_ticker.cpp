// The SDL host's timer tick: a thread that calls the 1Ch vector on the monotonic clock.
#include "pc.h"
#include "sdl_state.h"
#include "timer.h"

namespace pc {

namespace {

using sdl::Clock;
using sdl::Ticker;

// Program time, read under the ticker's lock.
std::uint64_t program_us(const sdl::State& s)
{
    auto real = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - s.start).count();
    return s.clock.at(static_cast<std::uint64_t>(real));
}

// The real moment at which the running program clock reaches tick n.
Clock::time_point tick_due(const sdl::State& s, std::uint64_t n)
{
    return s.start + std::chrono::microseconds(s.clock.real_at(timer::tick_start_us(n)));
}

void wake_poll(const Ticker& t)
{
    if (!t.wake_event)
        return;
    SDL_Event e;
    SDL_zero(e);
    e.type = t.wake_event;
    SDL_PushEvent(&e);
}

// The ticks follow program time: while the window is away none comes.
void run_ticker(sdl::State& s)
{
    Ticker& t = s.ticker;
    std::unique_lock<std::mutex> lock(t.mutex);
    std::uint64_t n = timer::ticks_at_us(program_us(s)) + 1;
    while (!t.stop) {
        if (s.clock.stopped()) {
            t.wake.wait(lock);
            continue;
        }
        if (t.wake.wait_until(lock, tick_due(s, n)) == std::cv_status::no_timeout || t.stop || s.clock.stopped() ||
            Clock::now() < tick_due(s, n))
            continue;
        lock.unlock();
        run_timer_tick();
        sdl::rest_idle_audio(s);
        lock.lock();
        // A poll waiting for input looks again now: the handler may have changed what it waits on.
        wake_poll(t);
        // After a suspend the ticks that were missed are not worth a burst of calls.
        std::uint64_t due = timer::ticks_at_us(program_us(s));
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
