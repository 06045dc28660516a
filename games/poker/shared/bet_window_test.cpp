// The bet window through the headless host: amounts taken at once, refusals, refunds, closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bet_window.h"
#include "shell_test_machine.h"

namespace poker_shared {

using namespace kit;

namespace {

// Drives select_bet through the headless host with scripted clicks and keys, then checks the
// account, the beeps and the pixels. The hooks count panel redraws and draw plain blocks, so no
// game is needed behind the window. All window tests share this one account, and SetUp does not
// reset it, so a test must fill it before opening the window. Most scripts run until the window
// closes, while the grid colour test lets the script end early and reads the cells from the window
// still open. The BetRules tests call the pure helpers and need no machine.
BetAccount account;
int bet_draws = 0;
int money_draws = 0;

void count_bet() { ++bet_draws; }
void count_money() { ++money_draws; }
// A solid 12 x 7 block stands in for a digit: enough to see where the grid puts its figures.
void block_digit(int, int x, int y)
{
    setfillstyle(SOLID_FILL, 15);
    // bar includes both corners, so + 11 and + 6 give 12 by 7 pixels.
    bar(x, y, x + 11, y + 6);
}
const BetWindowHooks hooks = {count_bet, count_money, block_digit};

// The pixel inside the cell of an amount, right of its figures.
std::string click_amount(int amount, int dx = 26)
{
    int x, y;
    bet_grid_corner(amount, x, y);
    return "click " + std::to_string(x + dx) + " " + std::to_string(y + 5) + "\nwait 400\n";
}
// The three buttons share the row y 217 below the grid. The table's click at 230 217 falls between
// the first two and must change nothing.
const std::string plus_100 = "click 160 217\nwait 400\n";
const std::string plus_1000 = "click 290 217\nwait 400\n";
const std::string ok = "click 420 217\nwait 400\n";

class BetWindow : public ShellMachine {
protected:
    void SetUp() override
    {
        ShellMachine::SetUp();
        start_screen();
        bet_draws = money_draws = 0;
    }
    // Opens the window on the script, which starts once the press that opened it is over;
    // false when the window was still open when the script ran out.
    bool run(const std::string& script)
    {
        host.load_script("wait 10\n" + script);
        // waits_after_script is true when select_bet still waits at the script's end, so the
        // answer is turned round: true here means the window returned. The lambda captures nothing
        // and reaches account and hooks at namespace scope.
        return !waits_after_script([] { select_bet(account, hooks); });
    }
    // Counts the speaker changes to exactly this frequency, which tells presses (400 Hz), refusals
    // (200 Hz) and the warning for an empty bet (600 Hz) apart in one run.
    int beeps_at(unsigned hz) const
    {
        const auto& log = host.speaker_changes();
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [hz](const pc::SpeakerChange& c) { return c.hz == hz; }));
    }
};

// One opening of the window: the account before it, the script pieces played in order, and what
// must be left. A bet is refunded when bet_taken is not 0: {4000, 1000, 1, 1} goes back to 5000,
// and taking 3 leaves 4997. With bet_taken at 0 the old bet is dropped and the money stays as it
// was.
struct BetCase {
    const char* name;
    BetAccount before;
    std::vector<std::string> presses;
    std::int16_t bet;
    std::uint32_t money;
    int refusals;       // beeps of 200 Hz
    // Refused presses count here too: with 60 dollars, clicks on 70, 60 and OK give three of these
    // and one refusal. A closing key or right button adds none.
    int presses_heard;  // beeps of 400 Hz
};

class BetWindowCases : public BetWindow, public ::testing::WithParamInterface<BetCase> {};

TEST_P(BetWindowCases, TakesEveryAmountAtOnceAndRefusesWhatCannotBePaid)
{
    const BetCase& c = GetParam();
    account = c.before;
    std::string script;
    for (const std::string& p : c.presses)
        script += p;
    // Fatal, because with the window still open the account and beep counts below would belong to
    // an unfinished run.
    ASSERT_TRUE(run(script + "wait 1000\n")) << "the window did not close";
    EXPECT_EQ(account.bet, c.bet);
    EXPECT_EQ(account.money, c.money);
    EXPECT_EQ(beeps_at(200), c.refusals);
    EXPECT_EQ(beeps_at(400), c.presses_heard);
    EXPECT_EQ(account.bet_window_opens, c.before.bet_window_opens + 1);
}

