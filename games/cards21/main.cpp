// Starts zantor1 on the host its command line asks for.
#include "cards21.h"
#include "program.h"
#include "runner.h"
#include "shell.h"

static void entry() { program_entry(cards21_program); }
static void pictures(PictureList& out) { add_program_pictures(cards21_program, out); }
static std::string title() { return program_title(cards21_program); }

int main(int argc, char** argv)
{
    return pc::run_program(argc, argv, pc::ProgramInfo{"zantor1", entry, pictures, "king of hearts", title});
}
