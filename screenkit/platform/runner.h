// Program start for all three games: reads the command line, picks the host, runs the entry.
#pragma once

#include "picture.h"

namespace pc {

struct ProgramInfo {
    const char* name;   // "zantor1"
    void (*entry)();    // the program's start-up, menu loop and goodbye; ends through pc::exit
    void (*pictures)(PictureList& out);  // what --picture-sheet shows besides the pointer; may be null
};

// Where --picture-sheet asked the program to write its contact sheet of pictures; null when not asked.
extern const char* picture_sheet_path;

// Returns the exit status: the program's own, 2 for a bad command line or script,
// 3 when a headless script ran out while the program still ran.
int run_program(int argc, char** argv, const ProgramInfo& program);

}  // namespace pc
