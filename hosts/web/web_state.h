// What the browser host's clock, picture and input handlers share; the program's thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "click_keeper.h"
#include "graphics.h"
#include "program_clock.h"

namespace pc {
namespace web_host {

struct State {
    double start_ms = 0;  // the page's clock at start
    std::int64_t epoch = 0;
    ProgramClock clock;
    bool news = false;                      // input arrived since the program last asked
    std::uint64_t generation_at_yield = 0;  // the visual page's when the program last yielded
    bool listening = false;
    // The picture on the canvas, so that an unchanged one is not put there again.
    std::uint64_t shown_generation = ~std::uint64_t{0};
    bool shown_pointer = false;
    int shown_x = -1;
    int shown_y = -1;
    std::vector<std::uint32_t> rgba;  // as on the canvas
    std::vector<gfx::Rect> changes;   // what the next present makes again
    // Input as it came, fed to the machine after the program's clock has moved to the stop it
    // came at: the mouse one click at a time, the keys in order.
    int buttons = 0;  // as the page last reported them
    int x = 320;
    int y = 175;
    ClickKeeper clicks;
    std::vector<std::uint16_t> keys;
};

State& state();
// Input handlers, on the page's canvas and window.
void listen_for_input(State& s);
void stop_listening(State& s);
// Feeds what came since the last call, at the program's time now.
void deliver_input(State& s);

}  // namespace web_host
}  // namespace pc
