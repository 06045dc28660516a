// The number hunt played through the headless host: hints, marking, DONE, picks, uncovering, controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "keno_test_machine.h"

namespace keno {

using namespace keno_test;

using KenoPlay = KenoMachine;

// Red pixels where the hints' boxes stand on row 5; the boards carry no red in either round's upper half.
static int red_on_row_5() { return KenoMachine::count_colour(8, 70, 400, 84, 4); }

// One program run entered with rounds_before already on the counter, and which of the two hints
// must then appear: the one in the marking round and the one after DONE.
struct HintCase {
    int rounds_before;  // rounds already started in this program run
    bool marking_hint, picking_hint;
};
class Hints : public KenoMachine, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Hints, ShowInTheFirstRoundsOfAProgramRun)
{
    // Set before the script runs, because hint_rounds survives the start of a game; this stands in
    // for playing the earlier rounds.
    keno.hint_rounds = static_cast<std::int16_t>(GetParam().rounds_before);
    bool saw_marking_hint = false, saw_picking_hint = false;
    auto watch = [&] {
        if (!gfx::is_open())
            return;
        const bool red = red_on_row_5() > 100;
        // The mark count tells the hints apart. Red seen before the first mark belongs to the
        // marking hint, and red seen once number 7 is marked belongs to the picking hint. The
        // script waits out the first hint before it clicks, so its red cannot spill into the
        // second flag.
        if (keno.marking_round && keno.marked_count == 0)
            saw_marking_hint |= red;
        else if (keno.marked_count == 1)
            saw_picking_hint |= red;
    };
    ASSERT_TRUE(play(to_play + past_hint + click_number(7) + click_done + "wait 2500\n", watch));
    EXPECT_EQ(saw_marking_hint, GetParam().marking_hint);
    EXPECT_EQ(saw_picking_hint, GetParam().picking_hint);
    EXPECT_EQ(keno.hint_rounds, GetParam().rounds_before + 1);
    EXPECT_EQ(red_on_row_5(), 0) << "each hint goes after its two seconds";
}

// The marking hint shows in the first three rounds and the picking hint in the first two, so 2
// rounds before gives the first hint alone and 3 gives neither.
static const HintCase hint_cases[] = {{0, true, true}, {1, true, true}, {2, true, false}, {3, false, false}};
INSTANTIATE_TEST_SUITE_P(Rounds, Hints, ::testing::ValuesIn(hint_cases), [](const auto& info) {
    return "after_" + std::to_string(info.param.rounds_before) + "_rounds";
});

TEST_F(KenoPlay, ANumberIsMarkedAndUnmarked)
{
    ASSERT_TRUE(play(to_play + past_hint + click_number(23)));
    EXPECT_EQ(keno.marked[22], 1);
    EXPECT_EQ(keno.marked_count, 1);
    // Number 23 is cell 22, row 2 and column 2, whose corner is (94, 45). The pixel read is (99,
    // 50), 5 right and 5 down from it: colour 2 while the number is ticked, 1 when it is blank.
    EXPECT_EQ(pixel(cell_centre_x(2) - 11, cell_centre_y(2) - 5), 2);
    EXPECT_EQ(read_digits(564, 204, 3), "  1");
    // The second half begins again on a fresh machine, so its two clicks on 23 start from an
    // unmarked board and do not add to the click above.
    fresh(1700000000);
    ASSERT_TRUE(play(to_play + past_hint + click_number(23) + click_number(23)));
    EXPECT_EQ(keno.marked[22], 0);
    EXPECT_EQ(keno.marked_count, 0);
    EXPECT_EQ(pixel(cell_centre_x(2) - 11, cell_centre_y(2) - 5), 1);
    EXPECT_EQ(read_digits(564, 204, 3), "  0");
    EXPECT_EQ(keno.marking_round, 1);
}

