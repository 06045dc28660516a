// Starts zantor1 on the host its command line asks for.
#include "cards21.h"
#include "program.h"
#include "runner.h"
#include "shell.h"

// Wraps the kit's calls for entry, pictures, reset and title around the one program record as
// plain functions without a program argument, which main stores in a ProgramInfo before
// run_program's result becomes the exit code.
static void entry() { kit::program_entry(cards21::cards21_program); }
static void pictures(PictureList& out) { kit::add_program_pictures(cards21::cards21_program, out); }
static void reset() { kit::reset_program_records(cards21::cards21_program); }
static std::string title() { return kit::program_title(cards21::cards21_program); }

int main(int argc, char** argv)
{
    pc::ProgramInfo info;
    info.name = "zantor1";
    info.entry = entry;
    info.pictures = pictures;
    info.icon_picture = "king of hearts";
    info.title = title;
    info.reset = reset;
    return pc::run_program(argc, argv, info);
}
