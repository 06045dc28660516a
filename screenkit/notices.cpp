// The notices that stop the player for a moment when the toolkit cannot do what it was asked.
#include "notices.h"

#include "pc.h"

namespace kit {

void show_notice(const char* text)
{
    BorrowedWindow notice(0, 10, 10, 70, 12);
    draw_window(0);
    window_print(0, text);
}

void no_memory_notice()
{
    show_notice(" ERROR: NOT ENOUGH MEMORY TO SAVE THIS SCREEN ");
    pc::delay(2000);
}

void window_trouble_notice(WindowTrouble trouble)
{
    switch (trouble) {
    case WINDOW_TOO_LARGE:
        show_notice(" ERROR: WINDOW IS TOO LARGE TO SAVE ");
        pc::delay(3000);
        break;
    case WINDOW_NO_MEMORY: no_memory_notice(); break;
    case WINDOW_OFF_SCREEN:
        show_notice(" WARNING: Portion of window is OFF-SCREEN");
        pc::delay(3000);
        break;
    }
}

}  // namespace kit
