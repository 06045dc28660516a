// A small program of the shell tests' own, laid out as the two programs with a tune player are.
#pragma once

#include "common_texts.h"
#include "mouse.h"
#include "program.h"
#include "shell.h"

namespace shell_test {

inline WindowRecord windows[] = {
    {5, 3, 75, 20, 0, 0, 0, nullptr, "   HELP   "},
    {11, 5, 69, 19, 0, 0, 0, nullptr, " SELECT FILE "},
    {10, 5, 70, 20, 0, 0, 0, nullptr, " WELCOME TO THE TEST "},
    {10, 3, 70, 20, 0, 0, 0, nullptr, " PLAYING THE TEST "},
    {35, 9, 77, 13, 0, 0, 0, nullptr, "  "},
    {13, 3, 66, 20, 0, 0, 0, nullptr, " ERROR: MOUSE DRIVER MISSING "},
    {15, 5, 57, 17, 0, 0, 0, nullptr, " SELECT NEW BET AMOUNT "},
    {14, 3, 67, 22, 0, 0, 0, nullptr, " MESSAGE TO YOU "},
};
constexpr int window_count = 8;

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
    paused = 0;
    if (!has_mouse)
        mouse_error_page();
}

inline void animation_tick() {}

// Two buttons of the game's own above SOUND, PAUSE, BOSS and EXIT.
inline void draw_buttons()
{
    const ButtonFace faces[] = {
        {2, "   STAND    ", 4},
        {4, " CHANGE BET ", 2},
        {6, sound_on.load() ? "  SOUND OFF " : "  SOUND ON  ", 1},
        {8, paused ? "   RESUME   " : "   PAUSE    ", 1},
        {10, "    BOSS    ", 1},
        {12, "    EXIT    ", 1},
    };
    draw_button_faces(64, 12, faces, 6);
}

inline const Program program = {
    "shelltest",
    {
        2, true, false, false, 7, 144,
        TITLE_FIRST_LINE "          *** THE TEST ***\n" TITLE_YEAR_LINE("1992", "THE TEST", "v1.0") TITLE_MAKER_LINES,
        "  HOW TO PLAY THE TEST\n",
        MESSAGE_LATER_ORDER,
        BOSS_HEAD "\n" BOSS_FIRST_FIGURE "\n" BOSS_SECOND_FIGURE BOSS_COLUMNS
        "  $92,331.88       $79,310,00        $99,821.63      $969.35\n" BOSS_TAIL,
        " I hope you had fun!   Come back SOON. ",
        nullptr,
    },
    {windows, window_count, menus, 1},
    {play_game, animation_tick, draw_buttons},
    nullptr,
};

inline void entry() { program_entry(program); }

}  // namespace shell_test