// A drag with the button held down throughout. The expected count is what remains marked at the
// end, which can be less than the number of cells entered, since coming back to a cell toggles it
// again.
struct DragCase {
    const char* name;
    std::vector<int> cells;  // numbers the held pointer visits, in order
    int wait_ms;             // on each
    int marked;
};
class Drags : public KenoMachine, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drags, ToggleOncePerCellEntered)
{
    std::string script = to_play + past_hint;
    const std::vector<int>& cells = GetParam().cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int n = cells[i];
        script += "move " + std::to_string(cell_centre_x((n - 1) % 10)) + " " +
            std::to_string(cell_centre_y((n - 1) / 10)) + "\n";
        // The button goes down after the first move, so the press lands on the first number and
        // not wherever the pointer stood before.
        if (i == 0)
            script += "press\n";
        script += "wait " + std::to_string(GetParam().wait_ms) + "\n";
    }
    script += "release\nwait 50\n";
    ASSERT_TRUE(play(script));
    EXPECT_EQ(keno.marked_count, GetParam().marked);
}

// clang-format off
static const DragCase drags[] = {
    {"held on one number", {12}, 1500, 1},
    {"across five", {12, 13, 14, 15, 16}, 80, 5},
    {"there and back", {12, 13, 12}, 80, 1},  // 12 on, 13 on, 12 off again
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Holds, Drags, ::testing::ValuesIn(drags), [](const auto& info) {
    // GoogleTest takes letters, digits and underscores in a parameter's name, so the spaces of the
    // readable names are replaced.
    std::string s = info.param.name;
    for (char& c : s)
        if (c == ' ')
            c = '_';
    return s;
});

// Marks 41 to 60, twenty numbers, and never clicks DONE. toggle_mark answers twentieth,
// marking_click sets pending_done and calls finish_marking within the same click, and the spot
// round follows with the bet of 100 taken from 5000.
TEST_F(KenoPlay, TheTwentiethMarkGoesStraightToTheSpotRound)
{
    std::string script = to_play + past_hint;
    for (int n = 41; n <= 60; ++n)
        script += click_number(n);
    ASSERT_TRUE(play(script + "wait 2500\n"));
    EXPECT_EQ(keno.marking_round, 0);
    EXPECT_EQ(keno.marked_count, 20);
    EXPECT_EQ(keno.account.money, 4900u);
    EXPECT_EQ(keno.eyes_on, 1);
    EXPECT_EQ(pixel(388, 58), 2) << "the green dot stands where DONE was";
    // Number 46 is cell 45, row 4 and column 5, and lies within the marked range; number 1 does
    // not, so the two pixels show both colours of the reference board.
    EXPECT_EQ(pixel(cell_x(5) + 5, cell_y(Board::lower, 4) + 5), 2) << "number 46 is green on the reference board";
    EXPECT_EQ(pixel(30 + 5, 175 + 5), 4) << "number 1 is red there";
}

TEST_F(KenoPlay, DoneWithoutAMarkBeepsAndTheMarkingGoesOn)
{
    int most_red = 0;
    // Sampling starts at 3 seconds because the script's opening waits add up to 300 + 300 + 300 +
    // 2100 = 3000 ms. Earlier red could come from the marking hint, which stands on the same row,
    // and would be taken for the message.
    auto watch = [&] {
        if (gfx::is_open() && host->now_us() > 3000000)
            most_red = std::max(most_red, count_colour(100, 70, 540, 84, 4));
    };
    ASSERT_TRUE(play(to_play + past_hint + click_done + "wait 2500\n", watch));
    EXPECT_EQ(keno.marking_round, 1);
    EXPECT_EQ(keno.account.money, 5000u);
    EXPECT_EQ(beeps_at(200), 1);
    EXPECT_GT(most_red, 1000) << "the red message showed";
    EXPECT_EQ(count_colour(100, 70, 540, 84, 4), 0) << "and went";
}

