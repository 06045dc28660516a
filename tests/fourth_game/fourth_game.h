// ZANTOR IV, a program of the tests' own built from the shell alone: what a fourth game takes.
#pragma once

#include "program.h"

namespace fourth_game {

using namespace kit;

// Its one record: a coin flipped by its one button.
struct FourthGame {
    int flips = 0;
    int heads = 0;
    std::uint16_t last_tick = 0;
    std::int16_t half_rate = 0;
};
extern FourthGame fourth;

extern const Program fourth_program;

}  // namespace fourth_game
