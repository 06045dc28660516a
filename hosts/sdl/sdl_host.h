// The host for players: an SDL2 window, the program's clock paced by the monotonic clock, the speaker as a square wave.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host.h"
#include "sdl_options.h"

namespace pc {

// The BIOS code (set-1 scan code high, ASCII low) of an SDL key on a US layout, 0 for keys the
// BIOS does not report (modifiers alone). Takes SDL_Scancode and SDL_Keymod values as ints so
// that this header stays free of SDL.
std::uint16_t bios_code(int sdl_scancode, int sdl_keymod);

class SdlHost : public Host {
public:
    using Options = SdlOptions;
    explicit SdlHost(const Options& options = Options());
    ~SdlHost() override;

    // The window title; the program's own name unless set before open_screen.
    void set_title(const std::string& title);
    // The window's icon: width x height pixels as 0xAARRGGBB, row after row.
    void set_icon(int width, int height, std::vector<std::uint32_t> pixels);
    // While set, a script drives the keys and the mouse: the player's are ignored, and the
    // arrow follows the driver's pointer.
    void set_scripted(bool scripted);

    // What the screenshot key (PrintScreen) does, at the program time the key is taken in as
    // input would be; the program never sees the key.
    void on_screenshot_key(std::function<void()> take);
    // The speaker's loudness, 0..100 (default 100); takes effect when the screen opens.
    void set_volume(int percent);
    // The sound device's block in frames: where it starts (from the last run's settings) and
    // where it has grown to after the device ran dry.
    void set_audio_block(int frames);
    int audio_block() const;
    // The wall clock the program's clock is paced by (microseconds since start, less the time
    // the window was away), and on it when the oldest input not yet fed to the program came.
    std::uint64_t wall_us() const;
    std::uint64_t input_arrived_us() const;
    // For measuring only: polls take in events and present but never wait, as a naive host would.
    void set_busy_poll(bool busy);
    // The last present: when it began on the wall clock, the page generation it showed, the
    // display's refresh interval and the running mean of what a present costs (all microseconds).
    struct Presentation {
        std::uint64_t at_us = 0;
        std::uint64_t generation = 0;
        std::uint64_t refresh_us = 0;
        std::uint64_t cost_us = 0;
    };
    Presentation last_presentation() const;
    // The window as the player left it: its size out of full screen, and whether it was full
    // screen; `opened` false when no window was ever had.
    struct WindowState {
        bool opened = false;
        bool fullscreen = false;
        int w = 0;
        int h = 0;
    };
    WindowState window_state() const;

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

    // The host's record; opaque outside sdl_host.cpp, whose helpers take it.
    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace pc
