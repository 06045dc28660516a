// Starts zantor2 on the host its command line asks for.
#include "poker.h"
#include "program.h"
#include "runner.h"
#include "shell.h"

// These wrappers bind poker_program, since the hooks in ProgramInfo are called without naming a
// program.
static void entry() { kit::program_entry(poker::poker_program); }
static void pictures(PictureList& out) { kit::add_program_pictures(poker::poker_program, out); }
static void reset() { kit::reset_program_records(poker::poker_program); }
static std::string title() { return kit::program_title(poker::poker_program); }

int main(int argc, char** argv)
{
    pc::ProgramInfo info;
    info.name = "zantor2";
    info.entry = entry;
    info.pictures = pictures;
    // The icon is chosen by label, so this text must match the one pictures.cpp builds from court
    // and suit names.
    info.icon_picture = "queen of diamonds";
    info.title = title;
    info.reset = reset;
    return pc::run_program(argc, argv, info);
}
