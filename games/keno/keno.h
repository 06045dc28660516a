// What ZANTOR III hands the runner and the shell: its program record and the game's entry points.
#pragma once

#include <string>

#include "program.h"

namespace keno {

using namespace kit;

extern const Program keno_program;

void play_game();
// What a game in play holds, as the question whether to go on with it names it.
std::string holds();
void animation_tick();
void draw_buttons();
void keno_pictures(PictureList& out);

}  // namespace keno