// Loads picks when the spot round starts: `hits` spots that hide marked numbers, the rest misses.
static std::function<void()> pick_when_spot_round(pc::HeadlessHost& host, int hits)
{
    // marked_count is tested as well because marking_round is also 0 in a record that has just
    // been reset. Running once matters too: the condition stays true through the picking, and each
    // further poll would load the picks again.
    return KenoMachine::once([] { return keno.marked_count > 0 && !keno.marking_round && keno.eyes_on; },
                             [&host, hits] {
                                 // The hidden numbers are read from the game's record at this
                                 // moment, so the wanted hits come out whatever the shuffle was.
                                 // With hits = 2 the picks are hit[0], hit[1] and miss[2] to
                                 // miss[19], twenty different spots. hits must not exceed the
                                 // count of marked numbers, or hit[i] runs past its end.
                                 const std::vector<int> hit = spots_where(true), miss = spots_where(false);
                                 std::string picks;
                                 for (int i = 0; i < MOST_MARKS; ++i)
                                     picks += click_spot(i < hits ? hit[i] : miss[i]);
                                 host.load_script(picks + "wait 30000\n");  // the uncovering and payout
                             });
}

// The numbers to mark and how many of the twenty picks shall hide one of them; hits may be at most
// the count of marks.
struct RoundCase {
    std::vector<int> marks;
    int hits;
};
class Rounds : public KenoMachine, public ::testing::WithParamInterface<RoundCase> {};

// Plays one whole round and watches it at every poll, because the next round has already begun
// when the script ends and the panels, dancers and hit count have to be caught while they show.
TEST_P(Rounds, TwentyPicksAreUncoveredAndPaid)
{
    const RoundCase& c = GetParam();
    std::string script = to_play + past_hint;
    for (int n : c.marks)
        script += click_number(n);
    script += click_done + "wait 2500\n";
    auto pick = pick_when_spot_round(*host, c.hits);
    int hits_at_end = -1;
    std::uint32_t payoff_at_end = 0;
    bool hits_panel = false, payoff_panel = false, dancers = false;
    auto watch = [&] {
        pick();
        // Leaves out the marking rounds before and after, so that what is recorded belongs to the
        // spot round.
        if (keno.marking_round || keno.picked_count == 0)
            return;
        hits_panel |= pixel(486, 225) == 15;
        payoff_panel |= pixel(486, 265) == 15;
        dancers |= keno.dancers_running != 0;
        // 4900 is 5000 less the bet of 100, so this holds until the payoff starts to reach the
        // cash. Each poll overwrites the one before, which leaves the final hits and payoff even
        // though both change while the spots are uncovered.
        if (keno.picked_count == MOST_MARKS && keno.account.money == 4900) {
            hits_at_end = keno.hits;  // the last value before the count into cash
            payoff_at_end = keno.payoff;
        }
    };
    ASSERT_TRUE(play(script, watch));
    const int marked = static_cast<int>(c.marks.size());
    EXPECT_EQ(hits_at_end, c.hits);
    EXPECT_EQ(payoff_at_end, payoff_of(marked, c.hits, 20, 100));
    EXPECT_EQ(keno.account.money, 4900u + payoff_of(marked, c.hits, 20, 100));
    EXPECT_EQ(hits_panel, c.hits != 0);
    EXPECT_EQ(payoff_panel, payoff_of(marked, c.hits, 20, 100) != 0);
    EXPECT_EQ(dancers, c.hits != 0);
    EXPECT_EQ(keno.marking_round, 1) << "the next round has started";
    EXPECT_EQ(keno.marked_count, marked) << "with the marks kept";
    // The field has eight places with the number at the right, so four blanks fit a cash of four
    // digits. A case that paid the cash up to 10000 or more would need fewer blanks.
    EXPECT_EQ(read_digits(514, 325, 8), "    " + std::to_string(keno.account.money));
}

// clang-format off
static const RoundCase round_cases[] = {
    {{5, 17, 33, 48, 71}, 0},
    {{5, 17, 33, 48, 71}, 2},
    {{80}, 1},
    {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5},
};
// clang-format on
// The marked numbers and the hits wanted: marks_5_17_33_48_71_hits_2.
static std::string round_name(const ::testing::TestParamInfo<RoundCase>& info)
{
    std::string name = "marks";
    for (int mark : info.param.marks)
        name += "_" + std::to_string(mark);
    return name + "_hits_" + std::to_string(info.param.hits);
}

