// Starts zantor3 on the host its command line asks for.
#include "keno.h"
#include "program.h"
#include "runner.h"
#include "shell.h"

static void entry() { kit::program_entry(keno::keno_program); }
static void pictures(PictureList& out) { kit::add_program_pictures(keno::keno_program, out); }
static std::string title() { return kit::program_title(keno::keno_program); }

int main(int argc, char** argv)
{
    return pc::run_program(argc, argv, pc::ProgramInfo{"zantor3", entry, pictures, "ticked tile", title});
}
