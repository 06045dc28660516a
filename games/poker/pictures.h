// ZANTOR II's pictures by role, as putimage buffers, and the rows they are made from.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"

using Image = std::vector<std::uint8_t>;

constexpr int SPARKLE_FRAMES = 14;

const Image& card_back_image();
// The face of a card: the suit's blank face for ranks 2..10, its ace, or its court card.
const Image& card_face_image(int suit, int rank);
const Image& numeral_image(int rank);
const Image& digit_image(int digit);
const Image& bet_panel_image();
const Image& money_panel_image(int half);
const Image& sparkle_image(int frame);

// The rows, in card_pictures.cpp and panel_pictures.cpp.
extern const char* const card_back_rows;
extern const char* const number_face_rows[4];
extern const char* const ace_rows[4];
extern const char* const jack_rows[4];
extern const char* const queen_rows[4];
extern const char* const king_rows[4];
extern const char* const numeral_rows[11];
extern const char* const digit_rows[10];
extern const char* const bet_panel_rows;
extern const char* const money_panel_rows[2];
