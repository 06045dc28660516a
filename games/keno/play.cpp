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
        {3, sound_on.load() ? "  SOUND OFF " : "  SOUND ON  ", 1},
        {5, paused ? "   RESUME   " : "   PAUSE    ", 1},
        {7, "    BOSS    ", 1},
        {9, "    EXIT    ", 1},
    };
    draw_button_faces(62, 12, faces, 5);
}

// The game's pictures arrive with the game.
void keno_pictures(PictureList&) {}
