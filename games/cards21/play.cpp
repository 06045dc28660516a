// ZANTOR I's play screen until the 21 game arrives: the game's play loop comes here.
#include "mouse.h"
#include "shell.h"
#include "cards21.h"

// The back-door word's typing position; the word itself arrives with the game.
void backdoor_restart() {}

void play_game()
{
    paused = 0;
    if (!has_mouse)
        mouse_error_page();
}

void animation_tick() {}

void draw_buttons()
{
    const ButtonFace faces[] = {
        {2, " FINISHED  ", 2},
    };
    draw_button_faces(64, 11, faces, sizeof faces / sizeof *faces);
}

// The game's pictures arrive with the game.
void cards21_pictures(PictureList&) {}
