// ZANTOR II's play loop: deals, DEAL, buying replacement cards, STAND, CHANGE BET and the tune keys.
#include "bet_window.h"
#include "board.h"
#include "graphics.h"
#include "hands.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "poker.h"
#include "poker_game.h"
#include "screen.h"
#include "shell.h"
#include "tune_player.h"

namespace poker {

PokerGame game;

void reset_records()
{
    game = PokerGame{};
    board = Board{};
    hands = Hands{};
}

namespace {

constexpr int CARD_PRICE = 10;
// The values are the band numbers game_button receives, and GAME_BUTTONS, kept last, is their
// count.
enum GameButton { STAND, CHANGE_BET, GAME_BUTTONS };

static BetWindowHooks bet_window_hooks()
{
    BetWindowHooks hooks;
    hooks.draw_bet = draw_bet;
    hooks.draw_money = draw_money;
    hooks.put_digit = put_digit;
    return hooks;
}

}  // namespace

// Region r belongs to row r; click_areas and card_column_under_pointer rely on the two numbers
// being the same.
static void set_row_regions()
{
    for (int r = 0; r < ROWS; ++r)
        mouse.hit_regions[r] =
            HitRegion{GRID_LEFT - 7, static_cast<std::int16_t>(GRID_TOP - 7 + ROW_PITCH * r),
                      GRID_LEFT - 7 + 5 * COLUMN_PITCH, static_cast<std::int16_t>(GRID_TOP + 42 + ROW_PITCH * r)};
}

static void draw_board()
{
    paint_background();
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            draw_cell(r, c, false);
    if (game.face_down)
        show_deal_sign();
    draw_buttons();
    draw_bet();
    draw_money();
    // Rows are evaluated only face up; otherwise their hints would give the hidden cards away.
    if (!game.face_down)
        for (int r = 0; r < ROWS; ++r)
            evaluate_row(r);
}

// The player watches the finished board on page 1 while page 0 is drawn again.
static void new_deal()
{
    // The count of window openings starts again with each deal, but bet_taken is left alone: a bet
    // already paid in the window must not be taken again by DEAL.
    game.account.bet_window_opens = 0;
    // Shuffling comes first, as it starts the deck again from its first card and clears the row
    // codes.
    shuffle_deck();
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            deal_card(r, c);
    board.ace_anim.frame = 0;
    title_loops.title_anim.frame = 0;
    hide_cursor();
    mouse.cursor_hold = 1;
    // Each page is drawn while the other can stay in view and is shown only when finished. Ending
    // with page 0 leaves it both active and visible. draw_board reads game.face_down, so callers
    // set that before a new deal.
    for (int page = 1; page >= 0; --page) {
        setactivepage(page);
        draw_board();
        setvisualpage(page);
    }
    mouse.cursor_hold = 0;
    show_cursor();
    set_row_regions();
}

static void sorry_no_money()
{
    colours.text_colour = 15;
    colours.fill_colour = 0;
    message_box(0, 10, 0, " SORRY -- YOU CAN'T BUY ANY MORE CARDS ", Under::saved);
    beep(250, 200);
    pc::delay(1500);
    message_box_pop();
    draw_stand_lit();
}

static void buy_card(int row, int column)
{
    // The test runs before this sale is counted. With 52 cards and 25 on the board, 27 can be
    // sold: at 26 sold STAND lights up and the last card is still sold, at 27 the press is
    // refused.
    if (board.discard_count >= MAX_DISCARDS - 1) {
        draw_stand_lit();
        if (board.discard_count == MAX_DISCARDS) {
            beep(200, 400);
            return;
        }
    }
    beep(550, 40);
    // Checked before the subtraction, because money is unsigned and 9 - 10 would wrap to a huge
    // sum.
    if (game.account.money < CARD_PRICE) {
        sorry_no_money();
        return;
    }
    game.account.money -= CARD_PRICE;
    hide_cursor();
    draw_money();
    show_cursor();
    // The old card is read now because deal_card overwrites the cell.
    const int old_suit = board.cell_suit[row][column], old_rank = board.cell_rank[row][column];
    discard_card(old_suit, old_rank);
    if (old_suit == 1 && old_rank == 1)
        board.ace_anim.frame = 0;
    deal_card(row, column);
    hide_cursor();
    draw_card(board.cell_suit[row][column], board.cell_rank[row][column], cell_x(column), cell_y(row));
    show_cursor();
    // Evaluated last, on the new card; a row that has become a big hand is also sorted, so the
    // card may move from the cell it was bought for.
    evaluate_row(row);
}

static void deal_face_up()
{
    hide_cursor();
    remove_deal_sign();
    show_cursor();
    game.face_down = 0;
    for (std::uint8_t& h : hands.row_hand)
        h = 0;
    BetAccount& a = game.account;
    // A nonzero bet_taken means the bet window has already taken the bet from the money.
    if (a.bet_taken == 0) {
        if (static_cast<std::uint32_t>(a.bet) > a.money) {
            // A bet above the money is cut down to it: with $60 and a bet of 100, the bet becomes
            // 60 and the money 0. The cast cannot overflow, as the money is below a bet that fits
            // 16 bits.
            a.bet = static_cast<std::int16_t>(a.money);
            draw_bet();
        }
        a.money -= static_cast<std::uint32_t>(a.bet);
        hide_cursor();
        draw_money();
        show_cursor();
    }
    // Cleared so that the next DEAL takes the standing bet again.
    a.bet_taken = 0;
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            draw_cell(r, c, true);
            beep(600, 20);
        }
        evaluate_row(r);
    }
    draw_buttons();
    board.discard_count = 0;
}