// n must not be negative, as the cast would turn it into a huge count.
std::vector<std::string> times(int n, const std::string& s)
{
    return std::vector<std::string>(static_cast<std::size_t>(n), s);
}
// Appends b to its own copy of a, so calls can be nested. The case up to 9999 uses this: 9 x 1000
// + 8 x 100 + 99 makes 9899, one more +100 reaches 9999, and then +1000 and 1 are both refused.
// With OK that is 22 presses, and 20000 - 9999 leaves 10001.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// clang-format off
const BetCase bet_cases[] = {
    {"fifty_then_a_thousand", {5000, 100, 0, 0}, {click_amount(50), plus_1000, ok}, 1050, 3950, 0, 3},
    {"right_half_of_ten_adds_ten", {5000, 100, 0, 0}, {click_amount(10, 28), ok}, 10, 4990, 0, 2},
    {"left_edge_of_eleven", {5000, 100, 0, 0}, {click_amount(11, 1), ok}, 11, 4989, 0, 2},
    {"more_than_the_money_is_refused", {60, 100, 0, 0}, {click_amount(70), click_amount(60), ok}, 60, 0, 1, 3},
    {"hundred_refused_below_a_hundred", {99, 100, 0, 0}, {plus_100, plus_1000, click_amount(99), ok}, 99, 0, 2, 4},
    {"up_to_9999_and_no_further", {20000, 100, 0, 0},
     join(join(times(9, plus_1000), times(8, plus_100)), {click_amount(99), plus_100, plus_1000, click_amount(1), ok}),
     9999, 10001, 2, 22},
    {"empty_place_of_hundred_is_silent", {5000, 100, 0, 0}, {click_amount(100), click_amount(5), ok}, 5, 4995, 0, 2},
    {"press_outside_every_region_only_clicks", {5000, 100, 0, 0}, {"click 130 240\nwait 400\n", "click 230 217\nwait 400\n", ok}, 0, 5000, 0, 3},
    {"a_key_closes", {5000, 100, 0, 0}, {click_amount(7), "key a\n"}, 7, 4993, 0, 1},
    {"the_right_button_closes", {5000, 100, 0, 0}, {click_amount(7), "click 300 150 right\nwait 400\n"}, 7, 4993, 0, 1},
    {"second_opening_gives_the_first_back", {4000, 1000, 1, 1}, {click_amount(3), ok}, 3, 4997, 0, 2},
    {"bet_taken_after_a_new_deal_is_given_back", {4000, 1000, 1, 0}, {click_amount(3), ok}, 3, 4997, 0, 2},
    {"standing_bet_not_taken_is_not_given", {5000, 100, 0, 0}, {ok}, 0, 5000, 0, 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Presses, BetWindowCases, ::testing::ValuesIn(bet_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The account comes in with a bet of 100 that was never taken from the money. Opening the window
// drops it, so OK finds a bet of 0 and the warning sounds.
TEST_F(BetWindow, OkWithoutABetWarnsHighThenCloses)
{
    account = {5000, 100, 0, 0};
    ASSERT_TRUE(run(ok + "wait 1000\n"));
    EXPECT_EQ(beeps_at(600), 1);
    EXPECT_EQ(account.bet, 0);
    EXPECT_EQ(account.bet_taken, 0);
}

// The fill of a grid cell: green where the amount can be taken, red where it cannot.
int cell_fill(int amount)
{
    int x, y;
    bet_grid_corner(amount, x, y);
    // This point lies right of the figures, so the white blocks of block_digit are not read in
    // place of the fill.
    return ShellMachine::pixel(x + 27, y + 8);
}

// An amount is green while it fits both the money left and the room up to MAX_BET. With 5000
// dollars and a bet of 9950 the room is 49, so 50 and above are red; with 60 dollars and no bet
// the money sets the limit.
struct GridCase {
    std::uint32_t money;
    std::int16_t bet_so_far;
    int highest_green;  // amounts 1..highest_green green, the rest red
};
class BetGridColours : public BetWindow, public ::testing::WithParamInterface<GridCase> {};

TEST_P(BetGridColours, AmountsThatCannotBePaidAreRed)
{
    const GridCase& c = GetParam();
    // Reach the bet with +1000 and +100 presses, then look while the window waits.
    account = {c.money + static_cast<std::uint32_t>(c.bet_so_far), 0, 0, 0};
    std::string script;
    for (int i = 0; i < c.bet_so_far / 1000; ++i)
        script += plus_1000;
    // Works from left to right: 9950 % 1000 is 950, and 950 / 100 gives nine presses.
    for (int i = 0; i < c.bet_so_far % 1000 / 100; ++i)
        script += plus_100;
    // A bet in whole hundreds has no rest to click, and the grid has no cell for 0.
    if (c.bet_so_far % 100)
        script += click_amount(c.bet_so_far % 100);
    // No OK and no key at the end: the window has to stay open, so that its last drawing is still
    // on the screen for cell_fill.
    host.load_script("wait 10\n" + script + "wait 10\n");
    EXPECT_TRUE(waits_after_script([] { select_bet(account, hooks); }));
    for (int amount = 1; amount <= 99; ++amount)
        EXPECT_EQ(cell_fill(amount), amount <= c.highest_green ? 2 : 4) << "amount " << amount;
}

// clang-format off
const GridCase grid_cases[] = {
    {5000, 0, 99},
    {60, 0, 60},
    {0, 0, 0},
    {5000, 9900, 99},
    {5000, 9950, 49},
    {150, 9000, 99},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Money, BetGridColours, ::testing::ValuesIn(grid_cases), [](const auto& info) {
    // Both numbers are needed for unique test names, as 5000 dollars appears with three different
    // bets.
    return "money_" + std::to_string(info.param.money) + "_bet_" + std::to_string(info.param.bet_so_far);
});

TEST(BetRules, GridValueIsTheCellDrawnUnderThePointer)
{
    // Pairs on both sides of a border: x 167 and 168 part 1 from 2, y 94 and 95 part the row of 10
    // from that of 11. The zeros are points below the last row and the empty place after 99.
    struct Probe {
        int x, y, value;
    } probes[] = {{139, 85, 1},  {167, 85, 1},  {168, 85, 2},  {440, 94, 10},  {445, 94, 10},
                  {139, 95, 11}, {445, 203, 0}, {139, 203, 0}, {400, 192, 99}, {445, 200, 0}};
    for (const Probe& p : probes)
        EXPECT_EQ(bet_grid_value(p.x, p.y), p.value) << p.x << "," << p.y;
}

TEST(BetRules, PicturesAreTheirSize)
{
    PictureList pictures;
    bet_window_pictures(pictures);
    // Three buttons, each in a lit and a dark picture.
    ASSERT_EQ(pictures.size(), 6u);
    for (const Picture& p : pictures) {
        EXPECT_EQ(p.width, 56) << p.label;
        EXPECT_EQ(p.height, 11) << p.label;
    }
}

}  // namespace

}  // namespace poker_shared
