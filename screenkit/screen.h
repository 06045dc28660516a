// Graphics start-up, the 80 x 25 cell grid of 8 x 14 cells, and the colour scheme the toolkit draws with.
#pragma once

#include <cstdint>

namespace kit {

// Colour scheme: read by every toolkit drawing operation at the moment it draws.
extern std::int16_t text_colour;         // 15
extern std::int16_t fill_colour;         // 1
extern std::int16_t title_text_colour;   // 2
extern std::int16_t title_plate_colour;  // 15
extern std::int16_t background_colour;   // 1
extern std::int16_t background_pattern;  // 11, close dots
extern std::int16_t help_text_colour;    // 0
extern std::int16_t help_fill_colour;    // 2

// Screen facts, set by start_graphics.
extern std::int16_t graph_driver;
extern std::int16_t graph_mode;
extern std::int16_t graph_status;
extern std::int16_t colour_count;
extern std::int16_t max_x;
extern std::int16_t max_y;

constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 14;

// Enters graphics mode with page 0 active and shown, black, the mouse layer started and its
// cursor shown; or prints the two start-up messages and ends the program with status 1.
void start_graphics();
void end_graphics();
void paint_background();

// Puts every word of this module back to its start value (for tests and a fresh run).
void reset_screen_words();

}  // namespace kit
