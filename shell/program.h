// The record by which each program tells the shell what makes it ZANTOR I, II or III.
#pragma once

#include <cstdint>

struct ProgramTexts {
    int number;                  // 1, 2 or 3
    bool has_tune_player;        // the background tunes of ZANTOR II and III
    bool green_instructions;     // the instructions window is green inside, not blue
    bool boss_hides_cursor;      // the boss screen hides the pointer while it draws
    int message_window;          // window_table index of the message page
    int balloon_start_y;         // where the title screen's balloons start, at x = 40
    const char* title_block;     // 14 lines for window 2
    const char* instructions;    // 16 lines for window 3
    const char* message;         // the message page
    const char* boss_text;       // console text, every line ending in a line feed
    const char* first_goodbye;   // the first farewell box
    void (*at_start)();          // the program's own start-up step before the menu, or null
};

// Defined with each program's tables.
extern const ProgramTexts program_texts;

// The texts that are the same in all three programs.
extern const char* const mouse_error_text;
