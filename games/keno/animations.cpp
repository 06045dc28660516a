// The number hunt's animations: the dancers, the watching eyes, the pointer burst and the title loops.
#include <cstring>
#include <vector>

#include "graphics.h"
#include "keno.h"
#include "keno_game.h"
#include "mouse.h"
#include "pc.h"
#include "pictures.h"
#include "shell.h"
#include "title_pictures.h"

// The title pictures leave their ground transparent; what lay under a loop when it started is
// kept, so that every frame is put whole over it and a bobbing picture leaves no trail.
struct TitleGround {
    std::int16_t x, y;
    bool valid;
    std::vector<std::uint8_t> pixels;
};
static TitleGround balloon_ground = {0, 0, false, {}}, emblem_ground = {0, 0, false, {}};

static void put_over_ground(TitleGround& ground, const AnimationSlot& slot, const Picture& picture)
{
    const int w = picture.width, h = picture.height;
    if (!ground.valid || ground.x != slot.x || ground.y != slot.y) {
        ground = {slot.x, slot.y, true, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h))};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ground.pixels[y * w + x] = static_cast<std::uint8_t>(getpixel(slot.x + x, slot.y + y));
    }
    std::vector<std::uint8_t> pixels(ground.pixels);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (picture.pixels[i] != TRANSPARENT_PIXEL)
            pixels[i] = picture.pixels[i];
    putimage(slot.x, slot.y, gfx::make_image(w, h, pixels.data()).data(), COPY_PUT);
}

static void step_title_loops()
{
    if (title_anim.frame != 0) {
        wait_retrace();
        hide_cursor_near(title_anim.x, title_anim.y, title_anim.x + 31, title_anim.y + 31);
        put_over_ground(balloon_ground, title_anim, balloon_picture(title_anim.frame - 1));
        show_cursor();
        title_anim.frame = static_cast<std::int16_t>(title_anim.frame % BALLOON_FRAMES + 1);
    } else {
        balloon_ground.valid = false;
    }
    if (emblem_anim.frame != 0) {
        hide_cursor_near(emblem_anim.x, emblem_anim.y, emblem_anim.x + 40, emblem_anim.y + 13);
        put_over_ground(emblem_ground, emblem_anim, emblem_picture(emblem_anim.frame - 1));
        emblem_anim.frame = static_cast<std::int16_t>(emblem_anim.frame % EMBLEM_FRAMES + 1);
        show_cursor();
    } else {
        emblem_ground.valid = false;
    }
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
        step_dancers(keno.dancers);
    if (++keno.half_rate < 2)
        return;
    keno.half_rate = 0;
    step_title_loops();
}

// The box sits left of the CASH panel and saves nothing: the next round screen paints over it.
void open_dancers_box()
{
    const int x1 = 486 - 250, y1 = 305 - 39, x2 = 486 - 51, y2 = 305 - 1;
    start_dancers(keno.dancers, x1, y1);
    hide_cursor();
    cursor_hold = 1;
    draw_dancer_box(x1, y1, x2, y2);
    keno.dancers_running = 1;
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
