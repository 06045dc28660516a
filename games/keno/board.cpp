// The number hunt's play screen: the round screen, the boards and their cells, the panels, the DONE sign.
#include <cstdio>

#include "graphics.h"
#include "keno.h"
#include "keno_game.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "pictures.h"
#include "program.h"
#include "screen.h"
#include "shell.h"

namespace keno {

void put_digit(int digit, int x, int y) { putimage(x, y, keno_image(DIGITS + digit).data(), OR_PUT); }

// Only digit characters land: the blanks of a right-aligned format leave their places as they were.
static void put_digits(const char* text, int x, int step, int y, bool ticking)
{
    for (int k = 0; text[k]; ++k) {
        if (text[k] < '0' || text[k] > '9')
            continue;
        put_digit(text[k] - '0', x + step * k, y);
        if (ticking)
            animation_tick();
    }
}

static void small_panel(int picture, int x, int y, int value, const char* format, int digits_x, bool ticking)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    putimage(x, y, keno_image(PANELS + picture).data(), COPY_PUT);
    put_digits(text, digits_x, 12, y + 19, ticking);
}

void draw_picks() { small_panel(PICKS_PANEL, 486, 185, keno.picked_count, "%3d", 494, true); }
void draw_spots() { small_panel(SPOTS_PANEL, 556, 185, keno.marked_count, "%3d", 564, true); }
void draw_hits() { small_panel(HITS_PANEL, 486, 225, keno.hits, "%3d", 494, true); }
void draw_bet() { small_panel(BET_PANEL, 556, 225, keno.account.bet, "%4d", 569, false); }

// Eight places hold any money up to the limit; the count-up may pass it until the next full
// drawing cuts it down, and meanwhile the field shows the limit rather than spill a ninth digit.
static void eight_places(char* text, std::size_t size, std::uint32_t value)
{
    std::snprintf(text, size, "%8lu", static_cast<unsigned long>(value < MONEY_LIMIT ? value : MONEY_LIMIT));
}

void draw_payoff()
{
    putimage(486, 265, keno_image(PANELS + PAYOFF_LEFT).data(), COPY_PUT);
    putimage(556, 265, keno_image(PANELS + PAYOFF_RIGHT).data(), COPY_PUT);
    setfillstyle(SOLID_FILL, 9);
    bar(498, 284, 612, 293);
    char text[16];
    eight_places(text, sizeof text, keno.payoff);
    put_digits(text, 514, 12, 285, true);
}

void draw_money_digits()
{
    setfillstyle(SOLID_FILL, 9);
    bar(498, 324, 612, 333);
    char text[16];
    eight_places(text, sizeof text, keno.account.money);
    put_digits(text, 514, 12, 325, true);
}

static void reach_money_limit()
{
    keno.account.money = MONEY_LIMIT;
    message_box(0, 10, 0, " MAXIMUM MONEY REACHED - YOU HAVE WON! ", Under::drawn_over);
    keno.game_ended = 1;
    for (int j = 0; j < 5; ++j)
        play_jingle(j);
}

// At the limit the game ends as won; ZANTOR II plays on at the limit and ends only above it
// (`>`): both as they were.
void draw_money()
{
    if (keno.account.money >= MONEY_LIMIT)
        reach_money_limit();
    putimage(486, 305, keno_image(PANELS + CASH_LEFT).data(), COPY_PUT);
    putimage(556, 305, keno_image(PANELS + CASH_RIGHT).data(), COPY_PUT);
    draw_money_digits();
}

void draw_board_cell(Board board, int row, int col, int colour)
{
    const int x = cell_x(col), y = cell_y(board, row);
    const int number = keno.marking_round ? row * BOARD_COLS + col + 1 : keno.hidden[row * BOARD_COLS + col];
    hide_cursor();
    setfillstyle(SOLID_FILL, colour);
    bar(x + 4, y + 4, x + 27, y + 15);
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    put_digits(text, text[1] ? x + 3 : x + 10, 11, y + 6, false);
    show_cursor();
}

// The cell is laid afresh, so that nothing of the tick around the number's bar stays.
void draw_uncovered_spot(int row, int col, int colour)
{
    hide_cursor();
    putimage(cell_x(col), cell_y(Board::upper, row), keno_image(BLANK_TILE).data(), COPY_PUT);
    draw_board_cell(Board::upper, row, col, colour);
    show_cursor();
}

static void put_tiles(Board board)
{
    const Image& tile = keno_image(BLANK_TILE);
    for (int r = 0; r < BOARD_ROWS; ++r)
        for (int c = 0; c < BOARD_COLS; ++c)
            putimage(cell_x(c), cell_y(board, r), tile.data(), COPY_PUT);
}

void cover_grid()
{
    hide_cursor();
    mouse.cursor_hold = 1;
    put_tiles(Board::upper);
    mouse.cursor_hold = 0;
    show_cursor();
}

void draw_reference_board()
{
    hide_cursor();
    mouse.cursor_hold = 1;
    put_tiles(Board::lower);
    for (int r = 0; r < BOARD_ROWS; ++r)
        for (int c = 0; c < BOARD_COLS; ++c)
            draw_board_cell(Board::lower, r, c, keno.marked[r * BOARD_COLS + c] ? 2 : 4);
    mouse.cursor_hold = 0;
    show_cursor();
}

void draw_picked_spot(int row, int col)
{
    hide_cursor();
    putimage(cell_x(col), cell_y(Board::upper, row), keno_image(TICKED_TILE).data(), COPY_PUT);
    show_cursor();
}

void show_done_sign() { show_sign(keno.done_sign, SignWord::done, DONE_REGION); }

void remove_done_sign() { remove_sign(keno.done_sign); }

void draw_round_screen()
{
    paint_background();
    const Image& tile = keno_image(BLANK_TILE);
    for (int r = 0; r < BOARD_ROWS; ++r)
        for (int c = 0; c < BOARD_COLS; ++c) {
            putimage(cell_x(c), cell_y(Board::upper, r), tile.data(), COPY_PUT);
            draw_board_cell(Board::upper, r, c, keno.marked[r * BOARD_COLS + c] ? 2 : 1);
        }
    mouse.hit_regions[BOARD_REGION] = {BOARD_X, UPPER_Y, BOARD_X + CELL_W * BOARD_COLS - 1,
                                       UPPER_Y + CELL_H * BOARD_ROWS - 1};
    the_program().game.draw_buttons();
    draw_bet();
    draw_spots();
    draw_money();
    show_done_sign();
}

// Built on the hidden page first, so the player never sees the screen being drawn.
void show_round_screen()
{
    hide_cursor();
    mouse.cursor_hold = 1;
    setactivepage(1);
    draw_round_screen();
    setvisualpage(1);
    setactivepage(0);
    draw_round_screen();
    setvisualpage(0);
    mouse.cursor_hold = 0;
    show_cursor();
}

}  // namespace keno
