// The menu: hot keys, arrows, mouse rows, and the F2 memory and F3 display panels while it waits.
#pragma once

namespace kit {

// The help file the F1 key names; none while empty.
struct HelpFile {
    char help_file_name[80] = {};
};
extern HelpFile help;

int run_menu(int index, int initial);
void draw_menu_item(int col, int row, const char* text, int colour);
int read_menu_input();
void show_display_info();

}  // namespace kit
