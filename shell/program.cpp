// The program the shell runs, set once at its entry, its window's title and its contact sheet's pictures.
#include "program.h"

#include <stdexcept>

#include "screen.h"
#include "shell.h"
#include "title_pictures.h"
#include "tune_player.h"
#include "windows.h"

namespace kit {

// Keeps the address of the one program being run, not a copy, so the Program handed to set_program
// must outlive its use here. the_program throws until one is set. A reset first clears the shared
// records and the program's windows and menus, then sets the program again. The title and picture
// helpers take their Program as an argument instead.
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

// The far heap these pointed into is reset with the machine.
void reset_program_records(const Program& program)
{
    remove_tune_player();
    reset_toolkit_records();
    const ScreenTables& t = program.tables;
    for (int i = 0; i < t.window_count; ++i) {
        t.windows[i].saved_image = nullptr;
        t.windows[i].cursor_row = t.windows[i].cursor_col = 0;
    }
    for (int i = 0; i < t.menu_count; ++i)
        t.menus[i].saved_image = nullptr;
    sound_on.store(1);
    play_state = PlayState{};
    title_loops = TitleLoops{};
    if (program.game.reset_records)
        program.game.reset_records();
    set_program(program);
}

std::string program_title(const Program& program)
{
    std::string block = program.traits.title_block ? program.traits.title_block : "";
    std::size_t open = block.find("*** ");
    std::size_t close = open == std::string::npos ? open : block.find(" ***", open + 4);
    // Both marks must stand on one line: "*** never closed\n *** on the next line" has both, but
    // its line feed comes before the closing one, so the name is returned.
    if (close == std::string::npos || block.find('\n', open) < close)
        return program.name;
    return block.substr(open + 4, close - open - 4);
}

void add_program_pictures(const Program& program, PictureList& out)
{
    title_pictures(out);
    if (program.pictures)
        program.pictures(out);
}

}  // namespace kit
