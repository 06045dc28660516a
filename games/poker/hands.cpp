// The deck and its shuffle, the evaluation of a row into its hand code, the display order of a
// big hand, and the settlement that pays every row by the pay table.
#include "hands.h"

#include <cstdio>

#include "board.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "poker_game.h"
#include "screen.h"
#include "shell.h"
#include "tune_player.h"

namespace poker {

// Takes a deal from the shuffle to the payout. shuffle_deck fills the deck and clears the board,
// deal_card turns the next deck value into a cell's suit and rank, and evaluate_row judges a row
// and keeps its code in hands.row_hand. settle_hands pays from those stored codes and does not
// look at the cards again, so a row must be evaluated after its last card change. Cells live in
// board, money and bet in game.account.
Hands hands;

namespace {

// A row pays either a fixed sum or a multiple of the bet, and the unused one of the two stays 0
// because payout adds both. Labels of bet rows hold a %d for the sum; fixed labels are complete.
struct PayRow {
    std::uint32_t fixed;  // dollars, or 0 where the bet decides
    int bet_times;
    const char* label;
    int tune;
};

// clang-format off
const char* const hint_labels[HAND_CODES] = {
    " POSSIBLE PAIR     ", " POSSIBLE FLUSH    ", " POSSIBLE STRAIGHT ", " ONE PAIR          ",
    " JACKS OR BETTER   ", " TWO PAIR          ", " FLUSH             ", " THREE OF A KIND   ",
    " FULL HOUSE        ", " STRAIGHT          ", " FOUR OF A KIND    ", " STRAIGHT FLUSH    ",
    " ROYAL FLUSH       ",
};
// clang-format on

// clang-format off
const PayRow pay_table[HAND_CODES] = {
    {0, 0, nullptr, 0},
    {0, 0, nullptr, 0},
    {0, 0, nullptr, 0},
    {10, 0, " $10  1 PAIR           ", 9},
    {20, 0, " $20  JACKS OR BETTER  ", 9},
    {30, 0, " $30  2 PAIR           ", 9},
    {40, 0, " $40  FLUSH            ", 9},
    {50, 0, " $50  THREE OF A KIND  ", 9},
    {0, 1, " $%d  FULL HOUSE       ", 2},
    {0, 2, " $%d  STRAIGHT         ", 1},
    {0, 3, " $%d  FOUR OF A KIND   ", 6},
    {0, 4, " $%d  STRAIGHT FLUSH   ", 8},
    {0, 5, " $%d  ROYAL FLUSH      ", 4},
};
// clang-format on

// What a row holds, counted once: ranks, suits, multiples, runs.
struct RowCounts {
    // Indexed by rank 1 to 13 with the ace at 1; index 0 only pads.
    int rank[14] = {};
    bool flush = false, four_flush = false;
    bool straight = false, ace_high = false, four_straight = false;
    int pairs = 0, triples = 0, quads = 0;
    bool high_pair = false;
};

void count_suits(const Card row[5], RowCounts& n)
{
    for (int suit = 1; suit <= 4; ++suit) {
        int same = 0;
        for (int i = 0; i < 5; ++i)
            same += row[i].suit == suit;
        // Five of a suit returns at once, so a full flush never also sets four_flush.
        if (same == 5) {
            n.flush = true;
            return;
        }
        if (same == 4)
            n.four_flush = true;
    }
}

// Runs count only without multiples: ten to ace first, then ace-to-five up to nine-to-king.
void count_runs(RowCounts& n)
{
    // Adding the counts finds distinct ranks only because hand_code skips this function when a
    // rank repeats: 10, 10, J, Q, K would also add up to 5.
    const int high = n.rank[1] + n.rank[10] + n.rank[11] + n.rank[12] + n.rank[13];
    if (high == 5)
        n.ace_high = true;
    else if (high == 4)
        n.four_straight = true;
    // Each window is five ranks wide, and four present ranks count even with a gap: 2, 3, 5, 6, K
    // fills four places of 2 to 6.
    for (int low = 1; low <= 9; ++low) {
        int present = 0;
        for (int r = low; r < low + 5; ++r)
            present += n.rank[r] > 0;
        if (present == 5) {
            n.straight = true;
            // An earlier window may have set this: for 2 to 6, the window starting at the ace
            // already holds four.
            n.four_straight = false;
            return;
        }
        if (present == 4)
            n.four_straight = true;
    }
}

void count_multiples(RowCounts& n)
{
    for (int r = 1; r <= 13; ++r) {
        // The tests are for exact counts, so a triple is not also a pair, and a full house shows
        // as one triple plus one pair.
        if (n.rank[r] == 2) {
            ++n.pairs;
            n.high_pair = n.high_pair || r >= 11;
        }
        n.triples += n.rank[r] == 3;
        n.quads += n.rank[r] == 4;
    }
}

}  // namespace

// Each later rule that holds overrides the earlier ones, so the order is the ranking.
int hand_code(const Card row[5])
{
    RowCounts n;
    for (int i = 0; i < 5; ++i)
        ++n.rank[row[i].rank];
    count_suits(row, n);
    bool multiples = false;
    for (int r = 1; r <= 13; ++r)
        multiples = multiples || n.rank[r] >= 2;
    if (!multiples)
        count_runs(n);
    count_multiples(n);
    // Ten to ace in one suit becomes FLUSH, then STRAIGHT, then ROYAL_FLUSH. Its four_straight is
    // set too, by the nine-to-king window, but is overridden in the same way.
    int code = HIGH_CARD;
    if (n.four_flush)
        code = POSSIBLE_FLUSH;
    if (n.four_straight)
        code = POSSIBLE_STRAIGHT;
    if (n.pairs == 1)
        code = ONE_PAIR;
    if (n.high_pair)
        code = JACKS_OR_BETTER;
    if (n.pairs == 2)
        code = TWO_PAIR;
    if (n.flush)
        code = FLUSH;
    if (n.triples == 1)
        code = THREE_OF_A_KIND;
    if (n.triples == 1 && n.pairs == 1)
        code = FULL_HOUSE;
    if (n.straight || n.ace_high)
        code = STRAIGHT;
    if (n.quads == 1)
        code = FOUR_OF_A_KIND;
    if (n.straight && n.flush)
        code = STRAIGHT_FLUSH;
    if (n.ace_high && n.flush)
        code = ROYAL_FLUSH;
    return code;
}

// The ace is the highest card; among equal ranks the lower suit number comes first.
static int display_key(const Card& c) { return c.rank == 1 ? 52 - (c.suit - 1) : 4 * (c.rank - 1) - (c.suit - 1); }

void display_order(Card row[5])
{
    int key[5];
    Card sorted[5];
    for (int i = 0; i < 5; ++i)
        key[i] = display_key(row[i]);
    // Picks the largest key five times. Real keys run from 1 (rank 2, suit 4) to 52 (ace, suit 1),
    // so 0 marks a card as taken and any card still left beats it.
    for (int k = 0; k < 5; ++k) {
        int best = 0;
        for (int i = 1; i < 5; ++i)
            if (key[i] > key[best])
                best = i;
        sorted[k] = row[best];
        key[best] = 0;
    }
    for (int i = 0; i < 5; ++i)
        row[i] = sorted[i];
}

std::uint32_t payout(int code, int bet)
{
    const PayRow& p = pay_table[code];
    // A pair gives 10 + 0 whatever the bet; a royal flush at bet 9999 gives 0 + 5 * 9999 = 49995.
    return p.fixed + static_cast<std::uint32_t>(p.bet_times) * static_cast<std::uint32_t>(bet);
}

std::string payout_label(int code, int bet)
{
    const PayRow& p = pay_table[code];
    // Codes that pay nothing have a null label, which must not reach std::string or snprintf.
    if (!p.label)
        return std::string();
    if (p.bet_times == 0)
        return p.label;
    char text[40];
    std::snprintf(text, sizeof text, p.label, static_cast<int>(payout(code, bet)));
    return text;
}

const char* hint_label(int code) { return hint_labels[code]; }
int hint_fill(int code) { return code <= POSSIBLE_STRAIGHT ? 12 : code <= THREE_OF_A_KIND ? 14 : 10; }
int payout_tune(int code) { return pay_table[code].tune; }

// Reseeded from the clock at every deal, so two shuffles within one second give the same deck.
void shuffle_deck()
{
    pc::srand(pc::time(nullptr));
    for (int r = 0; r < ROWS; ++r) {
        hands.row_hand[r] = 0;
        for (int c = 0; c < COLUMNS; ++c)
            board.cell_suit[r][c] = board.cell_rank[r][c] = 0;
    }
    // The old deck must go first: with all 52 values still there, every draw below would count as
    // present and the loop would never end.
    for (std::uint8_t& d : hands.deck)
        d = 0;
    int count = 0;
    // Draws again until the value is new, so the deck ends up with each of 1 to 52 once.
    while (count < 52) {
        const int v = pc::rand() % 52 + 1;
        bool present = false;
        for (std::uint8_t d : hands.deck)
            present = present || d == v;
        if (!present)
            hands.deck[count++] = static_cast<std::uint8_t>(v);
    }
    hands.deck_next = 0;
}

void deal_card(int row, int column)
{
    // There is no check for the end of the deck, so callers may deal at most 52 cards per shuffle.
    const int v = hands.deck[hands.deck_next++];
    // Thirteen values to a suit: 13 gives suit 1, rank 13, and 14 gives suit 2, rank 1.
    const int suit = (v + 12) / 13;
    board.cell_suit[row][column] = static_cast<std::uint8_t>(suit);
    board.cell_rank[row][column] = static_cast<std::uint8_t>(v - 13 * (suit - 1));
}

static void row_cards(int row, Card cards[5])
{
    for (int c = 0; c < COLUMNS; ++c)
        cards[c] = Card{board.cell_suit[row][c], board.cell_rank[row][c]};
}

static void frame_row(int row, int colour, bool with_beeps)
{
    hide_cursor();
    for (int c = 0; c < COLUMNS; ++c) {
        draw_cell_frame(row, c, colour);
        if (with_beeps) {
            beep(240, 40);
            pc::delay(40);
        }
    }
    show_cursor();
}

static void show_hint(int row, int code)
{
    // message_box takes its colours from this shared state, so they are put back to 15 on 1
    // afterwards for the next user.
    colours.text_colour = 0;
    colours.fill_colour = static_cast<std::int16_t>(hint_fill(code));
    message_box(34, 4 * row + 2, 19, hint_label(code), Under::drawn_over);
    colours.text_colour = 15;
    colours.fill_colour = 1;
}

void evaluate_row(int row)
{
    Card cards[5];
    row_cards(row, cards);
    const int code = hand_code(cards);
    // Compares with the row's previous code, so it must come before the new one is stored. A row
    // that has lost its big hand gets the plain frame back, cell by cell with beeps.
    if (hands.row_hand[row] >= BIG_HAND_THRESHOLD && code < BIG_HAND_THRESHOLD) {
        play_jingle(2);
        frame_row(row, 7, true);
    }
    if (code >= BIG_HAND_THRESHOLD) {
        // Sorting moves cards between columns, so a column number noted before this call may now
        // name another card. The code stays valid, since hand_code ignores order.
        sort_row_for_display(row);
        frame_row(row, 2, false);
    }
    hands.row_hand[row] = static_cast<std::uint8_t>(code);
    show_hint(row, code);
    if (code >= BIG_HAND_THRESHOLD)
        start_tune(5);
}

void sort_row_for_display(int row)
{
    Card cards[5];
    row_cards(row, cards);
    display_order(cards);
    for (int c = 0; c < COLUMNS; ++c) {
        board.cell_suit[row][c] = cards[c].suit;
        board.cell_rank[row][c] = cards[c].rank;
        // The frame is left alone here; evaluate_row colours it afterwards. Redrawing the ace of
        // spades also moves its sparkle to the new cell.
        draw_cell(row, c, true);
    }
}

static void step_dancers_on_tick()
{
    const std::uint16_t tick = static_cast<std::uint16_t>(pc::bios_ticks());
    // At most one step per timer tick, however often the fast count calls this; missed ticks are
    // not made up.
    if (tick == hands.last_tick)
        return;
    hands.last_tick = tick;
    step_dancers(board.dancers);
}

void count_into_money(std::uint32_t amount, bool big)
{
    for (std::uint32_t k = 0; k < amount; ++k) {
        ++game.account.money;
        // The second argument is what is still to be counted, this dollar included, so it falls
        // from amount to 1. Most of the work is saved by the steps that draw nothing, which also
        // skip the dancers.
        const CountUpStep show = count_up_step(game.account.money, amount - k);
        if (show == CountUpStep::nothing)
            continue;
        if (show == CountUpStep::figures)
            draw_money_digits();
        if (big)
            step_dancers_on_tick();
    }
}

static void pay_row(int row)
{
    const int code = hands.row_hand[row];
    const bool big = code >= BIG_HAND_THRESHOLD;
    const std::string label = payout_label(code, game.account.bet);
    colours.text_colour = 0;
    colours.fill_colour = big ? 10 : 14;
    // The box is saved under and popped last; the win box opens after it and closes before it, so
    // the backgrounds come back in reverse order.
    message_box(31, 4 * row + 2, 27, label.c_str(), Under::saved);
    colours.text_colour = 15;
    colours.fill_colour = 1;
    hide_cursor();
    if (big)
        open_win_box(row);
    start_tune(payout_tune(code));
    count_into_money(payout(code, game.account.bet), big);
    // The count takes no program time, so the tune is usually still playing here. Each 50 ms poll
    // moves the dancers one step, without the tick check used during the count.
    while (tune_busy.load()) {
        pc::delay(50);
        if (big)
            step_dancers(board.dancers);
    }
    if (big)
        close_win_box();
    pc::delay(500);
    message_box_pop();
    show_cursor();
}

void settle_hands()
{
    int sum = 0;
    for (int r = 0; r < ROWS; ++r)
        sum += hands.row_hand[r];
    if (sum == 0)
        return;
    hands.last_tick = 0;
    // Rows below ONE_PAIR have no sum or label and are passed over. The codes are not cleared here
    // but by the next shuffle, so a second call before it would pay the same rows again.
    for (int r = 0; r < ROWS; ++r)
        if (hands.row_hand[r] >= ONE_PAIR)
            pay_row(r);
}

}  // namespace poker
