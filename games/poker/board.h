// ZANTOR II's drawing layer: cells and frames, cards, panels, buttons, replaced cards, sign, win box.
#pragma once

#include <cstdint>

namespace poker {

constexpr int GRID_LEFT = 18, GRID_TOP = 26, ROW_PITCH = 56, COLUMN_PITCH = 49;
constexpr int DEAL_REGION = 10;  // the hit region of the DEAL sign; 0..4 are the grid's rows

// The card corner of cell (row, column).
constexpr int cell_x(int column) { return GRID_LEFT + COLUMN_PITCH * column; }
constexpr int cell_y(int row) { return GRID_TOP + ROW_PITCH * row; }

void draw_cell_frame(int row, int column, int colour);
void draw_card(int suit, int rank, int x, int y);
void draw_cell(int row, int column, bool no_frame);
void draw_money();
void draw_money_digits();
// The money limit's message, on the page the player sees.
void show_won_message();
void draw_bet();
void discard_card(int suit, int rank);
void show_deal_sign();
void remove_deal_sign();
void open_win_box(int row);
void close_win_box();
// Redraws the STAND button lit, when the replaced cards run out.
void draw_stand_lit();
// Puts a panel digit with OR; the bet window borrows it.
void put_digit(int digit, int x, int y);

}  // namespace poker
