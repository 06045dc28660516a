// The replay of a kept game: the headless host's clock, never waiting, ahead of the player's host.
#include "replaying_host.h"

#include "script_pacer.h"

namespace pc {

void ReplayingHost::replay(std::int64_t epoch, std::vector<ScriptCommand> commands, std::function<void()> caught_up)
{
    clock_ = ProgramClock{};
    script_ = ScriptPlayer{};
    script_.append(std::move(commands));
    epoch_ = epoch;
    caught_up_ = std::move(caught_up);
    replaying_ = true;
    speaker_hz_ = 0;
    if (inner_hz_ != 0)
        inner_.speaker_changed(inner_hz_ = 0);
}

// The wrapped host goes on from the replay's time, sounding what the program sounds then.
void ReplayingHost::catch_up_if_done()
{
    // Never inside a tick handler that polls: the program goes on from a stop, as it left one.
    if (!replaying_ || clock_.moving() || !script_.used_up(clock_.now_us()))
        return;
    replaying_ = false;
    inner_.go_on_from(clock_.now_us());
    if (speaker_hz_ != inner_hz_)
        speaker_changed(speaker_hz_);
    if (caught_up_)
        caught_up_();
}

// The replay hands over at the first call that finds it used up: the program has done what it
// did at that moment when its game was kept.
void ReplayingHost::poll()
{
    catch_up_if_done();
    if (!replaying_) {
        if (at_call_)
            at_call_();
        return inner_.poll();
    }
    ScriptPacer pacer(script_, nullptr);
    clock_.poll(pacer);
}

void ReplayingHost::sleep_us(std::uint64_t us)
{
    catch_up_if_done();
    if (!replaying_) {
        if (at_call_)
            at_call_();
        return inner_.sleep_us(us);
    }
    ScriptPacer pacer(script_, nullptr);
    clock_.sleep(pacer, us);
}

void ReplayingHost::speaker_changed(unsigned hz)
{
    speaker_hz_ = hz;
    if (replaying_)
        return;
    inner_hz_ = hz;
    inner_.speaker_changed(hz);
}

void ReplayingHost::warp_pointer(int x, int y)
{
    if (!replaying_)
        inner_.warp_pointer(x, y);
}

bool ReplayingHost::start_ticks()
{
    clock_.start_ticks();
    return inner_.start_ticks();
}

void ReplayingHost::stop_ticks()
{
    clock_.stop_ticks();
    inner_.stop_ticks();
}

}  // namespace pc
