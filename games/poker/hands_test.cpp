// The rules of ZANTOR II: hand codes, display order, pay table, the count-up's display rule, the shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hands.h"
#include "poker_game.h"

namespace poker {

namespace {

// "A♠" style names: rank A 2..10 J Q K, suit s d h c (suits 1..4).
Card card(const std::string& name)
{
    // The suit is the last letter and the rank everything before it, so the three characters of
    // "10d" split into "10" and 'd'.
    const std::string rank = name.substr(0, name.size() - 1);
    const char suit = name.back();
    const int s = suit == 's' ? 1 : suit == 'd' ? 2 : suit == 'h' ? 3 : 4;
    int r = 0;
    if (rank == "A")
        r = 1;
    else if (rank == "J")
        r = 11;
    else if (rank == "Q")
        r = 12;
    else if (rank == "K")
        r = 13;
    else
        r = std::stoi(rank);
    return Card{static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(r)};
}

struct HandCase {
    const char* cards[5];
    int code;
};

class HandCodes : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandCodes, RowGetsItsCodeInEveryOrderOfItsCards)
{
    Card row[5];
    for (int i = 0; i < 5; ++i)
        row[i] = card(GetParam().cards[i]);
    // The code belongs to the hand, not to where its cards lie.
    std::sort(row, row + 5, [](Card a, Card b) { return a.suit * 16 + a.rank < b.suit * 16 + b.rank; });
    // next_permutation climbs through the orders and returns false when it wraps round, so the
    // loop meets every order only because the row was first sorted with the same comparison. Five
    // different cards give 120 orders. The key suit * 16 + rank tells all cards apart, as no rank
    // exceeds 13: the ten of diamonds is 2 * 16 + 10 = 42, the ace of hearts 49.
    do {
        // ASSERT stops the case at its first wrong order instead of reporting up to 120 failures
        // for one hand.
        ASSERT_EQ(hand_code(row), GetParam().code);
    } while (std::next_permutation(row, row + 5,
                                   [](Card a, Card b) { return a.suit * 16 + a.rank < b.suit * 16 + b.rank; }));
}

// clang-format off
const HandCase hand_cases[] = {
    {{"As", "2d", "3h", "4c", "5s"}, STRAIGHT},
    {{"10d", "Jd", "Qd", "Kd", "Ad"}, ROYAL_FLUSH},
    {{"Ah", "2h", "3h", "4h", "5h"}, STRAIGHT_FLUSH},
    {{"9c", "10c", "Jc", "Qc", "Kc"}, STRAIGHT_FLUSH},
    {{"Jc", "Qd", "Ks", "Ah", "2d"}, POSSIBLE_STRAIGHT},  // no wrap-around
    {{"Qc", "Kd", "As", "2h", "3d"}, HIGH_CARD},
    {{"Ac", "Ad", "7s", "4h", "2c"}, ONE_PAIR},            // aces are not a high pair
    {{"Jc", "Jd", "7s", "4h", "2c"}, JACKS_OR_BETTER},
    {{"Kc", "Kd", "7s", "4h", "2c"}, JACKS_OR_BETTER},
    {{"10c", "10d", "7s", "4h", "2c"}, ONE_PAIR},
    {{"Jc", "Jd", "7s", "7h", "2c"}, TWO_PAIR},
    {{"Kc", "Kd", "Ks", "7h", "7c"}, FULL_HOUSE},
    {{"Kc", "Kd", "Ks", "7h", "2c"}, THREE_OF_A_KIND},
    {{"9c", "9d", "9s", "9h", "2c"}, FOUR_OF_A_KIND},
    {{"2s", "7s", "9s", "Js", "4h"}, POSSIBLE_FLUSH},
    {{"5s", "6s", "7s", "8s", "2h"}, POSSIBLE_STRAIGHT},  // the four-straight wins over the four-flush
    {{"2s", "7s", "9s", "Js", "Ks"}, FLUSH},
    {{"2s", "2d", "9s", "Js", "Ks"}, ONE_PAIR},           // four spades and a pair: the pair
    {{"Ac", "Kd", "Qs", "Jh", "10c"}, STRAIGHT},          // ace high
    {{"Ac", "Kd", "Qs", "Jh", "3c"}, POSSIBLE_STRAIGHT},  // four of ten to ace
    {{"2c", "3d", "4s", "5h", "7c"}, POSSIBLE_STRAIGHT},
    {{"9c", "10d", "Js", "Qh", "Kc"}, STRAIGHT},
    {{"2c", "4d", "6s", "8h", "10c"}, HIGH_CARD},
    {{"Kc", "As", "2h", "3d", "4c"}, POSSIBLE_STRAIGHT},  // ace low run of four, not K-A-2-3-4
    {{"5c", "5d", "6s", "7h", "8c"}, ONE_PAIR},           // a pair stops the run
    {{"Qh", "Qd", "Qs", "Qc", "Kh"}, FOUR_OF_A_KIND},
};
// clang-format on

// The five cards as the table writes them: As_2d_3h_4c_5s.
std::string cards_name(const char* const (&cards)[5])
{
    std::string name = cards[0];
    for (int i = 1; i < 5; ++i)
        name += std::string("_") + cards[i];
    return name;
}

// The cards become the test's name, joined by underscores because GoogleTest allows only letters,
// digits and underscores there. Names must not repeat, so the same five cards in the same order
// may stand in the table only once.
INSTANTIATE_TEST_SUITE_P(Table, HandCodes, ::testing::ValuesIn(hand_cases),
                         [](const auto& info) { return cards_name(info.param.cards); });

struct OrderCase {
    const char* cards[5];
    const char* shown[5];
};
class DisplayOrder : public ::testing::TestWithParam<OrderCase> {};

// Ranks fall from left to right with the ace above the king, and equal ranks go by suit number,
// spades first. The ace leads even in the run from ace to five.
TEST_P(DisplayOrder, BigRowIsShownHighestFirstLowerSuitFirst)
{
    Card row[5];
    for (int i = 0; i < 5; ++i)
        row[i] = card(GetParam().cards[i]);
    display_order(row);
    for (int i = 0; i < 5; ++i) {
        // The wanted card goes through card() too, so an ace is expected with rank 1: it is
        // ordered as high, but its stored rank must stay as it was.
        const Card want = card(GetParam().shown[i]);
        EXPECT_EQ(row[i].suit, want.suit) << i;
        EXPECT_EQ(row[i].rank, want.rank) << i;
    }
}

// clang-format off
const OrderCase order_cases[] = {
    {{"Kc", "7d", "Ks", "7h", "Kd"}, {"Ks", "Kd", "Kc", "7d", "7h"}},
    {{"10d", "Jd", "Qd", "Kd", "Ad"}, {"Ad", "Kd", "Qd", "Jd", "10d"}},
    {{"2h", "3h", "Ah", "4h", "5h"}, {"Ah", "5h", "4h", "3h", "2h"}},
    {{"Ac", "Ah", "Ad", "As", "2c"}, {"As", "Ad", "Ah", "Ac", "2c"}},  // the ace of spades to column 0
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, DisplayOrder, ::testing::ValuesIn(order_cases),
                         [](const auto& info) { return cards_name(info.param.cards); });

// One line of the pay table. From ONE_PAIR to THREE_OF_A_KIND the amount is a fixed 10 to 50
// whatever the bet. From FULL_HOUSE up it is the bet times 1 to 5, so four of a kind at 9999 pays
// 3 * 9999 = 29997, and a bet of 0 pays nothing yet keeps its label and tune.
struct PayCase {
    int code;
    int bet;
    std::uint32_t amount;
    const char* label;
    int tune;
};
class PayTable : public ::testing::TestWithParam<PayCase> {};

TEST_P(PayTable, PaysTheAmountWithItsLabelAndTune)
{
    const PayCase& c = GetParam();
    EXPECT_EQ(payout(c.code, c.bet), c.amount);
    // The amount in the label is not padded, while the hand's name is filled with spaces to 17
    // characters, so the label's length varies with the amount.
    EXPECT_EQ(payout_label(c.code, c.bet), c.label);
    EXPECT_EQ(payout_tune(c.code), c.tune);
}

// clang-format off
const PayCase pay_cases[] = {
    {HIGH_CARD, 100, 0, "", 0},
    {POSSIBLE_FLUSH, 9999, 0, "", 0},
    {POSSIBLE_STRAIGHT, 100, 0, "", 0},
    {ONE_PAIR, 0, 10, " $10  1 PAIR           ", 9},
    {JACKS_OR_BETTER, 9999, 20, " $20  JACKS OR BETTER  ", 9},
    {TWO_PAIR, 100, 30, " $30  2 PAIR           ", 9},
    {FLUSH, 0, 40, " $40  FLUSH            ", 9},
    {THREE_OF_A_KIND, 100, 50, " $50  THREE OF A KIND  ", 9},
    {FULL_HOUSE, 0, 0, " $0  FULL HOUSE       ", 2},
    {FULL_HOUSE, 100, 100, " $100  FULL HOUSE       ", 2},
    {STRAIGHT, 100, 200, " $200  STRAIGHT         ", 1},
    {FOUR_OF_A_KIND, 9999, 29997, " $29997  FOUR OF A KIND   ", 6},
    {STRAIGHT_FLUSH, 9999, 39996, " $39996  STRAIGHT FLUSH   ", 8},
    {ROYAL_FLUSH, 9999, 49995, " $49995  ROYAL FLUSH      ", 4},
    {ROYAL_FLUSH, 0, 0, " $0  ROYAL FLUSH      ", 4},
    {ROYAL_FLUSH, 100, 500, " $500  ROYAL FLUSH      ", 4},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, PayTable, ::testing::ValuesIn(pay_cases), [](const auto& info) {
    // Code and bet together name the case: the royal flush can be listed at three bets, but not
    // twice at the same one.
    return "hand_" + std::to_string(info.param.code) + "_bet_" + std::to_string(info.param.bet);
});

TEST(HintLabels, NineteenCharactersInTheirColours)
{
    // Indexed by hand code, so the entries must follow HandCode's order, one for each code.
    // HIGH_CARD's hint reads POSSIBLE PAIR.
    const char* const hands_with_hints[] = {" POSSIBLE PAIR     ", " POSSIBLE FLUSH    ", " POSSIBLE STRAIGHT ",
                                            " ONE PAIR          ", " JACKS OR BETTER   ", " TWO PAIR          ",
                                            " FLUSH             ", " THREE OF A KIND   ", " FULL HOUSE        ",
                                            " STRAIGHT          ", " FOUR OF A KIND    ", " STRAIGHT FLUSH    ",
                                            " ROYAL FLUSH       "};
    // The last change of colour falls at code 8, FULL_HOUSE, which is also BIG_HAND_THRESHOLD.
    const int fills[HAND_CODES] = {12, 12, 12, 14, 14, 14, 14, 14, 10, 10, 10, 10, 10};
    for (int code = 0; code < HAND_CODES; ++code) {
        // Both sides are C strings, so EXPECT_EQ would compare their addresses and not their
        // letters.
        EXPECT_STREQ(hint_label(code), hands_with_hints[code]);
        EXPECT_EQ(std::string(hint_label(code)).size(), 19u);
        EXPECT_EQ(hint_fill(code), fills[code]) << code;
    }
}

}  // namespace

}  // namespace poker
