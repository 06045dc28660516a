// The window as the command line adjusts it: a calendar start of its own, a speaker log, a
// script replayed at real speed with its shots.
#pragma once

#include <vector>

#include "host.h"
#include "script.h"
#include "sdl_host.h"
#include "speaker_log.h"

namespace pc {

class LatencyProbe;

class WindowHost : public Host {
public:
    struct Options {
        std::int64_t epoch = 0;
        bool epoch_given = false;
        const char* speaker_log_path = nullptr;
        ScriptRecorder* recorder = nullptr;  // notes the script's shots while recording
        LatencyProbe* probe = nullptr;       // told after every poll and wait, when measuring
    };
    WindowHost(SdlHost& inner, const Options& options);
    // False (after which the run must not start) when the speaker log cannot be created.
    bool log_ok() const;
    // The keys and the mouse come from the script until it is used up, then from the player.
    void play_script(std::vector<ScriptCommand> commands);
    // Why the screen could not be opened, when it could not.
    const std::string& screen_failure() const { return screen_failure_; }

    bool open_screen(std::string& reason) override;
    void close_screen() override { inner_.close_screen(); }
    std::string driver_name() override { return inner_.driver_name(); }
    std::uint64_t now_us() override { return inner_.now_us(); }
    std::int64_t epoch_at_start() override;
    void poll() override;
    void sleep_us(std::uint64_t us) override;
    void speaker_changed(unsigned hz) override;
    void warp_pointer(int x, int y) override { inner_.warp_pointer(x, y); }
    bool start_ticks() override { return inner_.start_ticks(); }
    void stop_ticks() override { inner_.stop_ticks(); }
    void go_on_from(std::uint64_t us) override;

private:
    void play_due();

    SdlHost& inner_;
    Options options_;
    SpeakerLog log_;
    ScriptPlayer script_;
    bool scripted_ = false;
    std::string screen_failure_;
};

}  // namespace pc
