// Starts zantor4 on the host its command line asks for.
#include "fourth_game.h"
#include "program.h"
#include "runner.h"
#include "shell.h"

// Each wrapper binds fourth_program to one shell call, so the host can start, draw, name or reset
// the game without passing a program record.
static void entry() { kit::program_entry(fourth_game::fourth_program); }
static void pictures(PictureList& out) { kit::add_program_pictures(fourth_game::fourth_program, out); }
static void reset() { kit::reset_program_records(fourth_game::fourth_program); }
static std::string title() { return kit::program_title(fourth_game::fourth_program); }

int main(int argc, char** argv)
{
    pc::ProgramInfo info;
    info.name = "zantor4";
    info.entry = entry;
    info.pictures = pictures;
    info.title = title;
    info.reset = reset;
    // What the host returns becomes the process's exit status; info outlives the call.
    return pc::run_program(argc, argv, info);
}
