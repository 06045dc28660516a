// The host for players: an SDL2 window, the real monotonic clock, the speaker as a square wave.
#pragma once

#include <memory>
#include <string>

#include "host.h"

namespace pc {

class SdlHost : public Host {
public:
    SdlHost();
    ~SdlHost() override;

    bool open_screen(std::string& reason) override;
    void close_screen() override;
    std::string driver_name() override;
    std::uint64_t now_us() override;
    std::int64_t epoch_at_start() override;
    void poll() override;
    void sleep_us(std::uint64_t us) override;
    void speaker_changed(unsigned hz) override;
    void warp_pointer(int x, int y) override;
    bool start_ticks() override;
    void stop_ticks() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pc
