// The number hunt's animations: the dancers, the watching eyes, the pointer burst and the title loops.
#include <cstring>

#include "graphics.h"
#include "keno.h"
#include "keno_game.h"
#include "mouse.h"
#include "pc.h"
#include "pictures.h"
#include "shell.h"

static constexpr int dancer_frames = 11;

static void step_title_loops()
{
    // The title screen's balloons and emblem arrive with the title pictures.
}

void animation_tick()
{
    if (paused)
        return;
    const std::uint32_t tick = pc::bios_ticks();
    if (tick == keno.last_tick)
        return;
    keno.last_tick = tick;
    if (keno.dancers_running)
        step_dancers();
    if (++keno.half_rate < 2)
        return;
    keno.half_rate = 0;
    step_title_loops();
}

// The box sits left of the CASH panel and saves nothing: the next round screen paints over it.
void open_dancers_box()
{
    static const std::int16_t first_frames[5] = {0, 9, 5, 7, 2};
    const int x1 = 486 - 250, y1 = 305 - 39, x2 = 486 - 51, y2 = 305 - 1;
    keno.dancers_x1 = x1, keno.dancers_y1 = y1, keno.dancers_x2 = x2, keno.dancers_y2 = y2;
    std::memcpy(keno.dancer_frame, first_frames, sizeof first_frames);
    hide_cursor();
    cursor_hold = 1;
    setfillstyle(SOLID_FILL, 7);
    bar(x1, y1, x2, y2);
    setfillstyle(SOLID_FILL, 0);
    bar(x1 + 8, y1 + 8, x2 - 8, y2 - 8);
    setcolor(15);
    line(x1, y1, x2, y1);
    line(x2, y1, x2, y2);
    line(x1 + 7, y1 + 7, x1 + 7, y2 - 7);
    line(x1 + 7, y2 - 7, x2 - 7, y2 - 7);
    setcolor(0);
    line(x1, y1, x1, y2);
    line(x1, y2, x2, y2);
    keno.dancers_running = 1;
}

void step_dancers()
{
    for (int i = 0; i < 5; ++i) {
        put_dancer(keno.dancer_frame[i], keno.dancers_x1 + 15 + 33 * i, keno.dancers_y1 + 9);
        keno.dancer_frame[i] = static_cast<std::int16_t>((keno.dancer_frame[i] + 1) % dancer_frames);
    }
}

int gaze_toward(int ex, int ey, int mx, int my)
{
    const int h = mx < ex ? 0 : mx <= ex + 16 ? 1 : 2;
    const int v = my < ey ? 0 : my <= ey + 5 ? 1 : 2;
    return 3 * h + v;
}

static void look_from(int cell)
{
    const int row = cell / BOARD_COLS, col = cell % BOARD_COLS;
    keno.eye_x = static_cast<std::int16_t>(30 + 32 * col + 5);
    keno.eye_y = static_cast<std::int16_t>(5 + 20 * row + 5);
    if (!keno.eyes_on)
        return;
    poll_mouse();
    const int mx = last_mouse_x, my = last_mouse_y, ex = keno.eye_x, ey = keno.eye_y;
    const int gaze = gaze_toward(ex, ey, mx, my);
    if (keno.last_gaze[cell] == gaze)
        return;
    keno.last_gaze[cell] = static_cast<std::uint8_t>(gaze);
    const bool near = ex - 14 <= mx && mx <= ex + 15 && ey - 11 <= my && my <= ey + 4;
    if (near)
        hide_cursor();
    putimage(ex, ey, keno_art().eyes[gaze].data(), COPY_PUT);
    if (near)
        show_cursor();
}

void step_eyes(int mode)
{
    if (mode == 1) {
        keno.eyes_on = 1;
        std::memset(keno.last_gaze, NO_GAZE, sizeof keno.last_gaze);
    } else if (mode == -1) {
        keno.eyes_on = 0;
    } else {
        look_from(pc::rand() % NUMBERS);
    }
}

void burst_pointer()
{
    const KenoArt& art = keno_art();
    hide_cursor();
    for (const Image& frame : art.burst) {
        putimage(BURST_X, BURST_Y, frame.data(), COPY_PUT);
        pc::delay(50);
    }
    move_mouse(388, 58);
    show_cursor();
}