INSTANTIATE_TEST_SUITE_P(Picks, Rounds, ::testing::ValuesIn(round_cases), round_name);

// The bet of 300 exceeds the 250 in hand, so it is cut to 250 and taking it leaves 0. With no hits
// among the picks nothing comes back, and the game ends in the game-over box with the bet at 0.
TEST_F(KenoPlay, TheBetIsCutDownToTheMoneyAndARoundWithoutMoneyIsGameOver)
{
    // Waits for the first marking round to have started, since the start of the game sets the
    // account and would undo an earlier change.
    auto poor = once([] { return keno.marking_round && keno.hint_rounds >= 1; },
                     [] {
                         keno.account.money = 250;
                         keno.account.bet = 300;
                     });
    auto pick = pick_when_spot_round(*host, 0);
    // Start values that the expected results cannot equal: a bet of -1 also means not yet
    // recorded, and money of 1 differs from the 0 that must be seen.
    std::int16_t bet_at_spot_round = -1;
    std::uint32_t money_at_spot_round = 1;
    bool game_over_box = false;
    auto watch = [&] {
        poor();
        pick();
        // Keeps the first sight of the spot round only, because the bet drops to 0 when the game
        // ends.
        if (!keno.marking_round && bet_at_spot_round < 0 && keno.eyes_on) {
            bet_at_spot_round = keno.account.bet;
            money_at_spot_round = keno.account.money;
        }
        if (keno.game_ended)
            game_over_box |= count_colour(200, 140, 440, 154, 4) > 500;
    };
    ASSERT_TRUE(play(to_play + past_hint + click_number(9) + click_done + "wait 2500\n", watch));
    EXPECT_EQ(bet_at_spot_round, 250);
    EXPECT_EQ(money_at_spot_round, 0u);
    EXPECT_EQ(keno.game_ended, 1);
    EXPECT_EQ(keno.account.bet, 0);
    EXPECT_EQ(read_digits(569, 244, 4), "   0");
    EXPECT_TRUE(game_over_box);
}

// From 99999950 the bet of 100 leaves 99999850, and the single hit on number 80 must bring the
// cash to exactly MONEY_LIMIT, not past it.
TEST_F(KenoPlay, APayoutThatReachesTheLimitEndsTheGameAsWon)
{
    auto rich = once([] { return keno.marking_round && keno.hint_rounds >= 1; }, [] { keno.account.money = 99999950; });
    auto pick = pick_when_spot_round(*host, 1);
    bool ended = false;
    auto watch = [&] {
        rich();
        pick();
        // The flag lets the extra waiting be loaded a single time, though game_ended stays set
        // over many polls.
        if (keno.game_ended && !ended) {
            ended = true;
            host->load_script("wait 30000\n");  // the message and jingles on both pages, then the menu
        }
    };
    ASSERT_TRUE(play(to_play + past_hint + click_number(80) + click_done + "wait 2500\n", watch));
    EXPECT_EQ(keno.game_ended, 1);
    EXPECT_EQ(keno.account.money, MONEY_LIMIT);
    EXPECT_TRUE(ended);
    // The round screen is drawn on both pages, so the message and its jingles come once for each
    // (590 Hz sounds in the second jingle only).
    EXPECT_EQ(beeps_at(590), 2);
    EXPECT_EQ(pixel(30, 5), background_dot(30, 5)) << "the game has left its screen for the menu";
}

