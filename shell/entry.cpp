// Program entry: start-up, the main menu loop and the goodbye, shared by the three programs.
#include "menu.h"
#include "message_box.h"
#include "pc.h"
#include "program.h"
#include "screen.h"
#include "shell.h"
#include "tune_player.h"

namespace kit {

static constexpr int main_menu = 0;
static constexpr int exit_tune = 4;

enum MenuChoice { PLAY = 1, INSTRUCTIONS = 2, MESSAGE = 3, EXIT = 4, ESCAPE = 27 };

static void set_colour_scheme()
{
    colours.text_colour = 15;
    colours.fill_colour = 1;
    colours.help_text_colour = 15;
    colours.help_fill_colour = 1;
}

// The tune player starts before the title screen in the programs that have one.
static void start_up()
{
    help.help_file_name[0] = '\0';
    if (the_program().traits.has_tune_player) {
        pc::delay(0);
        start_graphics();
        install_tune_player();
    } else {
        start_graphics();
    }
    title_screen();
    paint_background();
    set_colour_scheme();
    if (the_program().traits.at_start)
        the_program().traits.at_start();
    if (!the_program().traits.has_tune_player)
        pc::delay(0);
}

// Page Up and Page Down are kept as the next selection, which the menu brings to Exit.
static void menu_loop()
{
    int choice = PLAY;
    while (choice != 0) {
        choice = run_menu(main_menu, choice);
        switch (choice) {
        case PLAY: play_from_menu(); break;
        case INSTRUCTIONS: instructions_page(); break;
        case MESSAGE: message_page(); break;
        case EXIT: choice = 0; break;
        case ESCAPE: choice = PLAY; break;
        default: break;
        }
    }
}

static void goodbye()
{
    if (the_program().traits.has_tune_player)
        start_tune(exit_tune);
    paint_background();
    message_box(0, 10, 0, the_program().traits.first_goodbye, Under::drawn_over);
    pc::delay(1000);
    colours.fill_colour = 4;
    message_box(0, 13, 0, " I will miss you. ", Under::drawn_over);
    pc::delay(1000);
    if (the_program().traits.has_tune_player) {
        while (tune_busy.load())
            pc::idle();
        remove_tune_player();
    }
    end_graphics();
    pc::exit(0);
}

void program_entry(const Program& program)
{
    set_program(program);
    start_up();
    menu_loop();
    goodbye();
}

}  // namespace kit
