// The number hunt's rules: the payoff's integer steps, the placement of the numbers, the count-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "keno_test_machine.h"

namespace keno {

struct PayoffCase {
    int marked, hits, picked, bet;
    std::uint32_t payoff;
};

class Payoff : public ::testing::TestWithParam<PayoffCase> {};

TEST_P(Payoff, FollowsTheIntegerSteps)
{
    const PayoffCase& c = GetParam();
    EXPECT_EQ(payoff_of(c.marked, c.hits, c.picked, c.bet), c.payoff)
        << c.marked << " marked, " << c.hits << " hits of " << c.picked << ", bet " << c.bet;
}

// With a bet of 100 the payoff is the multiplier, the percentage of the bet the round pays.
// clang-format off
static const PayoffCase telling_values[] = {
    {1, 1, 20, 100, 416},
    {2, 1, 20, 100, 200}, {2, 2, 20, 100, 400},
    {3, 1, 20, 100, 135}, {3, 2, 20, 100, 270}, {3, 3, 20, 100, 405},
    {5, 1, 20, 100, 80}, {5, 2, 20, 100, 161}, {5, 5, 20, 100, 403},
    {10, 1, 20, 100, 40}, {10, 2, 20, 100, 80}, {10, 5, 20, 100, 200}, {10, 10, 20, 100, 400},
    {15, 1, 20, 100, 26}, {15, 2, 20, 100, 53}, {15, 5, 20, 100, 133}, {15, 15, 20, 100, 401},
    {20, 1, 20, 100, 20}, {20, 2, 20, 100, 40}, {20, 5, 20, 100, 100}, {20, 20, 20, 100, 400},
};
// clang-format on
// marked_5_hits_2_of_20_bet_100: the spots marked and hit, the spots uncovered, the bet.
static std::string payoff_name(const ::testing::TestParamInfo<PayoffCase>& info)
{
    const PayoffCase& c = info.param;
    return "marked_" + std::to_string(c.marked) + "_hits_" + std::to_string(c.hits) + "_of_" +
        std::to_string(c.picked) + "_bet_" + std::to_string(c.bet);
}

INSTANTIATE_TEST_SUITE_P(TellingValues, Payoff, ::testing::ValuesIn(telling_values), payoff_name);

// clang-format off
static const PayoffCase bets[] = {
    {1, 1, 20, 0, 0},       {20, 20, 20, 0, 0},        // a round played for nothing pays nothing
    {1, 1, 20, 1, 4},       {20, 5, 20, 1, 1},         // 416 % of 1 is 4; 100 % of 1 is 1
    {20, 1, 20, 4, 0},      {10, 1, 20, 4, 1},         // a small bet can pay 0 despite a hit
    {1, 1, 20, 9999, 41595}, {20, 20, 20, 9999, 39996}, // the largest payoffs
    {3, 3, 20, 9999, 40495}, {7, 0, 20, 9999, 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Bets, Payoff, ::testing::ValuesIn(bets), payoff_name);

// While spots are uncovered the share of hits is taken over the spots uncovered so far.
// clang-format off
static const PayoffCase partial[] = {
    {1, 1, 1, 100, 8333},  // one spot uncovered, a hit: hit rate 1000
    {5, 1, 3, 100, 537},   // 333 x 100 / 62 = 537
    {5, 0, 7, 100, 0},
    {20, 2, 19, 100, 42},  // 105 x 100 / 250 = 42
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(WhileUncovering, Payoff, ::testing::ValuesIn(partial), payoff_name);

TEST(PayoffLimits, NoMarkedNumberPaysNothingAndDividesByNothing)
{
    EXPECT_EQ(payoff_of(0, 0, 20, 100), 0u);
    EXPECT_EQ(payoff_of(0, 3, 20, 100), 0u);
    EXPECT_EQ(payoff_of(5, 0, 0, 100), 0u);
}

TEST(PayoffLimits, NoRoundPaysMoreThan416PercentOfTheBet)
{
    for (int marked = 1; marked <= MOST_MARKS; ++marked)
        for (int hits = 0; hits <= marked; ++hits)
            EXPECT_LE(payoff_of(marked, hits, 20, 9999), 41595u) << marked << " marked, " << hits << " hits";
}

// ---- with a machine: placement, count-up on the screen, marks ----

using KenoRules = KenoMachine;

TEST_F(KenoRules, HiddenNumbersAreAPermutationOf1To80)
{
    for (int second = 0; second < 5; ++second) {
        place_hidden_numbers();
        std::vector<int> numbers(keno.hidden, keno.hidden + NUMBERS);
        std::sort(numbers.begin(), numbers.end());
        for (int i = 0; i < NUMBERS; ++i)
            ASSERT_EQ(numbers[i], i + 1) << "after " << second << " s";
        host->sleep_us(1000000);
    }
}

TEST_F(KenoRules, RoundsInOneSecondHideAlikeAndTheNextSecondDiffers)
{
    host->sleep_us(100000);
    place_hidden_numbers();
    const std::vector<int> first(keno.hidden, keno.hidden + NUMBERS);
    host->sleep_us(800000);
    place_hidden_numbers();
    EXPECT_EQ(std::vector<int>(keno.hidden, keno.hidden + NUMBERS), first);
    host->sleep_us(200000);
    place_hidden_numbers();
    EXPECT_NE(std::vector<int>(keno.hidden, keno.hidden + NUMBERS), first);
}

TEST_F(KenoRules, PlacementClearsTheRoundsCounters)
{
    keno.picked[7] = 1;
    keno.picked_count = 20;
    keno.hits = 3;
    keno.payoff = 77;
    place_hidden_numbers();
    EXPECT_EQ(std::count(keno.picked, keno.picked + NUMBERS, 1), 0);
    EXPECT_EQ(keno.picked_count, 0);
    EXPECT_EQ(keno.hits, 0);
    EXPECT_EQ(keno.payoff, 0u);
}

TEST_F(KenoRules, CountUpPaysEveryDollarAndShowsTheEnd)
{
    start_graphics();
    keno.account.money = 5000;
    keno.payoff = 2500;
    count_payoff_into_cash();
    EXPECT_EQ(keno.account.money, 7500u);
    EXPECT_EQ(read_digits(514, 325, 8), "    7500");
}

TEST_F(KenoRules, CashShowsEightPlacesAndTheLimitEndsTheGameAsWon)
{
    start_graphics();
    keno.account.money = 99999998;
    draw_money();
    EXPECT_EQ(read_digits(514, 325, 8), "99999998");
    EXPECT_EQ(keno.game_ended, 0);
    keno.account.money = 99999998 + 41595;  // a count-up may pass the limit
    draw_money_digits();
    EXPECT_EQ(read_digits(514, 325, 8), "99999999") << "the field holds eight places";
    draw_money();
    EXPECT_EQ(keno.account.money, MONEY_LIMIT);
    EXPECT_EQ(keno.game_ended, 1);
    EXPECT_EQ(read_digits(514, 325, 8), "99999999");
}

TEST_F(KenoRules, ATwentyFirstMarkIsRefusedWithTheRefusalBeep)
{
    start_graphics();
    keno.marking_round = 1;
    for (int n = 1; n <= 19; ++n)
        EXPECT_EQ(toggle_mark(n), MarkResult::toggled);
    EXPECT_EQ(toggle_mark(20), MarkResult::twentieth) << "the twentieth mark finishes marking";
    EXPECT_EQ(toggle_mark(21), MarkResult::refused);
    EXPECT_EQ(keno.marked[20], 0);
    EXPECT_EQ(keno.marked_count, 20);
    EXPECT_EQ(beeps_at(200), 1);
    EXPECT_EQ(toggle_mark(5), MarkResult::toggled) << "unmarking is always allowed";
    EXPECT_EQ(toggle_mark(21), MarkResult::twentieth) << "and a mark that brings the count back to 20 finishes again";
    EXPECT_EQ(keno.marked_count, 20);
}

}  // namespace keno
