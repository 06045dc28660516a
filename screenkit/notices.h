// The toolkit's one-line notices, drawn in window 0 lent for the purpose, and their pauses.
#pragma once

#include "windows.h"

namespace kit {

void show_notice(const char* text);
// " ERROR: NOT ENOUGH MEMORY TO SAVE THIS SCREEN " for two seconds.
void no_memory_notice();
// What the windows report, as a notice with its pause.
void window_trouble_notice(WindowTrouble trouble);

}  // namespace kit