TEST_F(KenoPlay, ManyRoundsHoldOneDoneSignBackgroundAtATime)
{
    std::string script = to_play + past_hint + click_number(4);
    // Band 3 is BOSS, and coming back from it runs after_boss, which starts a round with a newly
    // drawn screen. Four of these after the opening round make the five rounds expected below.
    for (int i = 0; i < 4; ++i)
        script += click_button(3) + "wait 300\nkey Space\n" + past_hint;
    // The extremes start the wrong way round, so if no poll met the condition they would stay
    // unequal and the test would fail instead of passing on nothing.
    unsigned long least = ~0ul, most = 0;
    int rounds = 0;
    auto watch = [&] {
        // Compares from the fourth round on, where no marking hint appears any more, so the free
        // memory is read with the same things on the screen each time.
        if (keno.hint_rounds > 3 && keno.marking_round) {
            least = std::min(least, pc::farcoreleft());
            most = std::max(most, pc::farcoreleft());
        }
        rounds = keno.hint_rounds;
    };
    ASSERT_TRUE(play(script, watch));
    EXPECT_EQ(rounds, 5);
    EXPECT_EQ(least, most) << "each new round screen frees the last background before saving one";
}

using KenoPanels = KenoMachine;

// Sets the counters by hand and calls compute_payoff directly, with no round played. The second
// call must store 0 yet leave the drawn 16 standing, while the fields for the spots and hits still
// read 20 and 1.
TEST_F(KenoPanels, APayoffOf0LeavesThePayoffFieldAsItWas)
{
    start_graphics();
    keno.account.bet = 4;
    keno.marked_count = 20;
    keno.hits = 1;
    keno.picked_count = 1;
    compute_payoff();
    EXPECT_EQ(keno.payoff, 16u);
    EXPECT_EQ(read_digits(514, 285, 8), "      16");
    keno.picked_count = 20;  // the same hit over all twenty spots pays 4 x 20 % = 0
    compute_payoff();
    EXPECT_EQ(keno.payoff, 0u);
    EXPECT_EQ(read_digits(514, 285, 8), "      16");
    EXPECT_EQ(read_digits(494, 204, 3), " 20");
    EXPECT_EQ(read_digits(494, 244, 3), "  1");
}

// ---- one press, one action: every place a press acts, pressed four ways ----

// The four presses of press_at, but with the click and the double click made as this game's
// other tests click (click_at).
static std::string press_or_click_at(int x, int y, Press how)
{
    // The pointer is moved first, so the press falls on the place under test and the game sees it
    // arrive there.
    const std::string at = "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
    switch (how) {
    case Press::quick: return at + "press\nwait 30\nrelease\nwait 20\n";
    case Press::click: return click_at(x, y);
    case Press::held: return at + "press\nwait 1500\nrelease\nwait 20\n";
    // click_at already ends with a wait of 20 ms, so the second click comes about 60 ms after the
    // first.
    case Press::twice: return click_at(x, y) + "wait 40\n" + click_at(x, y);
    }
    return "";
}

// Both ends count: mark_numbers(1, 19) makes nineteen marks, one short of the number that starts
// the spot round by itself.
static std::string mark_numbers(int first, int last)
{
    std::string s;
    for (int n = first; n <= last; ++n)
        s += click_number(n);
    return s;
}
// Picks spots 0 to count - 1 in reading order. A later press must fall outside them to count as a
// new pick; after nineteen, the table presses row 5, column 5, which is spot 55.
static std::string pick_spots(int count)
{
    std::string s;
    for (int spot = 0; spot < count; ++spot)
        s += click_spot(spot);
    return s;
}
// press_cases copies this string while static objects are being built, so it has to be defined
// above that table.
static const std::string to_spot_round = mark_numbers(7, 7) + click_done + "wait 300\n";

struct PressCase {
    const char* name;
    std::string before;  // the script that leads to the state pressed in
    int x, y;
    std::string after;                      // the script that lets the action play out
    // May pack two results into one number. Where picks and 100 times the beeps are added, 101
    // means one spot picked and one beep; where ten times marking_round is added to the marks, 11
    // means a new marking round with one mark kept.
    std::function<int(KenoMachine&)> seen;  // what the press did, read at the end
    int expected[4];                        // by Press; -1: a refused choice that repeats while held
};

