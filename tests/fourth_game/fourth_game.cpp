// ZANTOR IV's tables, texts and game: the shell brings the title, the pages, the menu, the play
// loop with SOUND, PAUSE, BOSS and EXIT, and the tune keys; the game brings one button and a coin.
#include "fourth_game.h"

#include "common_texts.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "screen.h"
#include "shell.h"
#include "tune_player.h"
#include "window_tables.h"

namespace fourth_game {

FourthGame fourth;

namespace {

auto windows = bet_program_windows(" WELCOME TO ZANTOR IV ", " PLAYING ZANTOR IV ");
constexpr int MESSAGE_WINDOW = 7;

const char* const menu_strings[] = {
    " ZANTOR IV ",
    "PGME",
    " (P)lay  ZANTOR IV            ",
    " (G)ame  Instructions         ",
    " (M)essage to you             ",
    " (E)xit                       ",
};
MenuRecord menus[] = {
    {6, 5, 0, 0, 4, 0, 1, nullptr, menu_strings},
};

constexpr int FLIP = 0;
constexpr int GAME_BUTTONS = 1;

void draw_buttons()
{
    const ButtonFace faces[] = {{2, "    FLIP    ", 4}};
    draw_button_faces(64, 12, faces, GAME_BUTTONS);
}

void show_coin(const char* side)
{
    colours.text_colour = 0;
    colours.fill_colour = 14;
    message_box(20, 10, 12, side, Under::drawn_over);
}

void game_button(int band)
{
    if (band != FLIP)
        return;
    const bool heads = pc::rand() % 2 == 0;
    ++fourth.flips;
    fourth.heads += heads;
    show_coin(heads ? "   HEADS    " : "   TAILS    ");
    beep(heads ? 880 : 440, 40);
    wait_left_released();  // the loop calls a game's button as long as it is held
}

void draw_play_screen()
{
    paint_background();
    draw_buttons();
    show_coin("  FLIP ME   ");
}

void play_game()
{
    play_state.paused = 0;
    if (!mouse.has_mouse) {
        mouse_error_page();
        return;
    }
    fourth.flips = fourth.heads = 0;
    draw_play_screen();
    PlayHooks hooks;
    hooks.on_key = tune_key;
    hooks.game_button = game_button;
    hooks.game_buttons = GAME_BUTTONS;
    hooks.after_boss = draw_play_screen;
    run_play_loop(hooks);
}

// The title's loops at half the tick rate, as the three games step them.
void animation_tick()
{
    if (play_state.paused)
        return;
    const std::uint16_t tick = static_cast<std::uint16_t>(pc::bios_ticks());
    if (tick == fourth.last_tick)
        return;
    fourth.last_tick = tick;
    if (++fourth.half_rate < 2)
        return;
    fourth.half_rate = 0;
    step_title_balloons();
    step_title_emblem();
}

constexpr Program make_program()
{
    Program p{};
    p.name = "zantor4";
    p.traits.has_tune_player = true;
    p.traits.message_window = MESSAGE_WINDOW;
    p.traits.balloon_start_y = 144;
    p.traits.title_block =
        TITLE_FIRST_LINE "          *** ZANTOR IV ***\n" TITLE_YEAR_LINE("1993", "ZANTOR IV", "v1.0") TITLE_MAKER_LINES;
    p.traits.instructions = "  HOW TO PLAY ZANTOR IV\n\n  Click FLIP.\n";
    p.traits.message = MESSAGE_LATER_ORDER;
    p.traits.boss_text = BOSS_HEAD "\n" BOSS_FIRST_FIGURE "\n" BOSS_SECOND_FIGURE BOSS_COLUMNS
                                   "  $12,000.00       $1,000.00         $9,000.00       $100.00\n" BOSS_TAIL;
    p.traits.first_goodbye = " Come back to flip again! ";
    p.tables = {windows.data(), static_cast<int>(windows.size()), menus, 1};
    p.game.play_game = play_game;
    p.game.animation_tick = animation_tick;
    p.game.draw_buttons = draw_buttons;
    return p;
}

}  // namespace

constexpr Program fourth_program = make_program();

}  // namespace fourth_game
