// The record by which each program tells the shell and the toolkit what makes it ZANTOR I, II or III.
#pragma once

#include <string>

#include "picture.h"
#include "windows.h"

namespace kit {

// What sets a program apart in the shell: its switches, the message page's window, the title's
// balloon height, its page texts and its own start-up step.
struct ProgramTraits {
    bool has_tune_player = false;         // the background tunes of ZANTOR II and III
    bool green_instructions = false;      // the instructions window is green inside, not blue
    bool boss_hides_cursor = false;       // the boss screen hides the pointer while it draws
    int message_window = 0;               // window_table index of the message page
    int balloon_start_y = 0;              // where the title screen's balloons start, at x = 40
    const char* title_block = nullptr;    // 14 lines for window 2
    const char* instructions = nullptr;   // 16 lines for window 3
    const char* message = nullptr;        // the message page
    const char* boss_text = nullptr;      // console text, every line ending in a line feed
    const char* first_goodbye = nullptr;  // the first farewell box
    void (*at_start)() = nullptr;         // the program's own start-up step before the menu, or null
};

// What the shell calls of the game; built in the game's folder.
struct GameHooks {
    void (*play_game)() = nullptr;       // one game from its start to its end
    void (*animation_tick)() = nullptr;  // also on the title screen; steps when the BIOS tick count moved
    void (*draw_buttons)() = nullptr;    // the play screen's button column
    std::string (*holds)() = nullptr;    // what a game in play holds, as Play's question names it
    void (*reset_records)() = nullptr;   // the game's own records as the program's start finds them
};

struct Program {
    const char* name = nullptr;  // "zantor1"
    ProgramTraits traits;
    ScreenTables tables = {};  // window_table and menu_table with their counts
    GameHooks game;
    void (*pictures)(PictureList& out) = nullptr;  // the game's pictures for the contact sheet, or null
};

// The program the shell runs; set by program_entry (and by tests) before anything is drawn.
void set_program(const Program& program);
const Program& the_program();

// The program's name as its title screen gives it ("ZANTOR II - Five Rows of Draw"): the
// starred line of the title block, or the command's name when it has none.
std::string program_title(const Program& program);

// What the program's contact sheet shows: the title screen's pictures, then the game's own.
void add_program_pictures(const Program& program, PictureList& out);

// The texts that are the same in all three programs.
extern const char* const mouse_error_text;

}  // namespace kit
