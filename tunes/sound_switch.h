// The sound switch, shared by the shell, the games and the tune player's tick handler.
#pragma once

#include <atomic>
#include <cstdint>

namespace kit {

// 1 at program start; toggled by the play screen's SOUND button; kept from game to game.
extern std::atomic<std::int16_t> sound_on;

}  // namespace kit
