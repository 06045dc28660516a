// The shell services every page and game uses: waits for the buttons and keys, beeps and jingles.
#include <atomic>

#include "mouse.h"
#include "pc.h"
#include "shell.h"

namespace kit {

// Here, apart from anything that draws, so the tune player links with the switch alone.

// clang-format off
const JingleNote jingle_table[5][7] = {
    {{440, 60}, {450, 60}, {460, 60}, {480, 60}, {490, 60}, {500, 60}, {0, 0}},
    {{540, 60}, {550, 60}, {560, 60}, {580, 60}, {590, 60}, {600, 60}, {0, 0}},
    {{500, 60}, {480, 60}, {460, 60}, {440, 60}, {420, 60}, {400, 60}, {0, 0}},
    {{380, 60}, {390, 60}, {400, 60}, {410, 60}, {420, 60}, {430, 60}, {0, 0}},
    {{400, 60}, {420, 60}, {440, 60}, {460, 60}, {480, 60}, {500, 60}, {0, 0}},
};
// clang-format on

void wait_left_released()
{
    while (left_button_down())
        pc::idle();
}

void wait_buttons_released()
{
    while (left_button_down() || right_button_down())
        pc::idle();
}

// A press still held from the click that led here does not count, and a press that ends the
// wait is let go before the caller goes on, so it cannot act a second time behind the wait.
int wait_key_or_click()
{
    while (left_button_down() || right_button_down()) {
        if (pc::kbhit())
            return pc::bioskey(0);
    }
    for (;;) {
        if (pc::kbhit())
            return pc::bioskey(0);
        if (left_button_down() || right_button_down())
            break;
    }
    wait_buttons_released();
    return 0;
}

void beep(int hz, int ms)
{
    const bool audible = sound_on.load() != 0;
    if (audible)
        pc::sound(static_cast<unsigned>(hz));
    pc::delay(static_cast<unsigned>(ms));
    if (audible)
        pc::nosound();
}

void play_jingle(int n)
{
    if (n < 0 || n >= 5)
        return;
    for (const JingleNote* note = jingle_table[n]; note->hz != 0; ++note) {
        if (sound_on.load())
            beep(note->hz, note->ms);
        else
            pc::delay(static_cast<unsigned>(note->ms));
    }
}

}  // namespace kit
