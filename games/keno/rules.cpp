// The number hunt's rules: rounds, hidden numbers, marks and picks, the uncovering, payoff and money.
#include <cstdint>
#include <cstring>

#include "graphics.h"
#include "keno.h"
#include "keno_game.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "screen.h"
#include "shell.h"
#include "tune_player.h"

namespace keno {

// The rules keep the round's state here instead of passing it along. Everything starts at zero, so
// bet and money are unset until reset_game() gives them 100 and 5000.
KenoGame keno = {};

static constexpr int HINT_ROUNDS_SHOWN = 3;

// A red box for a moment, then what lay under it comes back.
static void red_hint(int col, int row, int width, const char* text)
{
    colours.fill_colour = 4;
    message_box(col, row, width, text, Under::saved);
    pc::delay(2000);
    message_box_pop();
    // The fill colour is shared drawing state, so it goes back to 1 here; left at 4, boxes that
    // don't set their own would also come out red.
    colours.fill_colour = 1;
}

// Pauses of the uncovering keep the dancers moving.
static void wait_ticking(int times, unsigned ms)
{
    for (int i = 0; i < times; ++i) {
        pc::delay(ms);
        animation_tick();
    }
}

void reset_game()
{
    const std::int16_t hint_rounds = keno.hint_rounds;
    const SignSlot done_sign = keno.done_sign;  // a background still held is freed at the next showing
    // Assigning a new KenoGame wipes the whole state, so what must outlive a game is copied out
    // first. Keeping hint_rounds means a second game doesn't start the hints over.
    keno = KenoGame{};
    keno.hint_rounds = hint_rounds;
    keno.done_sign = done_sign;
    keno.done_sign.x = 380;
    keno.done_sign.y = 50;
    keno.account.bet = 100;
    keno.account.money = 5000;
    step_eyes(EyeStep::close);
}

void place_hidden_numbers()
{
    std::memset(keno.hidden, 0, sizeof keno.hidden);
    std::memset(keno.picked, 0, sizeof keno.picked);
    keno.picked_count = keno.hits = 0;
    keno.payoff = 0;
    // The seed is the clock in whole seconds, so two placements within one second hide the numbers
    // alike. The marks are not cleared here and carry over to the next round.
    pc::srand(pc::time(nullptr));
    bool used[NUMBERS + 1] = {};
    for (int i = 0; i < NUMBERS;) {
        const int r = pc::rand() % NUMBERS + 1;
        // A number already used is drawn again without advancing i, so hidden ends as a
        // permutation of 1 to 80. The extra element of used lets r index it directly.
        if (used[r])
            continue;
        used[r] = true;
        keno.hidden[i++] = static_cast<std::uint8_t>(r);
    }
}

static void game_over()
{
    keno.game_ended = 1;
    keno.account.bet = 0;
    draw_bet();
    colours.fill_colour = 4;
    colours.text_colour = 15;
    message_box(0, 10, 0, " GAME OVER ", Under::drawn_over);
    colours.fill_colour = 1;
    start_tune(1);
    pc::delay(1000);
    wait_key_or_click();
}

void start_round()
{
    // The check comes between rounds: a bet that takes the last money still gets its round, and
    // the game ends here if that round paid nothing.
    if (keno.account.money == 0) {
        game_over();
        return;
    }
    keno.account.bet_window_opens = 0;
    keno.dancers_running = 0;
    place_hidden_numbers();
    show_round_screen();
    const std::int16_t rounds_before = keno.hint_rounds;
    // Only "below 3" is ever asked of the count, so it stops short of wrapping in a very long run.
    if (keno.hint_rounds < INT16_MAX)
        ++keno.hint_rounds;
    if (rounds_before < HINT_ROUNDS_SHOWN)
        red_hint(1, 5, 44, " MARK 1 --> 20 NUMBERS, THEN PRESS [ DONE ] ");
}

// A twenty-first mark is refused: the payoff's steps hold for 1 to 20 marks, as the game says.
MarkResult toggle_mark(int n)
{
    std::uint8_t& mark = keno.marked[n - 1];
    // Only adding is refused at twenty; taking a mark away must still work, or the player could
    // not change a full board.
    if (!mark && keno.marked_count >= MOST_MARKS) {
        beep(200, 50);
        return MarkResult::refused;
    }
    mark = mark ? 0 : 1;
    keno.marked_count = static_cast<std::int16_t>(keno.marked_count + (mark ? 1 : -1));
    const int cell = n - 1;
    draw_board_cell(Board::upper, cell / BOARD_COLS, cell % BOARD_COLS, mark ? 2 : 1);
    draw_spots();
    return mark && keno.marked_count == MOST_MARKS ? MarkResult::twentieth : MarkResult::toggled;
}

// The bet still to pay is cut down to the money, never refused.
static void pay_bet()
{
    // With a bet of 100 and 60 in cash the bet becomes 60 and the money 0. Without the cut the
    // unsigned subtraction below would wrap to a huge sum.
    if (static_cast<std::uint32_t>(keno.account.bet) > keno.account.money) {
        keno.account.bet = static_cast<std::int16_t>(keno.account.money);
        draw_bet();
    }
    keno.account.money -= static_cast<std::uint32_t>(keno.account.bet);
    hide_cursor();
    draw_money();
    show_cursor();
}

bool finish_marking()
{
    if (keno.marked_count < 1) {
        beep(200, 50);
        red_hint(0, 5, 0, " YOU HAVENT PICKED AT LEAST 1 NUMBER YET ");
        return false;
    }
    hide_cursor();
    remove_done_sign();
    putpixel(388, 58, 2);
    show_cursor();
    // A bet chosen in the bet window has been charged there already. Clearing the flag afterwards
    // lets the next round's bet be charged here again.
    if (keno.account.bet_taken == 0)
        pay_bet();
    keno.account.bet_taken = 0;
    cover_grid();
    draw_reference_board();
    if (keno.hint_rounds < HINT_ROUNDS_SHOWN)
        red_hint(5, 5, 17, " PICK 20 NUMBERS ");
    keno.marking_round = 0;
    keno.hits = 0;
    the_program().game.draw_buttons();
    step_eyes(EyeStep::open);
    return true;
}

void pick_spot(int row, int col)
{
    const int spot = row * BOARD_COLS + col;
    if (keno.picked[spot])
        return;
    beep(436, 40);
    draw_picked_spot(row, col);
    keno.picked[spot] = 1;
    ++keno.picked_count;
    draw_picks();
    // The twentieth pick runs the uncovering, the payment and the start of the next round before
    // this call returns, so a caller must not expect the old round's state afterwards.
    if (keno.picked_count == MOST_MARKS) {
        step_eyes(EyeStep::close);
        reveal_spots();
    }
}

static void uncover_spot(int spot)
{
    const int n = keno.hidden[spot];
    const int row = spot / BOARD_COLS, col = spot % BOARD_COLS;
    if (keno.marked[n - 1]) {
        if (++keno.hits == 1)
            open_dancers_box();
        draw_uncovered_spot(row, col, 2);
        for (int i = 0; i < 5; ++i) {
            pc::delay(40);
            animation_tick();
            beep(536, 40);
            animation_tick();
        }
        wait_ticking(60, 10);
    } else {
        draw_uncovered_spot(row, col, 0);
        for (int i = 0; i < 2; ++i) {
            beep(360, 60);
            animation_tick();
        }
    }
    // Raised after the hit is counted and before the payoff is worked out, so the share of hits
    // covers the spots uncovered so far, this one included.
    ++keno.picked_count;
    compute_payoff();
}

void reveal_spots()
{
    // From here picked_count counts uncovered spots, climbing from 0 to 20 again, while the picked
    // array still tells which spots were chosen.
    keno.picked_count = 0;
    for (int spot = 0; spot < NUMBERS; ++spot)
        if (keno.picked[spot])
            uncover_spot(spot);
    wait_ticking(150, 10);
    count_payoff_into_cash();
    wait_ticking(150, 10);
    keno.marking_round = 1;
    start_round();
    wait_left_released();
}

std::uint32_t payoff_of(int marked_count, int hits, int picked_count, int bet)
{
    // Each division drops its remainder, so the order matters. For 5 marked, 2 hits of 20 and a
    // bet of 100: share 62, hit rate 100, multiplier 10000 / 62 = 161, payoff 161; with the exact
    // share of 62.5 it would be 160.
    const std::uint16_t marked_share = static_cast<std::uint16_t>(marked_count * 1000 / 80);
    const std::uint16_t hit_rate =
        hits != 0 && picked_count != 0 ? static_cast<std::uint16_t>(hits * 1000 / picked_count) : 0;
    const std::uint32_t multiplier = hit_rate != 0 && marked_share != 0 ? hit_rate * 100u / marked_share : 0;
    return multiplier != 0 ? static_cast<std::uint32_t>(bet) * multiplier / 100u : 0;
}

void compute_payoff()
{
    // Worked out afresh for each spot, so it can fall: with 1 marked and a bet of 100, a hit on
    // the first spot shows 8333 and a miss on the second brings it to 4166.
    keno.payoff = payoff_of(keno.marked_count, keno.hits, keno.picked_count, keno.account.bet);
    hide_cursor();
    if (keno.payoff != 0)
        draw_payoff();
    draw_spots();
    if (keno.hits != 0)
        draw_hits();
    if (keno.picked_count != 0)
        draw_picks();
    show_cursor();
}

void count_payoff_into_cash()
{
    const std::uint32_t total = keno.payoff;
    hide_cursor();
    for (std::uint32_t i = 0; i < total; ++i) {
        ++keno.account.money;
        // Every dollar is added, but count_up_step() decides from the new sum and the dollars
        // left, this one included, whether the figures are redrawn and the dancers move.
        switch (count_up_step(keno.account.money, total - i)) {
        case CountUpStep::step_only: animation_tick(); break;
        case CountUpStep::nothing: break;
        case CountUpStep::figures:
            draw_money_digits();
            animation_tick();
            break;
        }
    }
    show_cursor();
}

}  // namespace keno
