// Where the 640 x 350 page sits in the window and how window points map to PC pixels, free of SDL.
#pragma once

namespace pc {
namespace sdl {

struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The player's choices of how the page fills the window.
struct PictureShape {
    bool square_pixels = false;  // 1:1 pixels instead of the PC monitor's 4:3
    bool integer_scale = false;  // whole factors only, with black borders
};

// The picture's place in an output of out_w x out_h real pixels.
Box picture_box(int out_w, int out_h, const PictureShape& shape);

// The window size to open when the player names none, for a usable desktop area.
void default_window_size(int usable_w, int usable_h, const PictureShape& shape, int& w, int& h);

// How the page reaches the picture: enlarged by whole factors (nearest), then a filtered final
// step unless the enlargement already is the picture's size.
struct ScalePlan {
    int kx = 1;
    int ky = 1;
    bool smooth_last_step = false;
};
ScalePlan scale_plan(const Box& picture);

// The window as its two unit systems see it: events and warps in points, drawing in pixels
// (they differ on HiDPI displays).
struct View {
    Box picture;  // in pixels
    int out_w = 1;
    int out_h = 1;
    int win_w = 1;
    int win_h = 1;
};

struct PagePoint {
    int x;
    int y;
    bool inside;  // false in the letterbox around the picture
};
// The PC pixel under a window point, clamped to the page.
PagePoint page_point(const View& view, int win_x, int win_y);
// The window point at the middle of a PC pixel; the inverse of page_point from 1x up.
void window_point(const View& view, int px, int py, int& win_x, int& win_y);

// The span of output pixels [first, first + count) that PC pixel i of a picture of size
// `extent` covers, for an axis of `pixels` PC pixels.
void pixel_span(int i, int extent, int pixels, int& first, int& count);

}  // namespace sdl
}  // namespace pc
