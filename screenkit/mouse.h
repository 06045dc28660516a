// The mouse layer: driver detection, cursor hiding and showing, polls, hit regions and grid cells.
#pragma once

#include <cstdint>

namespace kit {

extern std::int16_t has_mouse;
extern std::int16_t last_mouse_x;
extern std::int16_t last_mouse_y;
extern std::int16_t cursor_hidden;
extern std::int16_t cursor_hold;
extern std::int16_t hit_cell_row;
extern std::int16_t hit_cell_col;

struct HitRegion {
    std::int16_t x1, y1, x2, y2;
};
extern HitRegion hit_regions[16];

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

// Puts every word of this module back to its start value.
void reset_mouse_words();

}  // namespace kit
