// The 21 game's time base: looping pictures on the timer tick, the grenade countdown, the explosion, a life lost.
#include <cstring>

#include "cards21.h"
#include "cards21_game.h"
#include "graphics.h"
#include "mouse.h"
#include "pc.h"
#include "screen.h"
#include "shell.h"

namespace cards21 {

Animations anim = {};

void stop_screen_animations()
{
    anim.balloon = AnimationSlot{0, 0, 0};
    anim.sparkle = AnimationSlot{0, 0, 0};
}

// ---- the looping pictures ----

static std::int16_t next_frame(std::int16_t frame, int frames)
{
    return static_cast<std::int16_t>(frame >= frames ? 1 : frame + 1);
}

static void step_grid_balloon()
{
    AnimationSlot& b = anim.balloon;
    if (b.frame == 0)
        return;
    wait_retrace();
    hide_cursor_near(b.x, b.y, b.x + 31, b.y + 31);
    put_picture(balloon_cell_picture((b.frame - 1) % BALLOON_FRAMES), b.x, b.y, COPY_PUT, 7);
    show_cursor();
    b.frame = next_frame(b.frame, BALLOON_FRAMES);
}

static void step_ace_sparkle()
{
    AnimationSlot& s = anim.sparkle;
    if (s.frame == 0)
        return;
    hide_cursor_near(s.x, s.y + 10, s.x + 32, s.y + 19);
    put_picture(ace_sparkle_picture((s.frame - 1) % SPARKLE_FRAMES), s.x, s.y + 10, COPY_PUT);
    s.frame = next_frame(s.frame, SPARKLE_FRAMES);
    show_cursor();
}

static void step_life_sparkles()
{
    if (game.lives <= 0)
        return;
    for (int i = 0; i < game.lives && i < MAX_LIVES; ++i) {
        const int px = life_x(i) + 8;
        hide_cursor_near(px, LIFE_Y, px + 9, 310);
        put_masked(life_sparkle_picture(anim.life_frame % LIFE_SPARKLE_FRAMES), px, 301);
        show_cursor();
    }
    anim.life_frame = static_cast<std::int16_t>(anim.life_frame >= LIFE_SPARKLE_FRAMES - 1 ? 0 : anim.life_frame + 1);
}

static void step_countdown()
{
    pc::TimeOfDay now;
    pc::gettime(&now);
    if (anim.countdown == 0 || now.second == anim.last_second)
        return;
    anim.last_second = static_cast<std::uint8_t>(now.second);
    --anim.countdown;
    draw_countdown(anim.countdown);
    if (anim.countdown == 0) {
        beep(100, 700);
        ++anim.exploded;
    }
}

void animation_tick()
{
    if (play_state.paused)
        return;
    const std::uint16_t tick = static_cast<std::uint16_t>(pc::bios_ticks());
    if (tick == anim.last_tick)
        return;
    anim.last_tick = tick;
    if (++anim.tick_phase >= 2) {
        anim.tick_phase = 0;
        step_title_balloons();
        step_grid_balloon();
        step_ace_sparkle();
        step_title_emblem();
        step_life_sparkles();
    }
    step_countdown();
}

void draw_countdown(int value)
{
    wait_retrace();
    hide_cursor_near(anim.grenade_x, anim.grenade_y, anim.grenade_x + 31, anim.grenade_y + 31);
    put_picture(grenade_picture(), anim.grenade_x, anim.grenade_y, COPY_PUT, 7);
    put_picture(glyph_picture(value, true), anim.grenade_x + 7, anim.grenade_y + 15, OR_PUT);
    show_cursor();
    beep(1100, 15);
}

// ---- the explosion ----

static int scatter(int spread)
{
    const int d = pc::rand() % spread + 1;
    return pc::rand() % 11 > 5 ? -d : d;
}

// Debris lands only on the grid, never on the sum boxes, panels or buttons around it.
static bool on_grid(int x, int y)
{
    const HitRegion& g = mouse.hit_regions[GRID_REGION];
    return x >= g.x1 + 7 && x <= g.x2 - 14 && y >= g.y1 + 7 && y <= g.y2 - 14;
}

void explode_grenade()
{
    const int gx = anim.grenade_x, gy = anim.grenade_y;
    hide_cursor();
    put_picture(explosion_picture(0), gx, gy, COPY_PUT, 7);
    pc::delay(350);
    put_picture(explosion_picture(1), gx, gy, COPY_PUT, 7);
    pc::delay(250);
    const int cx = gx + 16, cy = gy + 16;
    int spread = 8;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 20; ++j) {
            if (sound_on.load())
                pc::sound(static_cast<unsigned>(10 * (i + j)));
            const int dx = scatter(spread), dy = scatter(spread);
            if (on_grid(cx + dx, cy + dy))
                put_masked(debris_picture(pc::rand() % 6), cx + dx, cy + dy);
        }
        spread += 8;
        pc::delay(70);
    }
    pc::nosound();
    lose_life();
    show_cursor();
}

