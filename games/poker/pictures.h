// ZANTOR II's pictures by role, as putimage buffers from its store, and the rows they are made from.
#pragma once

#include "picture_store.h"

namespace poker {

constexpr int SPARKLE_FRAMES = 14;

// The numbers of ZANTOR II's pictures in its store, in the picture sheet's order.
enum PokerPicture : int {
    CARD_BACK = 0,
    NUMBER_FACES = 1,             // one a suit: spades, diamonds, hearts, clubs
    ACES = NUMBER_FACES + 4,      // the same order
    COURTS = ACES + 4,            // jacks, queens, kings, each in the suits' order
    NUMERALS = COURTS + 12,       // 0..10
    DIGITS = NUMERALS + 11,       // 0..9
    BET_PANEL = DIGITS + 10,      //
    MONEY_PANEL = BET_PANEL + 1,  // left, right
    SPARKLES = MONEY_PANEL + 2,   // SPARKLE_FRAMES steps
    POKER_PICTURES = SPARKLES + SPARKLE_FRAMES,
};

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

}  // namespace poker
