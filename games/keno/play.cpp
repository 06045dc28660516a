// ZANTOR III's play screen until the number hunt arrives: the game's play loop comes here.
#include "mouse.h"
#include "shell.h"
#include "keno.h"

void play_game()
{
    paused = 0;
    if (!has_mouse)
        mouse_error_page();
}

void animation_tick() {}

// The marking round comes first, with CHANGE BET green.
void draw_buttons()
{
    const ButtonFace faces[] = {
        {1, " CHANGE BET ", 2},
    };
    draw_button_faces(62, 12, faces, sizeof faces / sizeof *faces);
}

// The game's pictures arrive with the game.
void keno_pictures(PictureList&) {}
