// Graphics start-up, the 80 x 25 cell grid of 8 x 14 cells, and the colour scheme the toolkit draws with.
#pragma once

#include <cstdint>

#include "graphics.h"

namespace kit {

// Colour scheme: read by every toolkit drawing operation at the moment it draws.
struct Colours {
    std::int16_t text_colour = 15;
    std::int16_t fill_colour = 1;
    std::int16_t title_text_colour = 2;
    std::int16_t title_plate_colour = 15;
    std::int16_t background_colour = 1;
    std::int16_t background_pattern = CLOSE_DOT_FILL;
    std::int16_t help_text_colour = 0;
    std::int16_t help_fill_colour = 2;
};
extern Colours colours;

// Screen facts, set by start_graphics.
struct GraphicsWords {
    std::int16_t graph_driver = 0;
    std::int16_t graph_mode = 0;
    std::int16_t graph_status = 0;
    std::int16_t colour_count = 0;
    std::int16_t max_x = 0;
    std::int16_t max_y = 0;
};
extern GraphicsWords graphics;

constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 14;

// Enters graphics mode with page 0 active and shown, black, the mouse layer started and its
// cursor shown; or prints the two start-up messages and ends the program with status 1.
void start_graphics();
void end_graphics();
void paint_background();

// Puts every record of the toolkit back at its start value: the colours, the screen facts, the
// mouse's words, the message stack, the box geometry and the help file (for tests and a fresh
// run, after pc::reset_machine has taken the far heap back).
void reset_toolkit_records();

}  // namespace kit
