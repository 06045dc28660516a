// Background tunes on the PC speaker, stepped by the 18.2 Hz timer tick.
#pragma once

#include <atomic>
#include <cstdint>

namespace kit {

extern std::atomic<std::int16_t> tune_busy;

void install_tune_player();
void remove_tune_player();
void start_tune(int n);
// F4 to F7 start the tunes 1 to 4, as the games with a tune player let the player choose; any
// other key does nothing.
void tune_key(int code);
void tune_tick();

// Ticks from start_tune until tune_busy drops, from the tune table (0 for a number that plays nothing).
int tune_length_ticks(int n);

}  // namespace kit
