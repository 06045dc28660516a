// The number hunt's one game record and the steps its rules, board, animations and loop share.
#pragma once

#include <cstdint>

#include "bet_window.h"
#include "money.h"
#include "sign_and_dancers.h"

namespace keno {

using namespace poker_shared;

constexpr int NUMBERS = 80;  // the numbers 1..80, and the 80 spots of the blue grid
constexpr int BOARD_ROWS = 8;
constexpr int BOARD_COLS = 10;
// The two boards of 8 x 10 cells: the upper one the player clicks, the lower one the reference.
enum class Board { upper, lower };
constexpr int BOARD_X = 30, UPPER_Y = 5, LOWER_Y = 175;
constexpr int CELL_W = 32, CELL_H = 20;
constexpr int EYE_INSET = 5;  // a pair of eyes' corner in its cell, right and down
inline int cell_x(int col) { return BOARD_X + CELL_W * col; }
inline int cell_y(Board board, int row) { return (board == Board::upper ? UPPER_Y : LOWER_Y) + CELL_H * row; }
constexpr int MOST_MARKS = 20;  // "1 to 20 numbers"; also the picks of a spot round
constexpr std::uint8_t NO_GAZE = 99;
// The hit regions of the play screen (6 to 9 are the bet window's).
constexpr int BOARD_REGION = 0;       // the board the player clicks
constexpr int DONE_REGION = 10;       // the DONE sign
constexpr int GREEN_DOT_REGION = 11;  // the dot that sets off the pointer burst

struct KenoGame {
    BetAccount account;  // money, bet, bet_taken, bet_window_opens, as the bet window uses them
    std::uint32_t payoff;
    std::uint8_t hidden[NUMBERS];  // [row * 10 + column]: the number under that spot
    std::uint8_t marked[NUMBERS];  // [n - 1]: number n is marked
    std::uint8_t picked[NUMBERS];  // [row * 10 + column]: that spot is picked
    std::int16_t marked_count;
    std::int16_t picked_count;  // while uncovering: the spots uncovered so far
    std::int16_t hits;
    std::int16_t marking_round;
    std::int16_t game_ended;
    std::int16_t hint_rounds;  // outlives the games of one program run

    // Animations and the pieces of the screen that hold memory.
    std::int16_t dancers_running;
    DancerRow dancers;
    std::int16_t eyes_on;
    std::int16_t eye_x, eye_y;
    std::uint8_t last_gaze[NUMBERS];
    std::uint32_t last_tick;
    std::int16_t half_rate;
    SignSlot done_sign;
};
extern KenoGame keno;

// What one turn of the play loop remembers: the cell last toggled or picked, the twentieth mark's DONE.
struct KenoLoop {
    std::int16_t row = 0, col = 0;
    std::int16_t pending_done = 0;
};
extern KenoLoop loop;

// Every record of the game back as a fresh program finds it (a test's fresh machine).
void reset_records();

// ---- rules and payoff ----
void reset_game();
void place_hidden_numbers();
void start_round();
enum class MarkResult { toggled, twentieth, refused };
// Toggles number n (1..80): twentieth when that made the twentieth mark, refused (with a beep)
// when twenty were marked already.
MarkResult toggle_mark(int n);
// DONE: false, with a hint, while nothing is marked; else the spot round begins.
bool finish_marking();
void pick_spot(int row, int col);
void reveal_spots();
// The payoff the counters give, in the game's own integer steps.
std::uint32_t payoff_of(int marked_count, int hits, int picked_count, int bet);
void compute_payoff();
void count_payoff_into_cash();

// ---- board and panels ----
void draw_round_screen();
void show_round_screen();
void draw_board_cell(Board board, int row, int col, int colour);
void cover_grid();
void draw_reference_board();
void draw_picked_spot(int row, int col);
void draw_uncovered_spot(int row, int col, int colour);
void put_digit(int digit, int x, int y);
void draw_bet();
void draw_money();
void draw_money_digits();
void draw_payoff();
void draw_picks();
void draw_spots();
void draw_hits();
void show_done_sign();
void remove_done_sign();

// ---- animations ----
void open_dancers_box();
// The pairs of eyes: opened (every gaze forgotten), closed, or one pair looking anew.
enum class EyeStep { open, close, look };
void step_eyes(EyeStep step);
void burst_pointer();
// The gaze code 3h + v of a pair of eyes at (ex, ey) looking toward the pointer at (mx, my).
int gaze_toward(int ex, int ey, int mx, int my);
void open_bet_window();

}  // namespace keno
