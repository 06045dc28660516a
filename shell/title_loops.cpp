// The title screen's balloons and emblem, each frame put whole over the ground the loop started on,
// so that a bobbing picture leaves no trail.
#include <cstdint>

#include "mouse.h"
#include "picture.h"
#include "shell.h"
#include "title_pictures.h"

namespace kit {

namespace {

// What lay under a loop where it started; read again when the loop stops or moves.
struct TitleGround {
    AnimationSlot at;  // frame 0: nothing kept
    std::uint8_t balloon[32 * 32];
    AnimationSlot emblem_at;
    std::uint8_t emblem[40 * 13];
};
TitleGround ground = {};

void keep_ground(AnimationSlot& at, const AnimationSlot& slot, int w, int h, std::uint8_t* pixels)
{
    if (at.frame != 0 && at.x == slot.x && at.y == slot.y)
        return;
    read_ground(slot.x, slot.y, w, h, pixels);
    at = AnimationSlot{slot.x, slot.y, 1};
}

std::int16_t next_frame(std::int16_t frame, int frames) { return static_cast<std::int16_t>(frame % frames + 1); }

}  // namespace

void step_title_balloons()
{
    if (title_loops.title_anim.frame == 0) {
        ground.at.frame = 0;
        return;
    }
    wait_retrace();
    hide_cursor_near(title_loops.title_anim.x, title_loops.title_anim.y, title_loops.title_anim.x + 31,
                     title_loops.title_anim.y + 31);
    keep_ground(ground.at, title_loops.title_anim, 32, 32, ground.balloon);
    put_over(balloon_picture(title_loops.title_anim.frame - 1), title_loops.title_anim.x, title_loops.title_anim.y,
             ground.balloon);
    show_cursor();
    title_loops.title_anim.frame = next_frame(title_loops.title_anim.frame, BALLOON_FRAMES);
}

void step_title_emblem()
{
    if (title_loops.emblem_anim.frame == 0) {
        ground.emblem_at.frame = 0;
        return;
    }
    hide_cursor_near(title_loops.emblem_anim.x, title_loops.emblem_anim.y, title_loops.emblem_anim.x + 40,
                     title_loops.emblem_anim.y + 13);
    keep_ground(ground.emblem_at, title_loops.emblem_anim, 40, 13, ground.emblem);
    put_over(emblem_picture(title_loops.emblem_anim.frame - 1), title_loops.emblem_anim.x, title_loops.emblem_anim.y,
             ground.emblem);
    title_loops.emblem_anim.frame = next_frame(title_loops.emblem_anim.frame, EMBLEM_FRAMES);
    show_cursor();
}

}  // namespace kit
