// How the window starts and shows the page: plain options, free of SDL, that the command line sets.
#pragma once

namespace pc {

// How the window starts and shows the page.
struct SdlOptions {
    bool square_pixels = false;  // 1:1 pixels instead of the monitor's 4:3
    bool integer_scale = false;  // whole factors only, black borders
    bool fullscreen = false;
    int window_w = 0;  // 0: a size that fits the desktop
    int window_h = 0;
    bool pause_on_focus_loss = false;  // otherwise only a minimized or hidden window stops the program
};

}  // namespace pc
