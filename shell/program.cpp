// The program the shell runs, set once at its entry, and its contact sheet's pictures.
#include "program.h"

#include <stdexcept>

#include "title_pictures.h"
#include "windows.h"

static const Program* current = nullptr;

void set_program(const Program& program)
{
    current = &program;
    set_screen_tables(program.tables);
}

const Program& the_program()
{
    if (!current)
        throw std::logic_error("no program set");
    return *current;
}

void add_program_pictures(const Program& program, PictureList& out)
{
    title_pictures(out);
    if (program.pictures)
        program.pictures(out);
}
