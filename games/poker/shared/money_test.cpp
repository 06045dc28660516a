// The count-up's rule: what each dollar of a count shows, case by case and over whole counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "money.h"

namespace poker_shared {

// What a count of `amount` dollars from `start` shows, worked out from the display rule by hand.
struct CountCase {
    // The money before the count, and how many dollars are then added one by one.
    std::uint32_t start, amount;
    // Written in the table as a sum of its phases: thousands, then hundreds, then single dollars.
    // A phase that the count never reaches is left out.
    int figure_draws;
};
class CountUp : public ::testing::TestWithParam<CountCase> {};

// Plays a whole count and adds up the redraws. From 0 by 2500, 1000 shows with 1501 left, 1500 is
// skipped with 1001 left, 1600 to 2400 show, and then the last 29 dollars.
TEST_P(CountUp, ShowsThousandsThenHundredsThenEveryDollarOfTheLast29)
{
    const CountCase& c = GetParam();
    int draws = 0;
    CountUpStep last = CountUpStep::nothing;
    for (std::uint32_t k = 0; k < c.amount; ++k) {
        // Both arguments include the dollar being counted: the first call gets start + 1 with the
        // full amount remaining, the last gets start + amount with 1 remaining.
        last = count_up_step(c.start + k + 1, c.amount - k);
        draws += last == CountUpStep::figures;
    }
    EXPECT_EQ(draws, c.figure_draws);
    // For an amount of 0 the loop never runs and last keeps its starting value, so there is no
    // final figure to check.
    if (c.amount > 0) {
        EXPECT_EQ(last, CountUpStep::figures) << "the final amount is always shown";
    }
}

// clang-format off
const CountCase count_cases[] = {
    {0, 49995, 48 + 10 + 29},  // thousands 1000..48000, hundreds 49000..49900, the last 29
    {5000, 49995, 48 + 10 + 29},
    {0, 29, 29},
    {5000, 30, 29},
    {50, 100, 1 + 29},         // 100 passes while more than 29 remain
    {0, 1000, 9 + 29},         // 100..900 while 30 or more remain
    {0, 2500, 1 + 9 + 29},     // 1000; 1600..2400; the last 29
    {4900, 10, 10},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, CountUp, ::testing::ValuesIn(count_cases), [](const auto& info) {
    return "from_" + std::to_string(info.param.start) + "_by_" + std::to_string(info.param.amount);
});

// The test for whole hundreds comes first in count_up_step. So with 5000 left, 5001 still steps
// the dancers, while 5100 passes it, fails the test for whole thousands and shows nothing at all.
TEST(CountUp, HundredsAlsoStepTheDancersButSkippedThousandsDoNot)
{
    EXPECT_EQ(count_up_step(5001, 500), CountUpStep::step_only);
    EXPECT_EQ(count_up_step(5100, 500), CountUpStep::figures);
    EXPECT_EQ(count_up_step(5100, 5000), CountUpStep::nothing);
    EXPECT_EQ(count_up_step(5000, 5000), CountUpStep::figures);
    EXPECT_EQ(count_up_step(5001, 5000), CountUpStep::step_only);
}

struct CountStepCase {
    // The order is remaining, then money, the reverse of count_up_step's parameters. Both are
    // unsigned 32-bit numbers, so a swap would compile.
    std::uint32_t remaining, money;
    CountUpStep step;
};
class CountSteps : public ::testing::TestWithParam<CountStepCase> {};

// The table sits on the limits: 6500 is skipped with 1001 left but shown with 1000, and a dollar
// off the hundreds is shown from 29 left, not from 30.
TEST_P(CountSteps, ChoosesWhatTheDisplayDoes)
{
    EXPECT_EQ(count_up_step(GetParam().money, GetParam().remaining), GetParam().step)
        << GetParam().remaining << " left, money " << GetParam().money;
}

// clang-format off
static const CountStepCase count_steps[] = {
    {2500, 5001, CountUpStep::step_only}, {2500, 5100, CountUpStep::nothing},  {1501, 6000, CountUpStep::figures},  {1200, 6100, CountUpStep::nothing},
    {1001, 6500, CountUpStep::nothing},  {1000, 6500, CountUpStep::figures},  {901, 6600, CountUpStep::figures},
    {901, 6601, CountUpStep::step_only}, {30, 7471, CountUpStep::step_only}, {29, 7472, CountUpStep::figures},
    {1, 7500, CountUpStep::figures},      {5000, 1000, CountUpStep::figures},  {5000, 1100, CountUpStep::nothing},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rule, CountSteps, ::testing::ValuesIn(count_steps), [](const auto& info) {
    return "remaining_" + std::to_string(info.param.remaining) + "_of_" + std::to_string(info.param.money);
});

TEST(CountUpRolls, A2500PayoffRollsByThousandsThenHundredsThenDollars)
{
    std::vector<std::uint32_t> shown;
    const std::uint32_t total = 2500;
    std::uint32_t money = 5000;
    // The money goes up inside the condition, so it counts every dollar, shown or not.
    for (std::uint32_t i = 0; i < total; ++i)
        if (count_up_step(++money, total - i) == CountUpStep::figures)
            shown.push_back(money);
    // 6500 is missing because 1001 dollars remain there. The hundreds start at 6600 with 901 left,
    // and the single dollars at 7472 with 29 left.
    std::vector<std::uint32_t> expected = {6000};
    for (std::uint32_t m = 6600; m <= 7400; m += 100)
        expected.push_back(m);
    for (std::uint32_t m = 7472; m <= 7500; ++m)
        expected.push_back(m);
    EXPECT_EQ(shown, expected);
}

}  // namespace poker_shared
