// What ZANTOR II hands the runner and the shell: its program record and the game's entry points.
#pragma once

#include "program.h"

namespace poker {

using namespace kit;

extern const Program poker_program;

void play_game();
void animation_tick();
void draw_buttons();
void poker_pictures(PictureList& out);

}  // namespace poker
