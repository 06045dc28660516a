// A host that shows nothing and lets no time pass: enough to open the device and call the services.
#pragma once

#include <string>
#include <vector>

#include "host.h"

class StillHost : public pc::Host {
public:
    bool open_screen(std::string&) override { return true; }
    void close_screen() override {}
    std::string driver_name() override { return "STILL"; }
    std::uint64_t now_us() override { return now; }
    std::int64_t epoch_at_start() override { return epoch; }
    void poll() override { ++polls; }
    void sleep_us(std::uint64_t us) override { now += us; }
    void speaker_changed(unsigned hz) override { speaker.push_back(hz); }
    void warp_pointer(int x, int y) override { warps.push_back({x, y}); }
    bool start_ticks() override { return false; }
    void stop_ticks() override {}
    void go_on_from(std::uint64_t us) override { now = us; }

    std::uint64_t now = 0;
    std::int64_t epoch = 0;
    int polls = 0;
    std::vector<unsigned> speaker;
    std::vector<std::pair<int, int>> warps;
};
