// The 21 game's play screen: cells and frames, card faces, sum boxes, panels, lives and the deck row.
#include <cstdio>

#include "cards21.h"
#include "cards21_game.h"
#include "graphics.h"
#include "mouse.h"
#include "screen.h"
#include "shell.h"

namespace cards21 {

static constexpr int SCORE_PANEL_Y = 205;
static constexpr int MONEY_PANEL_Y = 245;
static constexpr int PANEL_X = 545;
static constexpr int DECK_ROW_X = 600;
static constexpr int DECK_ROW_Y = 315;
static constexpr int DECK_ROW_CARDS = 18;

void new_screen()
{
    clear_screen_state();
    stop_screen_animations();
    anim.countdown = 0;
    anim.exploded = 0;
    hide_cursor();
    setactivepage(1);
    draw_board();
    setvisualpage(1);
    setactivepage(0);
    draw_board();
    setvisualpage(0);
    show_cursor();
    deal_screen();
    mouse.hit_regions[GRID_REGION] = HitRegion{GRID_X - 8, GRID_Y - 8, GRID_X + 236, GRID_Y + 236};
}

void draw_board()
{
    paint_background();
    hide_cursor();
    for (int row = 0; row < GRID; ++row)
        for (int col = 0; col < GRID; ++col)
            draw_cell(row, col);
    draw_buttons();
    hide_cursor();
    draw_deck_row();
    draw_lives();
    draw_score_panel();
    draw_money_panel();
    show_cursor();
}

// Back B marks the third and fourth decks; from the fifth on back A returns.
void draw_cell(int row, int col)
{
    draw_cell_frame(row, col, 7);
    const int back = game.score >= 27 && game.score <= 52 ? 1 : 0;
    put_picture(card_back_picture(back), cell_x(col), cell_y(row), COPY_PUT, 7);
}

// The inner lines end at x + 31, where ZANTOR II's end at x + 32 (its right-hand black line
// leans by a pixel); each game's frame as it always was: do not make them one.
void draw_cell_frame(int row, int col, int colour)
{
    const int x = cell_x(col), y = cell_y(row);
    hide_cursor();
    setcolor(colour);
    for (int k = 0; k < 8; ++k)
        rectangle(x - 8 + k, y - 8 + k, x + 40 - k, y + 40 - k);
    setcolor(15);
    line(x - 8, y - 8, x + 40, y - 8);
    line(x + 40, y - 8, x + 40, y + 39);
    line(x - 1, y, x - 1, y + 32);
    line(x - 1, y + 32, x + 31, y + 32);
    setcolor(0);
    line(x - 8, y - 8, x - 8, y + 40);
    line(x - 8, y + 40, x + 39, y + 40);
    line(x, y, x + 31, y);
    line(x + 31, y, x + 31, y + 31);
    show_cursor();
}

// A card's rounded corners show grey in a cell's frame and the ground elsewhere.
static void put_face(const Picture& face, int x, int y, bool on_ground)
{
    if (on_ground)
        put_masked(face, x, y);
    else
        put_picture(face, x, y, COPY_PUT, 7);
}

void draw_card_face(int suit, int rank, int x, int y, bool on_ground)
{
    if (suit < 1 || suit > 4 || rank < 1 || rank > 13)
        return;
    if (rank == 1) {
        put_face(card_face_picture(suit, ACE_FACE), x, y, on_ground);
    } else if (rank >= 11) {
        put_face(card_face_picture(suit, static_cast<CardFace>(JACK_FACE + rank - 11)), x, y, on_ground);
    } else {
        put_face(card_face_picture(suit, NUMBER_FACE), x, y, on_ground);
        put_picture(glyph_picture(rank, false), x + 18, y + 2, COPY_PUT);
        put_picture(glyph_picture(rank, false), x + 2, y + 23, COPY_PUT);
    }
}

void draw_sum_box(int sum, int x, int y)
{
    hide_cursor();
    setfillstyle(SOLID_FILL, 7);
    bar(x, y, x + 39, y + 19);
    setcolor(0);
    line(x, y, x, y + 19);
    line(x, y + 19, x + 39, y + 19);
    line(x + 6, y + 3, x + 33, y + 3);
    line(x + 33, y + 3, x + 33, y + 16);
    setcolor(15);
    line(x, y, x + 39, y);
    line(x + 39, y, x + 39, y + 19);
    line(x + 6, y + 3, x + 6, y + 16);
    line(x + 6, y + 16, x + 33, y + 16);
    setfillstyle(SOLID_FILL, sum < 21 ? 14 : sum == 21 ? 10 : 12);
    bar(x + 7, y + 4, x + 32, y + 15);
    put_picture(glyph_picture(sum % 10, false), x + 19, y + 6, AND_PUT);
    if (sum > 9)
        put_picture(glyph_picture(sum / 10 % 10, false), x + 8, y + 6, AND_PUT);
    show_cursor();
    if (sum == 21)
        play_jingle(4);
}

// A line with no card uncovered has no box yet.
void draw_row_sum_box(int row)
{
    if (board.row_sum[row] != 0)
        draw_sum_box(board.row_sum[row], GRID_X + 250, GRID_Y + 8 + CELL_PITCH * row);
}

void draw_col_sum_box(int col)
{
    if (board.col_sum[col] != 0)
        draw_sum_box(board.col_sum[col], GRID_X - 5 + CELL_PITCH * col, GRID_Y + 245);
}

static void draw_panel(const Picture& panel, int value, int top)
{
    char text[8];
    std::snprintf(text, sizeof text, "%4d", value);
    hide_cursor();
    put_picture(panel, PANEL_X, top, COPY_PUT);
    for (int k = 0; k < 4 && text[k]; ++k)
        if (text[k] >= '0' && text[k] <= '9')
            put_picture(glyph_picture(text[k] - '0', true), 557 + 12 * k, top + 20, OR_PUT);
    show_cursor();
}

void draw_money_panel()
{
    check_money_maximum();
    draw_panel(bank_panel_picture(), game.money, MONEY_PANEL_Y);
}

void draw_score_panel()
{
    check_score_maximum();
    draw_panel(score_panel_picture(), game.score, SCORE_PANEL_Y);
}

void draw_lives()
{
    hide_cursor();
    for (int i = 0; i < game.lives; ++i)
        put_picture(life_picture(), life_x(i), LIFE_Y, OR_PUT);
    show_cursor();
}

static void draw_deck_label(int number, int x, int y)
{
    put_picture(deck_label_picture(), x + 2, y + 19, COPY_PUT);
    char text[8];
    std::snprintf(text, sizeof text, "%d", number);
    // The hundredth deck's three figures stand closer, so that they stay on the plate.
    const int step = text[1] && text[2] ? 8 : 13;
    int gx = text[1] ? x + 2 : x + 9;
    for (const char* p = text; *p; ++p, gx += step)
        put_picture(glyph_picture(*p - '0', true), gx, y + 21, OR_PUT);
}

// Screen s shows card s of the deck's order; a king closes a deck, so the labels to its left
// count one deck less.
void draw_deck_row()
{
    if (game.score == 0)
        return;
    const int decks = deck_number(game.score);
    check_deck_maximum();
    hide_cursor();
    int shown = 0;
    for (int i = 0; i < DECK_ROW_CARDS && i < game.score; ++i) {
        const int s = game.score - i;
        const int x = DECK_ROW_X - 35 * i;
        const int card = s % 52 == 0 ? 52 : s % 52;
        const int suit = (card + 12) / 13;
        const int rank = card - 13 * (suit - 1);
        draw_card_face(suit, rank, x, DECK_ROW_Y, true);
        if (i > 0 && rank == 13 && decks - (shown + 1) != 0)
            ++shown;
        draw_deck_label(decks - shown, x, DECK_ROW_Y);
    }
    show_cursor();
}

}  // namespace cards21
