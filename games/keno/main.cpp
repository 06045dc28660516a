// Starts zantor3 on the host its command line asks for.
#include "keno.h"
#include "program.h"
#include "runner.h"
#include "shell.h"

// Ties one program record, keno_program, to the hooks that the runner's ProgramInfo asks for: each
// small function passes that same record to the shared kit, and main returns run_program's result
// as the exit code.
static void entry() { kit::program_entry(keno::keno_program); }
static void pictures(PictureList& out) { kit::add_program_pictures(keno::keno_program, out); }
static void reset() { kit::reset_program_records(keno::keno_program); }
static std::string title() { return kit::program_title(keno::keno_program); }

int main(int argc, char** argv)
{
    pc::ProgramInfo info;
    info.name = "zantor3";
    info.entry = entry;
    info.pictures = pictures;
    info.icon_picture = "ticked tile";
    info.title = title;
    info.reset = reset;
    return pc::run_program(argc, argv, info);
}
