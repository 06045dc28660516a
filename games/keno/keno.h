// What ZANTOR III hands the runner and the shell: its program record and the game's entry points.
#pragma once

#include "program.h"

namespace keno {

using namespace kit;

extern const Program keno_program;

void play_game();
void animation_tick();
void draw_buttons();
void keno_pictures(PictureList& out);

}  // namespace keno