// ---- a life shot away ----

// The strip the tank drives on and the plain ground that replaces the life, read off the screen
// so that the tank, its shot and the crumbling life are put over what lies there.
struct LifeLoss {
    std::uint8_t strip[88 * 16];
    std::uint8_t ground[24 * 24];
};
static LifeLoss loss = {};

static void put_strip_part(const Picture& picture, int x, int offset)
{
    std::uint8_t ground[64 * 16];
    for (int r = 0; r < 16; ++r)
        std::memcpy(ground + r * picture.width, loss.strip + r * 88 + offset, static_cast<std::size_t>(picture.width));
    put_over(picture, x, 298, ground);
}

// Without the work buffer the life still goes, at once and without the tank.
static void take_life_plainly(int lx)
{
    setfillstyle(colours.background_pattern, colours.background_colour);
    bar(lx, LIFE_Y, lx + 23, LIFE_Y + 23);
    beep(200, 150);
}

static void run_tank(int tx, int lx, unsigned char* buffer)
{
    int count = 0, tank = 0, shot = 0, vanish = 0;
    while (vanish < 10) {
        ++count;
        if (shot < 15) {
            put_strip_part(tank_picture(tank), tx, 0);
            tank = (tank + 1) % 4;
        }
        if (count > 20 && shot < 15) {
            put_strip_part(shot_picture(shot), tx + 24, 24);
            pc::delay(120);
            ++shot;
        }
        if (shot == 15) {
            pc::delay(100);
            putimage(tx, 298, buffer, COPY_PUT);
            shot = 16;
        }
        if (shot >= 15) {
            put_over(life_vanish_picture(vanish), lx, LIFE_Y, loss.ground);
            pc::delay(75);
            if (++vanish == 10)
                putimage(lx, LIFE_Y, buffer + 1000, COPY_PUT);
        }
        pc::delay(20);
    }
}

// The ground comes from the top band at the same offset within the 8-pixel fill pattern, so the
// patch joins the background around it.
void lose_life()
{
    // Held across the tank's waits, so held by its owner: a program that ends meanwhile frees it.
    pc::FarBlock work(LOSE_LIFE_BUFFER_BYTES);
    unsigned char* buffer = work.bytes();
    if (game.lives > 0)
        --game.lives;
    const int lx = life_x(game.lives), tx = lx - 88;
    hide_cursor();
    if (!buffer) {
        take_life_plainly(lx);
        show_cursor();
        return;
    }
    const int gx = lx & 7;
    getimage(tx, 298, tx + 87, 313, buffer);
    getimage(gx, 0, gx + 23, 23, buffer + 1000);
    read_ground(tx, 298, 88, 16, loss.strip);
    read_ground(gx, 0, 24, 24, loss.ground);
    beep(200, 150);
    run_tank(tx, lx, buffer);
    show_cursor();
}

}  // namespace cards21
