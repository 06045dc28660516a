// The sign a player clicks to go on (DEAL, DONE) with its saved background, and the row of five dancers.
#pragma once

#include <cstdint>

#include "picture_store.h"

namespace poker_shared {

// A 70 x 32 sign over a saved piece of the screen; at most one background is held at a time.
struct SignSlot {
    std::int16_t x, y;
    void* saved = nullptr;
};
constexpr int SIGN_WIDTH = 70, SIGN_HEIGHT = 32;
constexpr unsigned SIGN_SAVE_BYTES = 1200;
enum class SignWord { deal, done };

// Saves what lies under the sign, puts it and makes hit region `region` its rectangle. Without
// far memory nothing is drawn and the region keeps its last rectangle.
void show_sign(SignSlot& sign, SignWord word, int region);
// Puts the saved background back and releases it; does nothing when none is held.
void remove_sign(SignSlot& sign);

// Five dancers side by side in a box, each a step of the same walk.
constexpr int DANCER_STEPS = 11, DANCER_WIDTH = 32, DANCER_HEIGHT = 20, DANCERS = 5;
struct DancerRow {
    std::int16_t x1 = 0, y1 = 0;  // the box's top-left corner
    std::int16_t frame[DANCERS] = {0, 0, 0, 0, 0};
};
// The staggered first steps, so the five never move in step.
void start_dancers(DancerRow& row, int x1, int y1);
// Draws every dancer's step and moves each on by one, 10 wrapping to 0.
void step_dancers(DancerRow& row);
// The grey box with a black inside and lit edges in which the dancers stand.
void draw_dancer_box(int x1, int y1, int x2, int y2);

// The numbers of the shared library's pictures in its store, in the picture sheet's order.
enum SharedPicture : int {
    DEAL_SIGN = 0,
    DONE_SIGN = 1,
    DANCER_STEP_PICTURES = 2,                           // DANCER_STEPS
    BET_BUTTONS = DANCER_STEP_PICTURES + DANCER_STEPS,  // +100, +1000 and OK, each lit and dark
    SHARED_PICTURES = BET_BUTTONS + 6,
};
// A picture's putimage buffer, made once.
const Image& shared_image(int number);

const Picture& dancer_picture(int step);
const Picture& sign_picture(SignWord word);
// Everything this library draws, for the picture sheet: signs, dancers, bet window buttons.
void poker_shared_pictures(PictureList& out);

}  // namespace poker_shared
