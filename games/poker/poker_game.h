// ZANTOR II's state: the play loop's game words, the board the drawing layer keeps, the deck and hands.
#pragma once

#include <cstdint>

#include "bet_window.h"
#include "money.h"
#include "shell.h"
#include "sign_and_dancers.h"

namespace poker {

using namespace kit;
using namespace poker_shared;

constexpr int ROWS = 5, COLUMNS = 5;
constexpr int MAX_DISCARDS = 27;

// The game words, set at the start of every game.
struct PokerGame {
    BetAccount account;          // money, bet, bet_taken, bet_window_opens
    std::int16_t face_down = 0;  // the cards are face down and the game waits for DEAL
    std::int16_t won = 0;        // the money limit was reached; the game ends
};
extern PokerGame game;

// What the drawing layer keeps: the grid, the replaced cards, the animations, the sign, the win box.
struct Board {
    std::uint8_t cell_suit[ROWS][COLUMNS] = {};  // 1..4, 0 for an empty cell
    std::uint8_t cell_rank[ROWS][COLUMNS] = {};  // 1..13
    std::uint8_t discard_count = 0;              // replaced cards this deal, 0..27
    AnimationSlot ace_anim = {0, 0, 0};          // the sparkle over the ace of spades, 14 frames
    std::int16_t half_rate = 0;
    std::uint16_t last_tick = 0;
    SignSlot deal_sign = {300, 50, nullptr};
    std::int16_t win_x1 = 0, win_y1 = 0, win_x2 = 0, win_y2 = 0;
    void* win_saved = nullptr;
    DancerRow dancers;
};
extern Board board;

// The deck of one deal and the hand code of each row.
struct Hands {
    std::uint8_t deck[52] = {};
    std::uint8_t deck_next = 0;
    std::uint8_t row_hand[ROWS] = {};
    std::uint16_t last_tick = 0;  // the BIOS tick last seen while the win box's dancers stepped
};
extern Hands hands;

// Every record of the game back as a fresh program finds it (a test's fresh machine).
void reset_records();

}  // namespace poker
