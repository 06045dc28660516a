// The 21 game's rules: the deal, the blackjack sums, finishing a screen, credits, lives and the maxima.
#include <cstdio>
#include <cstring>

#include "cards21.h"
#include "cards21_game.h"
#include "graphics.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "screen.h"
#include "shell.h"
#include "windows.h"

namespace cards21 {

// Holds the game's shared state and applies its rules to it. deal_screen fills the board,
// score_lines recomputes the two lines of an uncovered cell, and finish_screen or
// end_screen_by_grenade turns the sums into credits, lost lives and the next screen. The steps
// that close a screen depend on their order, because a bonus life can still save a player who has
// just lost the last one. Wins are only flagged here, in game.won; the play loop ends the game.
GameState game = {0, 0, 0, 0, 0};
ScreenState board = {};

void reset_records()
{
    game = GameState{};
    board = ScreenState{};
    anim = Animations{};
    backdoor = Backdoor{};
}

static constexpr int BONUS_WINDOW = 6;
static constexpr int FRAME_GREY = 7;
static constexpr int FRAME_GREEN = 2;

// A new game starts with 3 lives and everything else at 0. Unlike reset_records, this leaves
// board, anim and backdoor alone.
void reset_game_state() { game = GameState{3, 0, 0, 0, 0}; }

void clear_screen_state() { std::memset(&board, 0, sizeof board); }

// ---- the deal ----

static void shuffle_deck()
{
    bool placed[53] = {};
    int count = 0;
    while (count < 52) {
        const int r = pc::rand() % 52 + 1;
        // A number already drawn is thrown away and drawn again, so the deck ends up with each
        // code from 1 to 52 exactly once. Index 0 of placed stays unused.
        if (placed[r])
            continue;
        placed[r] = true;
        board.deck[count++] = static_cast<std::uint8_t>(r);
    }
}

void deal_card(int row, int col)
{
    const int code = board.deck[board.deal_pos];
    board.deal_pos = static_cast<std::uint8_t>(board.deal_pos + 1);
    // Codes run through the suits in blocks of 13. Code 13 gives suit 25 / 13 = 1 and rank 13,
    // worth 10; code 27 gives suit 39 / 13 = 3 and rank 27 - 26 = 1, an ace.
    const int suit = (code + 12) / 13;
    const int rank = code - 13 * (suit - 1);
    board.cell_suit[row][col] = static_cast<std::uint8_t>(suit);
    board.cell_rank[row][col] = static_cast<std::uint8_t>(rank);
    board.cell_value[row][col] = static_cast<std::uint8_t>(rank > 10 ? 10 : rank);
}

// A life is only for sale while one can be afforded and held.
static bool balloon_allowed() { return game.money >= 21 && game.lives < MAX_LIVES; }

void deal_screen()
{
    pc::srand(pc::time(nullptr));
    clear_screen_state();
    shuffle_deck();
    bool balloon = false, grenade = false;
    for (int row = 0; row < GRID; ++row)
        for (int col = 0; col < GRID; ++col) {
            // At most one balloon and one grenade are placed on a screen. Such a cell takes no
            // card from the deck and keeps rank and value 0 from the clearing, which is how
            // click_cell tells it from a card.
            if (balloon_allowed() && pc::rand() % 40 == 13 && !balloon) {
                board.cell_suit[row][col] = BALLOON_SUIT;
                balloon = true;
                continue;
            }
            if (pc::rand() % 45 == 13 && !grenade) {
                board.cell_suit[row][col] = GRENADE_SUIT;
                grenade = true;
                continue;
            }
            deal_card(row, col);
        }
}

// ---- sums ----

// An ace counts 11 until the line would go over 21; then as 1, as many aces as it takes.
int line_sum(const std::uint8_t values[GRID], const std::uint8_t states[GRID])
{
    int sum = 0, aces = 0;
    for (int i = 0; i < GRID; ++i) {
        if (states[i] == CARD_SHOWN && values[i] != 0) {
            if (values[i] == 1) {
                sum += 11;
                ++aces;
            } else {
                sum += values[i];
            }
        }
        // Aces are lowered as soon as the line goes over. Ace, king, 5 gives 11, 21, then 26,
        // which drops to 16; ace, ace, 9 gives 11, 22 lowered to 12, then 21. Without an ace left
        // to lower, the sum stays over 21.
        while (sum > 21 && aces > 0) {
            sum -= 10;
            --aces;
        }
    }
    return sum;
}

static int row_sum_now(int row) { return line_sum(board.cell_value[row], board.cell_state[row]); }

static int col_sum_now(int col)
{
    std::uint8_t values[GRID], states[GRID];
    for (int row = 0; row < GRID; ++row) {
        values[row] = board.cell_value[row][col];
        states[row] = board.cell_state[row][col];
    }
    return line_sum(values, states);
}

// A line that leaves 21 goes grey again, except where the crossing line still holds 21.
static void ungreen_row(int row)
{
    beep(100, 450);
    pc::delay(200);
    for (int col = 0; col < GRID; ++col) {
        if (board.col_sum[col] != 21)
            draw_cell_frame(row, col, FRAME_GREY);
        beep(440, 50);
        pc::delay(50);
    }
}

static void ungreen_col(int col)
{
    beep(100, 450);
    pc::delay(200);
    for (int row = 0; row < GRID; ++row) {
        if (board.row_sum[row] != 21)
            draw_cell_frame(row, col, FRAME_GREY);
        beep(440, 50);
        pc::delay(50);
    }
}

static void green_row(int row)
{
    pc::delay(200);
    for (int col = 0; col < GRID; ++col) {
        draw_cell_frame(row, col, FRAME_GREEN);
        beep(440, 40);
        pc::delay(40);
    }
}

static void green_col(int col)
{
    pc::delay(200);
    for (int row = 0; row < GRID; ++row) {
        draw_cell_frame(row, col, FRAME_GREEN);
        beep(440, 40);
        pc::delay(40);
    }
}

void score_lines(int row, int col)
{
    // The old sums are kept because leaving 21 can only be seen by comparing them with the new
    // ones.
    const int old_row = board.row_sum[row], old_col = board.col_sum[col];
    // Both sums are updated before any frame is drawn, since ungreen_row reads the column sums and
    // ungreen_col the row sums to decide which cells stay green.
    board.row_sum[row] = static_cast<std::uint8_t>(row_sum_now(row));
    board.col_sum[col] = static_cast<std::uint8_t>(col_sum_now(col));
    // An uncovered balloon or grenade adds nothing to a sum, so there is nothing to redraw. A
    // bought balloon gets past this test because deal_card has already replaced its suit.
    if (board.cell_suit[row][col] == BALLOON_SUIT || board.cell_suit[row][col] == GRENADE_SUIT)
        return;
    if (old_row == 21 && board.row_sum[row] != 21)
        ungreen_row(row);
    if (old_col == 21 && board.col_sum[col] != 21)
        ungreen_col(col);
    draw_row_sum_box(row);
    if (board.row_sum[row] == 21)
        green_row(row);
    draw_col_sum_box(col);
    if (board.col_sum[col] == 21)
        green_col(col);
}

// ---- the end of a screen ----

// After screens 14, 27, 40 ...: the first deck is one screen longer than the others.
bool bonus_life_due(int score) { return score > 2 && (score - 1) % 13 == 0; }

void bonus_life_test()
{
    if (bonus_life_due(game.score))
        bonus_life();
}

static void count_lines(int& total, int& count)
{
    total = count = 0;
    for (int i = 0; i < GRID; ++i) {
        total += board.row_sum[i] + board.col_sum[i];
        count += (board.row_sum[i] == 21) + (board.col_sum[i] == 21);
    }
}

void finish_screen()
{
    int total, count;
    count_lines(total, count);
    // A shown card counts at least 1, so a total of 0 means that no card is uncovered. The screen
    // is then refused and goes on unchanged.
    if (total == 0) {
        beep(250, 150);
        pc::delay(300);
        return;
    }
    // The life is taken before the bonus life test, and game over is decided after both. With 1
    // life and score 13, the lives go to 0 and back to 1, and the game continues.
    if (count == 0)
        lose_life();
    ++game.score;
    draw_deck_row();
    bonus_life_test();
    show_credits(count);
    if (game.lives == 0) {
        draw_score_panel();  // no new screen follows to show the score with this screen in it
        game_over();
    } else
        new_screen();
}

void end_screen_by_grenade()
{
    explode_grenade();
    ++game.score;
    draw_deck_row();
    bonus_life_test();
    new_screen();
    // Tested last here too, so a bonus life due on this screen counts before the game is given up.
    if (game.lives == 0)
        game_over();
}

void game_over()
{
    colours.fill_colour = 4;
    message_box(0, 10, 0, "    GAME OVER    -PRESS ANY KEY-   ", Under::drawn_over);
    colours.fill_colour = 1;
    wait_key_or_click();
    // Set only after the key or click, so the loop cannot end the game while the message is still
    // being read.
    game.over = 1;
}

// ---- credits and lives ----

static void open_bonus_window(int fill)
{
    colours.fill_colour = static_cast<std::int16_t>(fill);
    colours.text_colour = 14;
    hide_cursor();
    // The background must be saved before the window is drawn over it; close_bonus_window puts it
    // back and resets the colours, so the two calls belong together.
    save_background(BONUS_WINDOW, BoxTable::windows);
    draw_window(BONUS_WINDOW);
    window_geometry(BONUS_WINDOW);
}

static void close_bonus_window()
{
    restore_background(BONUS_WINDOW, BoxTable::windows);
    show_cursor();
    colours.fill_colour = 1;
    colours.text_colour = 15;
}

std::string credit_text(int count)
{
    char text[64];
    // Only a count of 1 is singular: 0 gives "= 0 CREDITS!", 1 gives "= 1 CREDIT!".
    std::snprintf(text, sizeof text, "\n                    = %d CREDIT%s", count, count == 1 ? "!" : "S!");
    return text;
}

void show_credits(int count)
{
    open_bonus_window(2);
    put_picture(credit_picture(count), box.inner_x1 + 124, box.inner_y1 + 8, COPY_PUT);
    window_write(BONUS_WINDOW, credit_text(count).c_str());
    pc::delay(2000);
    for (int i = 0; i < count; ++i) {
        ++game.money;
        draw_money_panel();
        beep(740, 60);
        pc::delay(40);
    }
    pc::delay(500);
    close_bonus_window();
}

void bonus_life()
{
    if (game.lives >= MAX_LIVES)
        return;
    ++game.lives;
    open_bonus_window(0);
    put_picture(life_picture(), box.inner_x1 + 124, box.inner_y1 + 8, COPY_PUT);
    window_write(BONUS_WINDOW, "\n                      BONUS LIFE ");
    draw_lives();
    for (int i = 0; i < 13; ++i) {
        // The bonus life can come while a grenade still counts. Clearing the countdown before each
        // tick keeps it from running on during the jingle.
        stop_screen_animations();
        anim.countdown = 0;
        animation_tick();
        beep(640, 60);
        pc::delay(40);
    }
    for (int i = 0; i < 15; ++i) {
        animation_tick();
        pc::delay(100);
    }
    close_bonus_window();
}

// The back door can fill the lives while a balloon is still on sale: then the sale is refused.
void buy_life(int row, int col)
{
    if (game.lives >= MAX_LIVES) {
        beep(250, 150);
        wait_left_released();
        return;
    }
    anim.balloon.frame = 0;
    // The balloon's cell becomes an ordinary card from the deck, so it must be dealt before the
    // drawing and the scoring below, which read its suit, rank and value.
    deal_card(row, col);
    ++game.lives;
    hide_cursor();
    draw_card_face(board.cell_suit[row][col], board.cell_rank[row][col], cell_x(col), cell_y(row));
    board.cell_state[row][col] = CARD_SHOWN;
    score_lines(row, col);
    draw_money_panel();
    draw_lives();
    message_box(0, 10, 0, " YOU HAVE BOUGHT A NEW LIFE FOR 21 DOLLARS! ", Under::saved);
    for (int i = 0; i < 21; ++i) {
        --game.money;
        pc::sound(1000);
        draw_money_panel();
        pc::delay(20);
        pc::nosound();
        pc::delay(30);
    }
    pc::delay(1500);
    message_box_pop();
    show_cursor();
}

// ---- maxima ----

static void announce_win(const char* text)
{
    message_box(0, 10, 0, text, Under::drawn_over);
    game.won = 1;
    for (int n = 0; n < 5; ++n)
        play_jingle(n);
}

void check_money_maximum()
{
    // Reaching MAX_VALUE exactly is not yet a win; only the next dollar is. The money is then set
    // back to the maximum.
    if (game.money <= MAX_VALUE)
        return;
    game.money = MAX_VALUE;
    announce_win(" MAXIMUM MONEY REACHED - YOU HAVE WON! ");
}

void check_score_maximum()
{
    if (game.score <= MAX_VALUE)
        return;
    game.score = MAX_VALUE;
    announce_win(" MAXIMUM SCORE REACHED - YOU HAVE WON! ");
}

// Rounds up to decks of 13 screens: score 0 gives 0, 1 to 13 give 1, and 14 gives 2.
int deck_number(int score) { return (score + 12) / 13; }

void check_deck_maximum()
{
    if (deck_number(game.score) > MAX_DECKS)
        announce_win(" MAXIMUM DECKS REACHED - YOU HAVE WON! ");
}

}  // namespace cards21
