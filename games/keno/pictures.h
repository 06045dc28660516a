// The number hunt's pictures as putimage buffers, built once from their text sources.
#pragma once

#include "picture_store.h"

namespace keno {

enum PanelPicture { PICKS_PANEL, SPOTS_PANEL, HITS_PANEL, BET_PANEL, PAYOFF_LEFT, PAYOFF_RIGHT, CASH_LEFT, CASH_RIGHT };
constexpr int PANEL_PICTURES = 8;
constexpr int EYE_PICTURES = 9;  // gaze 3h + v: h 0 left, 1 straight, 2 right; v 0 up, 1 level, 2 down
constexpr int BURST_FRAMES = 15;
constexpr int BURST_SIZE = 24;
constexpr int BURST_X = 380, BURST_Y = 50;  // where the DONE sign stood

// The numbers of the number hunt's pictures in its store, in the picture sheet's order.
enum KenoPicture : int {
    BLANK_TILE = 0,
    TICKED_TILE = 1,
    PANELS = 2,  // PanelPicture's order
    DIGITS = PANELS + PANEL_PICTURES,
    EYES = DIGITS + 10,            // by gaze
    BURSTS = EYES + EYE_PICTURES,  // BURST_FRAMES steps
    KENO_PICTURES = BURSTS + BURST_FRAMES,
};
// A picture's putimage buffer, made once.
const Image& keno_image(int number);

// The pictures behind the images, for the contact sheet and the tests.
const Picture& blank_tile_picture();
const Picture& ticked_tile_picture();
const Picture& panel_picture(int index);
const Picture& digit_picture(int digit);
const Picture& eyes_picture(int gaze);
const Picture& burst_picture(int frame);
// The screen's close-dot background colour at pixel (x, y), as paint_background lays it.
int background_dot(int x, int y);

// The rows, in board_pictures.cpp, panel_pictures.cpp and effect_pictures.cpp.
extern const char* const blank_tile_rows;
extern const char* const ticked_tile_rows;
extern const char* const close_dot_rows;  // one 8 x 8 repeat, aligned to the screen's origin
extern const char* const digit_rows[10];
extern const char* const panel_labels[PANEL_PICTURES];
extern const char* const* const panel_sources[PANEL_PICTURES];
extern const char* const eye_band_rows;
extern const char* const gaze_labels[EYE_PICTURES];

}  // namespace keno
