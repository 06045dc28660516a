// Measures input latency in the window: from a key or button entering the machine to the first
// present of a page drawn after it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host.h"
#include "sdl_host.h"

namespace pc {

class LatencyProbe : public InputTap {
public:
    // Passes every input on to `next` (a recorder), when there is one.
    LatencyProbe(SdlHost& sdl, InputTap* next) : sdl_(sdl), next_(next) {}
    ~LatencyProbe() override;
    LatencyProbe(const LatencyProbe&) = delete;
    LatencyProbe& operator=(const LatencyProbe&) = delete;

    bool open(const std::string& path);
    void key_fed(std::uint16_t code) override;
    void pointer_fed(int x, int y) override;
    // "press" and "release" lines: a button went down or up. A click acts on one of them: a
    // button change after which nothing was drawn before the next one is written as
    // "KIND IN_US none", so that each page shown is told after the change it followed.
    void buttons_fed(int buttons) override;
    // After each poll or wait: writes "KIND IN_US SHOWN_US REFRESH_US" for each input now on screen.
    void check();
    // Inputs never shown are written as "KIND IN_US lost" (a button change nothing was drawn
    // after, "KIND IN_US none").
    void finish();
    bool ok() const { return !failed_; }

private:
    struct Pending {
        const char* kind;
        std::uint64_t in_us;
        std::uint64_t generation;
    };
    void note(const char* kind);
    // Writes the button changes nothing has been drawn after as "none", and forgets them.
    void pass_unanswered_buttons();
    bool write(const char* kind, std::uint64_t in_us, const char* rest);

    SdlHost& sdl_;
    InputTap* next_;
    std::FILE* file_ = nullptr;
    std::vector<Pending> pending_;
    int buttons_ = 0;
    bool failed_ = false;
};

}  // namespace pc
