// The information pages: title screen with its animations, instructions, message, mouse error.
#include "mouse.h"
#include "pc.h"
#include "program.h"
#include "screen.h"
#include "shell.h"
#include "tune_player.h"
#include "windows.h"

namespace kit {

TitleLoops title_loops;

static constexpr int title_window = 2;
static constexpr int instructions_window = 3;
static constexpr int mouse_error_window = 5;

// Runs until a key (consumed) or the left button; a right click does not end it.
static void run_title_animations()
{
    for (;;) {
        the_program().game.animation_tick();
        if (pc::kbhit()) {
            pc::bioskey(0);
            return;
        }
        if (left_button_down())
            return;
    }
}

void title_screen()
{
    draw_window(title_window);
    window_write(title_window, the_program().traits.title_block);
    window_geometry(title_window);
    title_loops.title_anim = {40, static_cast<std::int16_t>(the_program().traits.balloon_start_y), 1};
    title_loops.emblem_anim = {static_cast<std::int16_t>(box.inner_x1 + 83),
                               static_cast<std::int16_t>(box.inner_y1 + 28), 1};
    run_title_animations();
    title_loops.title_anim = {0, 0, 0};
    title_loops.emblem_anim = {0, 0, 0};
    if (the_program().traits.has_tune_player)
        start_tune(1);
}

void instructions_page()
{
    save_background(instructions_window, BoxTable::windows);
    if (the_program().traits.green_instructions)
        colours.fill_colour = 2;
    draw_window(instructions_window);
    colours.fill_colour = 2;
    window_write(instructions_window, the_program().traits.instructions);
    colours.fill_colour = 1;
    wait_key_or_click();
    restore_background(instructions_window, BoxTable::windows);
}

// A page on a ground of its own colour, which is blue again afterwards.
static void coloured_page(int window, int colour, const char* text)
{
    colours.fill_colour = static_cast<std::int16_t>(colour);
    save_background(window, BoxTable::windows);
    draw_window(window);
    window_write(window, text);
    wait_key_or_click();
    colours.fill_colour = 1;
    restore_background(window, BoxTable::windows);
}

void message_page() { coloured_page(the_program().traits.message_window, 4, the_program().traits.message); }

void mouse_error_page() { coloured_page(mouse_error_window, 6, mouse_error_text); }

}  // namespace kit
