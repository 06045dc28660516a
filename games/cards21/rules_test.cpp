// The 21 game's rules: the blackjack sum, the deal, the bonus-life and deck arithmetic, the credit line.
#include <algorithm>
#include <set>

#include "cards21_test_machine.h"

namespace cards21 {

// ---- the sum rule ----

struct SumCase {
    const char* name;
    // An ace is stored as 1, and raising it to 11 is left to line_sum. Shorter hands are filled up
    // with zeros, which add nothing.
    std::uint8_t values[GRID];
    // Runs parallel to values. State 1 makes a card count and 0 leaves it out: 10, 10, 5, 9, 2
    // with states 1, 0, 1, 0, 0 gives 10 + 5 = 15.
    std::uint8_t states[GRID];
    int sum;
};

class SumRule : public ::testing::TestWithParam<SumCase> {};

TEST_P(SumRule, CountsUncoveredCardsAsInBlackjack)
{
    const SumCase& c = GetParam();
    EXPECT_EQ(line_sum(c.values, c.states), c.sum);
}

// At most one ace is worth 11, and only if the total stays within 21: five aces give 11 + 4 = 15,
// while 1, 5, 7, 1 stays at 14 because 24 would be over. A bust hand keeps its real total, such as
// 25 or 50, and is not cut down to a limit.
INSTANTIATE_TEST_SUITE_P(
    Cards21, SumRule,
    ::testing::Values(SumCase{"ace_king", {1, 10, 0, 0, 0}, {1, 1, 0, 0, 0}, 21},
                      SumCase{"ace_ace_nine", {1, 1, 9, 0, 0}, {1, 1, 1, 0, 0}, 21},
                      SumCase{"ace_5_7_ace", {1, 5, 7, 1, 0}, {1, 1, 1, 1, 0}, 14},
                      SumCase{"five_aces", {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 15},
                      SumCase{"ace_king_ten_keeps_21", {1, 10, 10, 0, 0}, {1, 1, 1, 0, 0}, 21},
                      // A soft 21 and one more ace: both aces must drop to 1, not only one.
                      SumCase{"soft_21_then_ace", {1, 10, 1, 0, 0}, {1, 1, 1, 0, 0}, 12},
                      SumCase{"over_without_ace", {10, 10, 5, 0, 0}, {1, 1, 1, 0, 0}, 25},
                      SumCase{"sevens", {7, 7, 7, 0, 0}, {1, 1, 1, 0, 0}, 21},
                      SumCase{"covered_cards_do_not_count", {10, 10, 5, 9, 2}, {1, 0, 1, 0, 0}, 15},
                      SumCase{"balloon_and_grenade_never_count", {0, 0, 4, 0, 0}, {3, 2, 1, 0, 0}, 4},
                      SumCase{"nothing_uncovered", {10, 10, 10, 10, 10}, {0, 0, 0, 0, 0}, 0},
                      SumCase{"five_cards_bust", {10, 10, 10, 10, 10}, {1, 1, 1, 1, 1}, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the deal ----

struct DealCase {
    std::int16_t money, lives;
    bool balloon_allowed;
};

// Cards21Machine is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class Deal : public Cards21Machine, public ::testing::WithParamInterface<DealCase> {};

// Over many seconds of the clock: every deal is a permutation dealt in deck order around at most
// one balloon and one grenade, and balloons come only when a life can be bought and held.
TEST_P(Deal, IsAPermutationWithAtMostOneBalloonAndOneGrenade)
{
    const DealCase& c = GetParam();
    int screens_with_balloon = 0, screens_with_grenade = 0;
    // Each pass ends by moving the clock on 1000 ms, so the next deal gets a new seed.
    for (int second = 0; second < 400; ++second) {
        // Set again on each pass, so that every deal is judged under the case's own money and
        // lives.
        game.money = c.money;
        game.lives = c.lives;
        deal_screen();
        // 52 distinct values with lowest 1 and highest 52 can only be the numbers 1 to 52, each
        // once.
        std::set<int> deck(board.deck, board.deck + 52);
        ASSERT_EQ(deck.size(), 52u);
        ASSERT_EQ(*deck.begin(), 1);
        ASSERT_EQ(*deck.rbegin(), 52);
        int balloons = 0, grenades = 0, dealt = 0;
        for (int row = 0; row < GRID; ++row)
            for (int col = 0; col < GRID; ++col) {
                const int suit = board.cell_suit[row][col];
                // A balloon or grenade takes a cell but no card, so dealt stays where it is and
                // the next card cell still matches the next deck entry.
                if (suit == BALLOON_SUIT || suit == GRENADE_SUIT) {
                    (suit == BALLOON_SUIT ? balloons : grenades) += 1;
                    EXPECT_EQ(board.cell_rank[row][col], 0);
                    continue;
                }
                const int code = board.deck[dealt++];
                // Codes run through the suits in blocks of 13, both suit and rank counting from 1.
                // Code 39 gives suit 51 / 13 = 3 and rank 39 - 26 = 13; code 40 gives suit 52 / 13
                // = 4 and rank 1.
                EXPECT_EQ(suit, (code + 12) / 13);
                EXPECT_EQ(board.cell_rank[row][col], code - 13 * (suit - 1));
            }
        ASSERT_LE(balloons, 1);
        ASSERT_LE(grenades, 1);
        EXPECT_EQ(board.deal_pos, dealt);
        // The assertions above hold each count to 0 or 1, so these sums count screens.
        screens_with_balloon += balloons;
        screens_with_grenade += grenades;
        pc::delay(1000);
    }
    EXPECT_GT(screens_with_grenade, 0);
    if (c.balloon_allowed)
        EXPECT_GT(screens_with_balloon, 0);
    else
        EXPECT_EQ(screens_with_balloon, 0);
}

// Both limits are tested from each side: 20 against 21 in money, and 12 against 13 in lives.
INSTANTIATE_TEST_SUITE_P(Cards21, Deal,
                         ::testing::Values(DealCase{0, 3, false}, DealCase{20, 3, false}, DealCase{21, 3, true},
                                           DealCase{500, 12, true}, DealCase{500, 13, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // negative value would not work here.
                             return "money_" + std::to_string(info.param.money) + "_lives_" +
                                 std::to_string(info.param.lives);
                         });

// The deal is seeded by the clock's second: the same second, the same screen.
TEST_F(Cards21Machine, SameSecondDealsTheSameScreen)
{
    deal_screen();
    const ScreenState first = board;
    deal_screen();
    // The whole state is compared, so anything left over from the previous deal would show up as
    // well.
    EXPECT_EQ(0, std::memcmp(&first, &board, sizeof board));
    pc::delay(1000);
    deal_screen();
    EXPECT_NE(0, std::memcmp(first.deck, board.deck, sizeof board.deck));
}

// The seed keeps the clock's low 16 bits, as on the PC: 65536 seconds on, the same screen comes.
TEST_F(Cards21Machine, TheClock65536SecondsOnDealsTheSameScreen)
{
    deal_screen();
    const ScreenState first = board;
    // 65,536,000 ms still fits in 32 unsigned bits.
    pc::delay(65536u * 1000u);
    deal_screen();
    EXPECT_EQ(0, std::memcmp(&first, &board, sizeof board));
}

// ---- screens, decks and credits ----

struct ScoreCase {
    int score;
    bool bonus;
    int deck;
};

class ScoreArithmetic : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreArithmetic, BonusEveryThirteenScreensFromTheFourteenthAndDeckNumbers)
{
    const ScoreCase& c = GetParam();
    // A bonus falls where score % 13 is 1, except at score 1: 14, 27 and 40 qualify.
    EXPECT_EQ(bonus_life_due(c.score), c.bonus) << c.score;
    // The expected decks follow (score - 1) / 13 + 1: score 26 gives 25 / 13 + 1 = 2, and 27 gives
    // 3.
    EXPECT_EQ(deck_number(c.score), c.deck) << c.score;
}

INSTANTIATE_TEST_SUITE_P(Cards21, ScoreArithmetic,
                         ::testing::Values(ScoreCase{1, false, 1}, ScoreCase{2, false, 1}, ScoreCase{13, false, 1},
                                           ScoreCase{14, true, 2}, ScoreCase{15, false, 2}, ScoreCase{26, false, 2},
                                           ScoreCase{27, true, 3}, ScoreCase{40, true, 4}, ScoreCase{1287, false, 99},
                                           ScoreCase{1288, true, 100}, ScoreCase{1289, false, 100}),
                         [](const auto& info) { return "score_" + std::to_string(info.param.score); });

struct CreditCase {
    int count;
    const char* line;
};

class CreditLine : public ::testing::TestWithParam<CreditCase> {};

TEST_P(CreditLine, OneCreditEndsInBangOthersInSBang)
{
    // The line break and the padding are part of the expected text, so a change of layout fails
    // here too.
    EXPECT_EQ(credit_text(GetParam().count), std::string("\n                    = ") + GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Cards21, CreditLine,
                         ::testing::Values(CreditCase{0, "0 CREDITS!"}, CreditCase{1, "1 CREDIT!"},
                                           CreditCase{3, "3 CREDITS!"}, CreditCase{10, "10 CREDITS!"}),
                         [](const auto& info) { return "count_" + std::to_string(info.param.count); });

}  // namespace cards21