class OnePress : public KenoMachine, public ::testing::WithParamInterface<std::tuple<int, Press>> {
public:
    // Opens the protected beeps_at to the table's lambdas, which stand outside the class and reach
    // this method by casting their KenoMachine to OnePress.
    int beeps(unsigned hz) const { return beeps_at(hz); }
};

// Declared ahead because the test body comes before the table it reads.
static const PressCase& press_case(int i);

TEST_P(OnePress, OnePressActsOnce)
{
    const PressCase& c = press_case(std::get<0>(GetParam()));
    const Press how = std::get<1>(GetParam());
    keno.hint_rounds = 3;  // no hints from here on, as from a program run's fourth round
    play(to_play + c.before + press_or_click_at(c.x, c.y, how) + c.after);
    const int want = c.expected[static_cast<int>(how)];
    // A refused CHANGE BET beeps again for as long as the button is held, so the count depends on
    // timing and at least one beep is all that is asked.
    if (want < 0)
        EXPECT_GE(c.seen(*this), 1);
    else
        EXPECT_EQ(c.seen(*this), want);
}

// clang-format off
static const PressCase press_cases[] = {
    {"a number", "", cell_centre_x(4), cell_centre_y(2), "wait 300\n",
     [](KenoMachine&) { return keno.marked_count; }, {1, 1, 1, 0}},
    {"the twentieth number picks no spot", mark_numbers(1, 19), cell_centre_x(9), cell_centre_y(1), "wait 300\n",
     [](KenoMachine& m) { return keno.picked_count + 100 * static_cast<OnePress&>(m).beeps(436); }, {0, 0, 0, 101}},
    {"DONE", mark_numbers(7, 7), 414, 66, "wait 300\n",
     [](KenoMachine&) { return (1 - keno.marking_round) + 10 * keno.picked_count; }, {1, 1, 1, 1}},
    {"a spot", to_spot_round, cell_centre_x(3), cell_centre_y(3), "wait 300\n",
     [](KenoMachine&) { return keno.picked_count; }, {1, 1, 1, 1}},  // twice on one spot: picked once
    {"the twentieth spot, and a click while the spots are uncovered", to_spot_round + pick_spots(19),
     cell_centre_x(5), cell_centre_y(5), "wait 30000\n",
     [](KenoMachine&) { return keno.marking_round * 10 + keno.marked_count; }, {11, 11, 11, 11}},
    {"CHANGE BET", "", 556, 28, "wait 300\n",
     [](KenoMachine&) { return keno.account.bet_window_opens; }, {1, 1, 1, 1}},
    {"CHANGE BET refused in the spot round", to_spot_round, 556, 28, "wait 300\n",
     [](KenoMachine& m) { return static_cast<OnePress&>(m).beeps(200); }, {-1, -1, -1, -1}},
    {"SOUND", "", 556, 56, "wait 300\n", [](KenoMachine&) { return 1 - sound_on.load(); }, {1, 1, 1, 0}},
    {"PAUSE", "", 556, 84, "wait 300\n", [](KenoMachine&) { return static_cast<int>(play_state.paused); }, {1, 1, 1, 0}},
    {"BOSS", "", 556, 112, "wait 300\n",
     [](KenoMachine&) { return KenoMachine::pixel(30, 5) == 0 ? 1 : 0; }, {1, 1, 1, 0}},
    {"EXIT", "", 556, 140, "wait 300\n", [](KenoMachine&) { return static_cast<int>(play_state.running == 0); }, {1, 1, 1, 1}},
};
// clang-format on
static const PressCase& press_case(int i) { return press_cases[i]; }

// Crosses every row of the table with every kind of press. The range comes from the table's size,
// so a new row is run without a change here, but it needs a name of its own because the test's
// name is built from it.
INSTANTIATE_TEST_SUITE_P(EveryPlace, OnePress,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(press_cases))),
                                            ::testing::ValuesIn(presses)),
                         [](const auto& info) {
                             return press_test_name(press_cases[std::get<0>(info.param)].name, std::get<1>(info.param));
                         });

}  // namespace keno