// The row region is one pixel wider than its five cells: a press on that last column is
// nobody's card, so it buys nothing.
static int card_column_under_pointer(int row)
{
    // With a column pitch of P, offsets 0 to P - 2 from the region's left edge give column 0, and
    // offset 5P - 1 already gives 5, which is no card.
    const int cell = (mouse.last_mouse_x - mouse.hit_regions[row].x1 + 1) / COLUMN_PITCH;
    return cell < COLUMNS ? cell : -1;
}

// Face down, the refusal sounds on every pass while the button is held.
static void press_on_row(int row)
{
    if (game.face_down) {
        beep(200, 50);
        return;
    }
    const int column = card_column_under_pointer(row);
    if (column >= 0)
        buy_card(row, column);
    // Waiting for the release makes one press buy one card.
    wait_left_released();
}

static bool click_areas()
{
    if (game.face_down && !play_state.paused && in_hit_region(DEAL_REGION)) {
        deal_face_up();
        return true;
    }
    for (int r = 0; r < ROWS; ++r)
        if (!play_state.paused && in_hit_region(r)) {
            press_on_row(r);
            return true;
        }
    return false;
}

static void game_button(int band)
{
    if (band == STAND) {
        if (game.face_down) {
            beep(200, 50);
            return;
        }
        // Settling must come before new_deal, whose shuffle wipes the hands to be paid, and
        // face_down must be set before it so that the new board is drawn hidden.
        settle_hands();
        game.face_down = 1;
        new_deal();
        wait_left_released();  // the press that stood is not also a STAND on the new deal
    } else if (band == CHANGE_BET) {
        if (game.face_down)
            select_bet(game.account, bet_window_hooks());
        else
            beep(200, 50);
    }
}

// The money limit ends the game once the player has seen the message: the deal that followed
// the payout was drawn over it.
static bool events()
{
    if (!game.won)
        return false;
    show_won_message();
    wait_key_or_click();
    return true;
}

static void at_end() { colours.background_pattern = SOLID_FILL; }

std::string holds() { return "CASH $" + std::to_string(game.account.money); }

void play_game()
{
    game.won = 0;
    play_state.paused = 0;
    game.account = BetAccount{};
    game.account.money = 5000;
    game.account.bet = 100;
    game.face_down = 0;
    if (!mouse.has_mouse) {
        mouse_error_page();
        return;
    }
    game.face_down = 1;
    paint_background();
    new_deal();
    PlayHooks hooks;
    hooks.events = events;
    hooks.on_key = tune_key;
    hooks.click_areas = click_areas;
    hooks.game_button = game_button;
    hooks.game_buttons = GAME_BUTTONS;
    // new_deal leaves face_down as it is, so BOSS during a face-up game brings new cards face up.
    // The bet is not taken again, since only deal_face_up takes it.
    hooks.after_boss = new_deal;
    hooks.at_end = at_end;
    run_play_loop(hooks);
}

}  // namespace poker
