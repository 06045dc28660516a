// The sound switch's one word, kept for the whole run of the program.
#include "sound_switch.h"

std::atomic<std::int16_t> sound_on{1};
