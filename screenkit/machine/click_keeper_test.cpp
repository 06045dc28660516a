// Quick clicks seen in order by loops that read the buttons in every order, on every host with a player.
#include "click_keeper.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "case_names.h"

namespace {

using pc::ClickKeeper;
using pc::MouseState;

// A program's polling loop, one letter a poll: L and R read the driver and look at the left or
// the right button, P reads it for the position only, K polls the keyboard (no reading).
struct Program {
    const char* loop;
    std::uint64_t poll_us;  // how long one poll takes, waits included
};
void PrintTo(const Program& p, std::ostream* os) { *os << p.loop << " every " << p.poll_us << " us"; }

struct ClickCase {
    const char* name;
    std::vector<MouseState> batch;  // what one pump of the window brought
    int bit;                        // the button the case watches
    std::vector<int> seen;          // what the watching reads see of it, each change once
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const ClickCase left_cases[] = {
    {"a quick tap: press and release together", {{100, 50, 1}, {100, 50, 0}}, 1, {0, 1, 0}},
    {"a double click in one batch", {{10, 10, 1}, {10, 10, 0}, {10, 10, 1}, {10, 10, 0}}, 1, {0, 1, 0, 1, 0}},
    {"both buttons tapped: the left", {{5, 5, 1}, {5, 5, 3}, {5, 5, 2}, {5, 5, 0}}, 1, {0, 1, 0}},
    {"a press held", {{7, 7, 1}}, 1, {0, 1}},
    {"moves alone", {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, 1, {0}},
};
// clang-format on

// clang-format off
const ClickCase right_cases[] = {
    {"a right tap", {{600, 300, 2}, {600, 300, 0}}, 2, {0, 1, 0}},
    {"both buttons tapped: the right", {{5, 5, 1}, {5, 5, 3}, {5, 5, 2}, {5, 5, 0}}, 2, {0, 1, 0}},
};
// clang-format on

// Loops that read both buttons, and loops that wait for the left one alone.
const Program both_buttons[] = {{"LRK", 200}, {"RLK", 200}, {"KLR", 1000}, {"PLR", 1000}, {"PRL", 300}};
const Program left_only[] = {{"LK", 10000}, {"L", 50000}, {"PL", 2000}};

// What the program's reads of the watched button see when the batch arrives before poll `at`.
std::vector<int> readings(const Program& program, const ClickCase& c, int at)
{
    ClickKeeper keeper;
    std::uint64_t reads = 0;
    std::uint64_t now = 0;
    const int length = static_cast<int>(std::string(program.loop).size());
    char watcher = c.bit == 1 ? 'L' : 'R';
    std::vector<int> seen{0};
    for (int poll = 0; now < 2 * ClickKeeper::longest_hold_us; ++poll, now += program.poll_us) {
        if (poll == at)
            for (const MouseState& m : c.batch)
                keeper.push(m);
        keeper.settle(reads, now);
        char kind = program.loop[poll % length];
        if (kind == 'K')
            continue;
        ++reads;
        int down = (keeper.shown().buttons & c.bit) ? 1 : 0;
        if (kind == watcher && down != seen.back())
            seen.push_back(down);
    }
    return seen;
}

class Clicks : public ::testing::TestWithParam<std::tuple<Program, ClickCase>> {};

TEST_P(Clicks, EveryButtonChangeIsReadInOrderWhereverTheBatchFallsInTheLoop)
{
    const Program& program = std::get<0>(GetParam());
    const ClickCase& c = std::get<1>(GetParam());
    for (int at = 3; at < 3 + static_cast<int>(std::string(program.loop).size()); ++at)
        EXPECT_EQ(readings(program, c, at), c.seen) << "the batch before poll " << at;
}

// The loop, how long its polls take and the batch: LRK_200us_a_press_held.
std::string click_name(const ::testing::TestParamInfo<std::tuple<Program, ClickCase>>& info)
{
    const Program& program = std::get<0>(info.param);
    return std::string(program.loop) + "_" + std::to_string(program.poll_us) + "us_" +
        case_names::identifier(std::get<1>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(BothButtonsLeft, Clicks,
                         ::testing::Combine(::testing::ValuesIn(both_buttons), ::testing::ValuesIn(left_cases)),
                         click_name);
INSTANTIATE_TEST_SUITE_P(BothButtonsRight, Clicks,
                         ::testing::Combine(::testing::ValuesIn(both_buttons), ::testing::ValuesIn(right_cases)),
                         click_name);
INSTANTIATE_TEST_SUITE_P(LeftOnly, Clicks,
                         ::testing::Combine(::testing::ValuesIn(left_only), ::testing::ValuesIn(left_cases)),
                         click_name);

TEST(Clicks, ThePressIsReadWhereItHappenedAndMovesFollowTheRelease)
{
    ClickKeeper keeper;
    keeper.push({100, 100, 0});
    keeper.push({120, 100, 1});
    keeper.push({200, 150, 1});
    keeper.push({300, 200, 0});
    keeper.push({310, 210, 0});
    keeper.settle(0, 0);
    EXPECT_EQ(keeper.shown().buttons, 1);
    EXPECT_EQ(keeper.shown().x, 120);
    keeper.settle(2, ClickKeeper::least_hold_us);  // read twice while down
    EXPECT_EQ(keeper.shown().buttons, 0);
    EXPECT_EQ(keeper.shown().x, 300);  // released where it was let go
    keeper.settle(4, 2 * ClickKeeper::least_hold_us);
    EXPECT_EQ(keeper.shown().x, 310);
}

TEST(Clicks, APressLastsTwoReadsAndTheShortestClickByHand)
{
    ClickKeeper keeper;
    keeper.push({1, 1, 1});
    keeper.push({1, 1, 0});
    keeper.settle(0, 1000);
    // A host that waits for nothing else must wake by then.
    EXPECT_EQ(keeper.next_change_us(1), 1000 + ClickKeeper::longest_hold_us) << "not read enough: only the limit";
    EXPECT_EQ(keeper.next_change_us(2), 1000 + ClickKeeper::least_hold_us);
    EXPECT_FALSE(keeper.settle(5, 1000 + ClickKeeper::least_hold_us - 1)) << "too short for a click";
    EXPECT_FALSE(keeper.settle(1, 1000 + ClickKeeper::least_hold_us)) << "read only once";
    EXPECT_TRUE(keeper.settle(2, 1000 + ClickKeeper::least_hold_us));
    EXPECT_EQ(keeper.shown().buttons, 0);
    EXPECT_EQ(keeper.next_change_us(9), ~std::uint64_t{0}) << "nothing waits";
}

TEST(Clicks, AProgramThatDoesNotLookLosesTheClickAfterAWhile)
{
    ClickKeeper keeper;
    keeper.push({1, 1, 1});
    keeper.push({1, 1, 0});
    keeper.settle(0, 1000);
    EXPECT_EQ(keeper.shown().buttons, 1);
    keeper.settle(0, 1000 + ClickKeeper::longest_hold_us - 1);
    EXPECT_EQ(keeper.shown().buttons, 1);
    EXPECT_TRUE(keeper.settle(0, 1000 + ClickKeeper::longest_hold_us));
    EXPECT_EQ(keeper.shown().buttons, 0);
}

}  // namespace
