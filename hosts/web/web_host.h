// The host for browsers: the page's canvas and clock, its key, mouse and touch events, Web Audio.
#pragma once

#include <cstdint>
#include <string>

#include "host.h"

namespace pc {

class WebHost : public Host {
public:
    struct Options {
        std::int64_t epoch = 0;
        bool epoch_given = false;  // otherwise the browser's calendar time at start
    };
    explicit WebHost(const Options& options);
    ~WebHost() override;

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
    void go_on_from(std::uint64_t us) override;
};

// The program's clock as the host keeps it, now and when the program last handed the page control.
std::uint64_t clock_us_now();
std::uint64_t parked_us();
// Input the page took and the machine has not been fed yet.
bool input_pending();

// Tells the page that the program ended with this status, so that it can offer a new start.
void tell_page_program_ended(const char* program, int status);

}  // namespace pc
