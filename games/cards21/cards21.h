// What ZANTOR I hands the runner and the shell: its program record and the game's entry points.
#pragma once

#include <string>

#include "program.h"

namespace cards21 {

using namespace kit;

extern const Program cards21_program;

void play_game();
// What a game in play holds, as the question whether to go on with it names it.
std::string holds();
void animation_tick();
void draw_buttons();
void cards21_pictures(PictureList& out);
void backdoor_restart();

}  // namespace cards21
