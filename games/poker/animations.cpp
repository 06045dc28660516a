// ZANTOR II's animation tick: the title's balloons and emblem, the sparkle over the ace of spades.
#include "graphics.h"
#include "mouse.h"
#include "pc.h"
#include "pictures.h"
#include "poker.h"
#include "poker_game.h"
#include "shell.h"

namespace poker {

static void step_sparkle()
{
    AnimationSlot& a = board.ace_anim;
    if (a.frame == 0)
        return;
    hide_cursor_near(a.x, a.y + 10, a.x + 32, a.y + 19);
    putimage(a.x, a.y + 10, sparkle_image(a.frame - 1).data(), COPY_PUT);
    a.frame = static_cast<std::int16_t>(a.frame % SPARKLE_FRAMES + 1);
    show_cursor();
}

// One step every second timer tick; steps missed while nobody calls are not made up.
void animation_tick()
{
    if (play_state.paused)
        return;
    const std::uint16_t tick = static_cast<std::uint16_t>(pc::bios_ticks());
    if (tick == board.last_tick)
        return;
    board.last_tick = tick;
    if (++board.half_rate < 2)
        return;
    board.half_rate = 0;
    step_title_balloons();
    step_sparkle();
    step_title_emblem();
}

}  // namespace poker
