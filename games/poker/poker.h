// What ZANTOR II hands the runner and the shell: its program record and the game's entry points.
#pragma once

#include <string>

#include "program.h"

namespace poker {

using namespace kit;

extern const Program poker_program;

void play_game();
// What a game in play holds, as the question whether to go on with it names it.
std::string holds();
void animation_tick();
void draw_buttons();
void poker_pictures(PictureList& out);

}  // namespace poker
