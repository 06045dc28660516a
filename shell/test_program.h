// A small program of the shell tests' own, laid out as the two programs with a tune player are.
#pragma once

#include "common_texts.h"
#include "mouse.h"
#include "program.h"
#include "shell.h"
#include "window_tables.h"

namespace kit {

namespace shell_test {

inline auto windows = bet_program_windows(" WELCOME TO THE TEST ", " PLAYING THE TEST ");
constexpr int window_count = BET_PROGRAM_WINDOWS;

inline const char* const menu_strings[] = {
    " TEST  MENU ",
    "PGME",
    " (P)lay  the test             ",
    " (G)ame  Instructions         ",
    " (M)essage to you             ",
    " (E)xit                       ",
};
inline MenuRecord menus[] = {
    {6, 5, 0, 0, 4, 0, 1, nullptr, menu_strings},
};

// The game is only its mouse check: a play that starts returns at once.
inline void play_game()
{
    play_state.paused = 0;
    if (!mouse.has_mouse)
        mouse_error_page();
}

inline void animation_tick() {}

// Two buttons of the game's own; the shell adds SOUND, PAUSE, BOSS and EXIT.
inline void draw_buttons()
{
    // clang-format off
    const ButtonFace faces[] = {
        {2, "   STAND    ", 4},
        {4, " CHANGE BET ", 2},
    };
    // clang-format on
    draw_button_faces(64, 12, faces, sizeof faces / sizeof *faces);
}

constexpr Program make_program()
{
    Program p{};
    p.name = "shelltest";
    p.traits.has_tune_player = true;
    p.traits.message_window = 7;
    p.traits.balloon_start_y = 144;
    p.traits.title_block =
        TITLE_FIRST_LINE "          *** THE TEST ***\n" TITLE_YEAR_LINE("1992", "THE TEST", "v1.0") TITLE_MAKER_LINES;
    p.traits.instructions = "  HOW TO PLAY THE TEST\n";
    p.traits.message = MESSAGE_LATER_ORDER;
    p.traits.boss_text = BOSS_HEAD "\n" BOSS_FIRST_FIGURE "\n" BOSS_SECOND_FIGURE BOSS_COLUMNS
                                   "  $92,331.88       $79,310,00        $99,821.63      $969.35\n" BOSS_TAIL;
    p.traits.first_goodbye = " I hope you had fun!   Come back SOON. ";
    p.tables = {windows.data(), window_count, menus, 1};
    p.game.play_game = play_game;
    p.game.animation_tick = animation_tick;
    p.game.draw_buttons = draw_buttons;
    return p;
}
inline constexpr Program program = make_program();

inline void entry() { program_entry(program); }

}  // namespace shell_test

}  // namespace kit
