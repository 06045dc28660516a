// The SELECT NEW BET AMOUNT window that ZANTOR II and III share: amounts 1..99, +100, +1000, OK.
#pragma once

#include <cstdint>

#include "picture.h"

namespace poker_shared {

// The money and bet the window works on; the calling game keeps one of these as its own.
struct BetAccount {
    std::uint32_t money = 0;            // dollars the player has
    std::int16_t bet = 0;               // 0 .. 9999
    std::int16_t bet_taken = 0;         // amounts taken from money since the bet was last settled
    std::int16_t bet_window_opens = 0;  // openings since the game last cleared it
};

// What the window borrows from the calling game: its panels and its 12 x 7 digit pictures.
struct BetWindowHooks {
    void (*draw_bet)() = nullptr;
    void (*draw_money)() = nullptr;
    void (*put_digit)(int digit, int x, int y) = nullptr;  // OR onto the screen
};

constexpr int BET_WINDOW = 6;  // its index in every program's window table
constexpr int BET_GRID_REGION = 6;
constexpr int BET_PLUS_100_REGION = 7;
constexpr int BET_PLUS_1000_REGION = 8;
constexpr int BET_OK_REGION = 9;
constexpr int MAX_BET = 9999;

// Runs the window until a key, the right button or OK closes it. Every amount is taken from
// the money at once; a bet still held from an earlier opening is given back first.
void select_bet(BetAccount& account, const BetWindowHooks& hooks);

// Pure rules of the window, for its drawing and its tests.
bool bet_amount_allowed(const BetAccount& account, int amount);
// The amount under pixel (x, y) of the grid, or 0 where there is none (the place of 100 and below).
int bet_grid_value(int x, int y);
void bet_grid_corner(int amount, int& x, int& y);

// The six button pictures of the window.
void bet_window_pictures(PictureList& out);

}  // namespace poker_shared
