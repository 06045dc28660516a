// The number hunt's animations: the dancers, the watching eyes, the pointer burst and the title loops.
#include <cstring>
#include <vector>

#include "graphics.h"
#include "keno.h"
#include "keno_game.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "pictures.h"
#include "shell.h"

namespace keno {

void animation_tick()
{
    if (play_state.paused)
        return;
    const std::uint32_t tick = pc::bios_ticks();
    if (tick == keno.last_tick)
        return;
    keno.last_tick = tick;
    if (keno.dancers_running)
        step_dancers(keno.dancers);
    if (++keno.half_rate < 2)
        return;
    keno.half_rate = 0;
    step_title_balloons();
    step_title_emblem();
}

// The box sits left of the CASH panel and saves nothing: the next round screen paints over it.
void open_dancers_box()
{
    const int x1 = 486 - 250, y1 = 305 - 39, x2 = 486 - 51, y2 = 305 - 1;
    start_dancers(keno.dancers, x1, y1);
    hide_cursor();
    mouse.cursor_hold = 1;
    draw_dancer_box(x1, y1, x2, y2);
    keno.dancers_running = 1;
}

int gaze_toward(int ex, int ey, int mx, int my)
{
    const int h = mx < ex ? 0 : mx <= ex + 16 ? 1 : 2;
    const int v = my < ey ? 0 : my <= ey + 5 ? 1 : 2;
    return 3 * h + v;
}

// While paused, the pause notice is the last box drawn. The eyes it covers are not drawn into it:
// its save-under then gives back the gazes they last had, and they follow the pointer from there.
static bool under_pause_notice(int ex, int ey)
{
    return play_state.paused && ex <= messages.last_box_x2 && ex + 15 >= messages.last_box_x1 &&
        ey <= messages.last_box_y2 && ey + 4 >= messages.last_box_y1;
}

static void look_from(int cell)
{
    const int row = cell / BOARD_COLS, col = cell % BOARD_COLS;
    keno.eye_x = static_cast<std::int16_t>(cell_x(col) + EYE_INSET);
    keno.eye_y = static_cast<std::int16_t>(cell_y(Board::upper, row) + EYE_INSET);
    if (!keno.eyes_on || under_pause_notice(keno.eye_x, keno.eye_y))
        return;
    poll_mouse();
    const int mx = mouse.last_mouse_x, my = mouse.last_mouse_y, ex = keno.eye_x, ey = keno.eye_y;
    const int gaze = gaze_toward(ex, ey, mx, my);
    if (keno.last_gaze[cell] == gaze)
        return;
    keno.last_gaze[cell] = static_cast<std::uint8_t>(gaze);
    const bool near = ex - 14 <= mx && mx <= ex + 15 && ey - 11 <= my && my <= ey + 4;
    if (near)
        hide_cursor();
    putimage(ex, ey, keno_image(EYES + gaze).data(), COPY_PUT);
    if (near)
        show_cursor();
}

void step_eyes(EyeStep step)
{
    if (step == EyeStep::open) {
        keno.eyes_on = 1;
        std::memset(keno.last_gaze, NO_GAZE, sizeof keno.last_gaze);
    } else if (step == EyeStep::close) {
        keno.eyes_on = 0;
    } else {
        look_from(pc::rand() % NUMBERS);
    }
}

void burst_pointer()
{
    hide_cursor();
    for (int frame = 0; frame < BURST_FRAMES; ++frame) {
        putimage(BURST_X, BURST_Y, keno_image(BURSTS + frame).data(), COPY_PUT);
        pc::delay(50);
    }
    move_mouse(388, 58);
    show_cursor();
}

}  // namespace keno
