// The mouse layer: driver detection, cursor hiding and showing, polls, hit regions and grid cells.
#pragma once

#include <cstdint>

namespace kit {

struct HitRegion {
    std::int16_t x1, y1, x2, y2;
};

// The driver, the pointer last polled, the cursor's hiding and the hit regions with their cell.
struct MouseWords {
    std::int16_t has_mouse = 0;
    std::int16_t last_mouse_x = 0;
    std::int16_t last_mouse_y = 0;
    std::int16_t cursor_hidden = 0;
    std::int16_t cursor_hold = 0;
    std::int16_t hit_cell_row = 0;
    std::int16_t hit_cell_col = 0;
    HitRegion hit_regions[16] = {};
};
extern MouseWords mouse;

void init_mouse();
int poll_mouse();
void move_mouse(int x, int y);
void hide_cursor();
void show_cursor();
void hide_cursor_near(int x1, int y1, int x2, int y2);
void wait_retrace();
int left_button_down();
int right_button_down();
int in_hit_region(int i);
void hit_region_cell(int rows, int cols, int i);

}  // namespace kit
