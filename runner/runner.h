// Program start for all three games: reads the command line, picks the host, runs the entry.
#pragma once

#include <string>

#include "picture.h"

namespace pc {

struct ProgramInfo {
    const char* name;                    // "zantor1"
    void (*entry)();                     // the program's start-up, menu loop and goodbye; ends through pc::exit
    void (*pictures)(PictureList& out);  // what --picture-sheet shows besides the pointer; may be null
    const char* icon_picture = nullptr;  // label of the picture the desktop icon shows; null: the game's first
    std::string (*title)() = nullptr;    // the window's title, the game's own name; null: `name`
    // Every record of the program's back at its start value, so that it can be started again
    // in the same run (to go on with a kept game); null: no game is kept.
    void (*reset)() = nullptr;
};

// Exit statuses of the runner's own, besides the program's 0 and 1.
constexpr int STATUS_BAD_COMMAND = 2;   // a bad option, or a script that cannot be read or parsed
constexpr int STATUS_SCRIPT_ENDED = 3;  // a headless script ran out while the program still ran
constexpr int STATUS_OUTPUT_FAILED =
    4;  // a shot, the speaker log, the picture sheet, an icon or a recording could not be written

// Returns the exit status: the program's own or one of the above.
int run_program(int argc, char** argv, const ProgramInfo& program);

}  // namespace pc
