// Starts zantor1 on the host its command line asks for.
#include "runner.h"
#include "shell.h"

int main(int argc, char** argv)
{
    return pc::run_program(argc, argv, pc::ProgramInfo{"zantor1", program_entry});
}
