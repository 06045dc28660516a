// ZANTOR II's board: cells and their frames, card faces, the BET and CASH panels, the button
// column, the row of replaced cards, the DEAL sign, the win box.
#include "board.h"

#include <cstdio>

#include "graphics.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "pictures.h"
#include "poker.h"
#include "poker_game.h"
#include "screen.h"
#include "shell.h"

namespace poker {

Board board;

static void put(int x, int y, const Image& image, int operation = COPY_PUT) { putimage(x, y, image.data(), operation); }

// The inner lines end at x + 32, one past the card, and the right-hand black line leans from
// (x + 31, y) to (x + 32, y + 31), where ZANTOR I's end square at x + 31: each game's frame as it
// always was; do not make them one.
void draw_cell_frame(int row, int column, int colour)
{
    const int x = cell_x(column), y = cell_y(row);
    setcolor(colour);
    for (int i = 0; i < 8; ++i)
        rectangle(x - 8 + i, y - 8 + i, x + 40 - i, y + 40 - i);
    setcolor(15);
    line(x - 8, y - 8, x + 40, y - 8);
    line(x + 40, y - 8, x + 40, y + 39);
    line(x - 1, y, x - 1, y + 32);
    line(x - 1, y + 32, x + 32, y + 32);
    setcolor(0);
    line(x - 8, y - 8, x - 8, y + 40);
    line(x - 8, y + 40, x + 39, y + 40);
    line(x, y, x + 32, y);
    line(x + 31, y, x + 32, y + 31);
}

void draw_card(int suit, int rank, int x, int y)
{
    put(x, y, card_face_image(suit, rank));
    if (rank >= 2 && rank <= 10) {
        put(x + 18, y + 2, numeral_image(rank));
        put(x + 2, y + 23, numeral_image(rank));
    }
    if (rank == 1 && suit == 1)
        board.ace_anim = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1};
}

void draw_cell(int row, int column, bool no_frame)
{
    hide_cursor();
    if (!no_frame)
        draw_cell_frame(row, column, 7);
    const int suit = board.cell_suit[row][column];
    if (game.face_down || suit == 0)
        put(cell_x(column), cell_y(row), card_back_image());
    else
        draw_card(suit, board.cell_rank[row][column], cell_x(column), cell_y(row));
    show_cursor();
}

// The page shown, whichever page is being drawn: a new deal builds the board on the hidden one.
void show_won_message()
{
    const int drawing = getactivepage();
    setactivepage(getvisualpage());
    hide_cursor();
    message_box(0, 10, 0, " MAXIMUM MONEY REACHED - YOU HAVE WON! ", Under::drawn_over);
    show_cursor();
    setactivepage(drawing);
}

// Passing the limit ends the game as won: the message stays up until the next key or button.
// The limit itself is still play here, where ZANTOR III ends at it (`>=`); both as they were.
void draw_money()
{
    if (game.account.money > MONEY_LIMIT) {
        game.account.money = MONEY_LIMIT;
        show_won_message();
        game.won = 1;
        for (int j = 0; j < 5; ++j)
            play_jingle(j);
    }
    put(490, 265, money_panel_image(0));
    put(560, 265, money_panel_image(1));
    draw_money_digits();
}

static void put_figures(const char* text, int x, int y)
{
    for (int i = 0; text[i]; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            put_digit(text[i] - '0', x + 12 * i, y);
}

void put_digit(int digit, int x, int y) { put(x, y, digit_image(digit), OR_PUT); }

void draw_money_digits()
{
    setfillstyle(SOLID_FILL, 9);
    bar(502, 284, 616, 293);
    // The count-up may pass the limit until the next full drawing cuts it down; meanwhile the
    // eight places show the limit rather than spill a ninth figure.
    const std::uint32_t shown = game.account.money < MONEY_LIMIT ? game.account.money : MONEY_LIMIT;
    char text[16];
    std::snprintf(text, sizeof text, "%8lu", static_cast<unsigned long>(shown));
    put_figures(text, 518, 285);
}

void draw_bet()
{
    char text[8];
    std::snprintf(text, sizeof text, "%4d", game.account.bet);
    put(560, 225, bet_panel_image());
    put_figures(text, 572, 245);
}

void draw_buttons()
{
    const std::int16_t stand = game.face_down ? 4 : 2, change = game.face_down ? 2 : 4;
    // clang-format off
    const ButtonFace faces[] = {
        {2, "   STAND    ", stand},
        {4, " CHANGE BET ", change},
    };
    // clang-format on
    draw_button_faces(64, 12, faces, 2);
}

void draw_stand_lit()
{
    colours.text_colour = 0;
    colours.fill_colour = 10;
    message_box(64, 2, 12, "   STAND    ", Under::drawn_over);
    colours.text_colour = 15;
    colours.fill_colour = 1;
}

void discard_card(int suit, int rank)
{
    const int x = 601 - 23 * board.discard_count, y = 308;
    hide_cursor_near(x, y, x + 31, y + 31);
    draw_card(suit, rank, x, y);
    show_cursor();
    ++board.discard_count;
}

void show_deal_sign() { show_sign(board.deal_sign, SignWord::deal, DEAL_REGION); }
void remove_deal_sign() { remove_sign(board.deal_sign); }

void open_win_box(int row)
{
    board.win_x1 = 32;
    board.win_y1 = static_cast<std::int16_t>(cell_y(row) - 3);  // 3 above the row's cards
    board.win_x2 = 231;
    board.win_y2 = static_cast<std::int16_t>(board.win_y1 + 38);
    const unsigned size = imagesize(board.win_x1, board.win_y1, board.win_x2, board.win_y2);
    board.win_saved = pc::farmalloc(size);
    if (board.win_saved)
        getimage(board.win_x1, board.win_y1, board.win_x2, board.win_y2, board.win_saved);
    start_dancers(board.dancers, board.win_x1, board.win_y1);
    draw_dancer_box(board.win_x1, board.win_y1, board.win_x2, board.win_y2);
}

void close_win_box()
{
    if (!board.win_saved)
        return;
    putimage(board.win_x1, board.win_y1, board.win_saved, COPY_PUT);
    pc::farfree(board.win_saved);
    board.win_saved = nullptr;
}

}  // namespace poker
