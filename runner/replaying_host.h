// A host that first plays a kept game's input at once, unseen and unheard, then hands the
// program to the host it wraps at the time the kept game reached.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host.h"
#include "program_clock.h"
#include "script.h"

namespace pc {

class ReplayingHost : public Host {
public:
    explicit ReplayingHost(Host& inner) : inner_(inner) {}

    // Program time starts again at 0 under `epoch`, the commands played as the program runs
    // (a shot among them is not taken); at the first call that finds them used up the wrapped
    // host takes over, and `caught_up` is called.
    void replay(std::int64_t epoch, std::vector<ScriptCommand> commands, std::function<void()> caught_up);
    bool replaying() const { return replaying_; }
    // Replaying still, though every command has been played: the program is where the script ends.
    bool at_replay_end() const { return replaying_ && script_.used_up(clock_.now_us()); }
    // Called as every poll and wait of the program begins, once the replay is over.
    void at_each_call(std::function<void()> call) { at_call_ = std::move(call); }

    bool open_screen(std::string& reason) override { return inner_.open_screen(reason); }
    void close_screen() override { inner_.close_screen(); }
    std::string driver_name() override { return inner_.driver_name(); }
    std::uint64_t now_us() override { return replaying_ ? clock_.now_us() : inner_.now_us(); }
    std::int64_t epoch_at_start() override { return epoch_ ? *epoch_ : inner_.epoch_at_start(); }
    void poll() override;
    void sleep_us(std::uint64_t us) override;
    void speaker_changed(unsigned hz) override;
    void warp_pointer(int x, int y) override;
    bool start_ticks() override;
    void stop_ticks() override;
    void go_on_from(std::uint64_t us) override { inner_.go_on_from(us); }

private:
    void catch_up_if_done();

    Host& inner_;
    bool replaying_ = false;
    ProgramClock clock_;
    ScriptPlayer script_;
    std::optional<std::int64_t> epoch_;
    std::function<void()> caught_up_;
    std::function<void()> at_call_;
    unsigned speaker_hz_ = 0;  // as the program set it
    unsigned inner_hz_ = 0;    // as the wrapped host last heard it
};

}  // namespace pc
