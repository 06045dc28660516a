// The window table of the two programs with a bet window, which differ only in the program's name.
#pragma once

#include <array>

#include "windows.h"

namespace kit {

constexpr int BET_PROGRAM_WINDOWS = 8;

// Help, file, title (welcome_title), instructions (playing_title), a spare, the mouse error,
// the bet window and the message page.
inline std::array<WindowRecord, BET_PROGRAM_WINDOWS> bet_program_windows(const char* welcome_title,
                                                                         const char* playing_title)
{
    return {{
        {5, 3, 75, 20, 0, 0, 0, nullptr, "   HELP   "},
        {11, 5, 69, 19, 0, 0, 0, nullptr, " SELECT FILE "},
        {10, 5, 70, 20, 0, 0, 0, nullptr, welcome_title},
        {10, 3, 70, 20, 0, 0, 0, nullptr, playing_title},
        {35, 9, 77, 13, 0, 0, 0, nullptr, "  "},
        {13, 3, 66, 20, 0, 0, 0, nullptr, " ERROR: MOUSE DRIVER MISSING "},
        {15, 5, 57, 17, 0, 0, 0, nullptr, " SELECT NEW BET AMOUNT "},
        {14, 3, 67, 22, 0, 0, 0, nullptr, " MESSAGE TO YOU "},
    }};
}

}  // namespace kit
