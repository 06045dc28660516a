// Starts zantor3 on the host its command line asks for.
#include "keno.h"
#include "program.h"
#include "runner.h"
#include "shell.h"

static void entry() { program_entry(keno_program); }
static void pictures(PictureList& out) { add_program_pictures(keno_program, out); }
static std::string title() { return program_title(keno_program); }

int main(int argc, char** argv)
{
    return pc::run_program(argc, argv, pc::ProgramInfo{"zantor3", entry, pictures, "ticked tile", title});
}
