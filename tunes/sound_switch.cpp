// The sound switch's one word, kept for the whole run of the program.
#include "sound_switch.h"

namespace kit {

std::atomic<std::int16_t> sound_on{1};

}  // namespace kit
