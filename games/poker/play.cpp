// ZANTOR II's play screen until the poker game arrives: the game's play loop comes here.
#include "mouse.h"
#include "shell.h"
#include "poker.h"

void play_game()
{
    paused = 0;
    if (!has_mouse)
        mouse_error_page();
}

void animation_tick() {}

// The cards are face down at the start of a game: STAND red, CHANGE BET green.
void draw_buttons()
{
    const ButtonFace faces[] = {
        {2, "   STAND    ", 4},
        {4, " CHANGE BET ", 2},
    };
    draw_button_faces(64, 12, faces, sizeof faces / sizeof *faces);
}

// The game's pictures arrive with the game.
void poker_pictures(PictureList&) {}
