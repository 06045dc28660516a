// The number hunt's pictures as putimage buffers, built once from their text sources.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"

using Image = std::vector<std::uint8_t>;

enum PanelPicture { PICKS_PANEL, SPOTS_PANEL, HITS_PANEL, BET_PANEL, PAYOFF_LEFT, PAYOFF_RIGHT, CASH_LEFT, CASH_RIGHT };
constexpr int PANEL_PICTURES = 8;
constexpr int EYE_PICTURES = 9;  // gaze 3h + v: h 0 left, 1 straight, 2 right; v 0 up, 1 level, 2 down
constexpr int BURST_FRAMES = 15;
constexpr int BURST_SIZE = 24;
constexpr int BURST_X = 380, BURST_Y = 50;  // where the DONE sign stood

struct KenoArt {
    Image blank_tile, ticked_tile;
    Image panels[PANEL_PICTURES];
    Image digits[10];
    Image eyes[EYE_PICTURES];
    Image burst[BURST_FRAMES];
};
const KenoArt& keno_art();

// The pictures behind the images, for the contact sheet and the tests.
const Picture& blank_tile_picture();
const Picture& ticked_tile_picture();
const Picture& panel_picture(int index);
const Picture& digit_picture(int digit);
const Picture& eyes_picture(int gaze);
const Picture& burst_picture(int frame);
// The screen's close-dot background colour at pixel (x, y), as paint_background lays it.
int background_dot(int x, int y);
