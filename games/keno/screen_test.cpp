// The number hunt's spot round on the screen: the watching eyes, the burst at the green dot, BOSS, the buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "case_names.h"
#include "keno_test_machine.h"
#include "title_pictures.h"

namespace keno {

using namespace keno_test;

// Gazes are numbered in threes, left 0 to 2, straight 3 to 5, right 6 to 8, and within each three
// they run up, level, down. The cases sit at the borders: 16 to the right is still straight and 17
// is right; 5 down is level and 6 is down.
struct GazeCase {
    int mx, my;  // the pointer, relative to the eyes' top-left corner
    int gaze;
};
class Gaze : public ::testing::TestWithParam<GazeCase> {};

TEST_P(Gaze, LooksTowardThePointer)
{
    // A corner away from the screen's edge keeps the pointer's coordinates positive for the
    // negative offsets: -30, +2 becomes (70, 52).
    const int ex = 100, ey = 50;
    EXPECT_EQ(gaze_toward(ex, ey, ex + GetParam().mx, ey + GetParam().my), GetParam().gaze)
        << "pointer at +" << GetParam().mx << ", +" << GetParam().my;
}

// clang-format off
static const GazeCase gazes[] = {
    {-1, -1, 0}, {-30, 2, 1}, {-1, 6, 2},   // left: up, level (the pointer level with the eyes), down
    {0, -1, 3},  {8, 0, 4},   {16, 5, 4},   {16, 6, 5},  // straight
    {17, -9, 6}, {40, 2, 7},  {17, 100, 8}, // right
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Pointer, Gaze, ::testing::ValuesIn(gazes), [](const auto& info) {
    // GoogleTest takes only letters, digits and underscores in a case name, so offsets with a
    // minus sign need the helper.
    return "at_" + case_names::numbers({info.param.mx, info.param.my});
});

// The screen tests below recognise a gaze by its picture; if two pictures were alike, they could
// pass with the wrong gaze on the screen.
TEST(EyesPictures, EveryGazeDiffersFromEveryOther)
{
    for (int a = 0; a < EYE_PICTURES; ++a)
        for (int b = a + 1; b < EYE_PICTURES; ++b)
            EXPECT_NE(eyes_picture(a).pixels, eyes_picture(b).pixels) << a << " and " << b;
}

// Marks 1..5 and presses DONE: the spot round with the eyes on, past its hint.
static const std::string to_spot_round = to_play + past_hint + click_number(1) + click_number(2) + click_number(3) +
    click_number(4) + click_number(5) + click_done + "wait 2100\n";

using KenoScreen = KenoMachine;

// Screen coordinates, unlike the offsets of GazeCase, since here one pointer is judged from all
// the cells at once.
struct PointerCase {
    int x, y;
};
// KenoMachine is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class EyesFollow : public KenoMachine, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(EyesFollow, EveryCoveredSpotSoonLooksAtThePointer)
{
    const PointerCase& p = GetParam();
    ASSERT_TRUE(play(to_spot_round + "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 1500\n"));
    int looking = 0;
    for (int cell = 0; cell < NUMBERS; ++cell) {
        const int ex = eye_x(cell), ey = eye_y(cell);
        // A cell without a recorded gaze has no eyes to compare. One that has a gaze must already
        // match the pointer's final place, both in the record and on the screen.
        if (keno.last_gaze[cell] == NO_GAZE)
            continue;
        ++looking;
        const int gaze = gaze_toward(ex, ey, p.x, p.y);
        EXPECT_EQ(keno.last_gaze[cell], gaze) << "cell " << cell;
        EXPECT_TRUE(shows(eyes_picture(gaze), ex, ey)) << "cell " << cell << " gaze " << gaze;
    }
    // Cells are chosen at random, so a few may not have had their turn yet; five of the eighty are
    // allowed for.
    EXPECT_GE(looking, 75) << "one random cell a turn covers the grid in a second and a half";
}

// From (2, 2), up and left of the grid, all the eyes should show gaze 0. The point (200, 87) lies
// among the cells, so there the expected gaze changes from cell to cell.
static const PointerCase pointers[] = {{600, 340}, {2, 2}, {200, 87}, {110, 12}};
INSTANTIATE_TEST_SUITE_P(Places, EyesFollow, ::testing::ValuesIn(pointers), [](const auto& info) {
    return "at_" + case_names::numbers({info.param.x, info.param.y});
});

TEST_F(KenoScreen, EyesLevelWithThePointerOnItsLeftLookLeft)
{
    // Cell (3, 6): eyes at (227, 70); the pointer 40 pixels to their left, two below their top.
    ASSERT_TRUE(play(to_spot_round + "move 187 72\nwait 1500\n"));
    // Row 3, column 6 is cell 3 * 10 + 6 = 36. The offset is -40, +2, which is left and level,
    // hence gaze 1.
    EXPECT_EQ(keno.last_gaze[36], 1);
    EXPECT_TRUE(shows(eyes_picture(1), 227, 70));
}

TEST_F(KenoScreen, TheGreenDotBurstsThePointerEveryTimeItIsEntered)
{
    int bursts = 0;
    bool whole = false, dot = false;
    auto watch = [&] {
        // Pixels can be read only once graphics are open, and the dot belongs to the spot round,
        // so polls outside it are passed over.
        if (!gfx::is_open() || keno.marking_round)
            return;
        dot |= pixel(388, 58) == 2;
        // The first frame shows the whole pointer with its tip on the dot.
        const bool now_whole = shows(burst_picture(0), BURST_X, BURST_Y);
        // Counts the change from not whole to whole, so a first frame that stays up for several
        // polls still counts as one burst.
        bursts += now_whole && !whole;
        whole = now_whole;
    };
    ASSERT_TRUE(play(to_spot_round + "move 389 60\nwait 1200\n", watch));
    EXPECT_TRUE(dot);
    // The pointer rests on the dot for over a second, yet the burst must not start again until it
    // has left.
    EXPECT_EQ(bursts, 1);
    EXPECT_TRUE(shows(burst_picture(BURST_FRAMES - 1), BURST_X, BURST_Y)) << "plain background is left";
    EXPECT_NE(pixel(388, 58), 2);
    EXPECT_EQ(mouse.last_mouse_x, 388) << "the pointer is parked on the dot";
    EXPECT_EQ(mouse.last_mouse_y, 58);

    // A fresh machine for the second run. The lambda holds bursts and whole by reference, so they
    // must be cleared by hand or the first run's burst would be counted too.
    fresh(1700000000);
    bursts = 0;
    whole = false;
    ASSERT_TRUE(
        play(to_spot_round + "move 389 60\nwait 1200\nmove 300 300\nwait 100\nmove 390 59\nwait 1200\n", watch));
    EXPECT_EQ(bursts, 2) << "moving off and back plays it again";
}

TEST_F(KenoScreen, BossInTheSpotRoundStartsANewRoundKeepingTheMarksAndLosingTheBet)
{
    // Filled once, at the first poll of the spot round with the eyes on, before BOSS leads to a
    // new placement that overwrites keno.hidden.
    std::uint8_t hidden_before[NUMBERS] = {};
    auto watch = once([] { return !keno.marking_round && keno.eyes_on; },
                      [&] { std::copy(keno.hidden, keno.hidden + NUMBERS, hidden_before); });
    // Two picks, BOSS, then a key ends the boss screen one second later (a new second, new places).
    ASSERT_TRUE(play(to_spot_round + click_spot(11) + click_spot(12) + "wait 1000\n" + click_button(3) +
                         "wait 500\nkey Space\nwait 2500\n",
                     watch));
    EXPECT_EQ(keno.marking_round, 1);
    EXPECT_EQ(keno.marked_count, 5);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(keno.marked[n - 1], 1);
    EXPECT_EQ(keno.picked_count, 0);
    EXPECT_EQ(keno.hits, 0);
    // 5000 less the bet of 100 paid at DONE; a refund would show 5000.
    EXPECT_EQ(keno.account.money, 4900u) << "the bet paid at DONE is not returned";
    EXPECT_FALSE(std::equal(keno.hidden, keno.hidden + NUMBERS, hidden_before)) << "the numbers are hidden anew";
    // This point lies 5 pixels inside the first tile, whose corner is (30, 5), so it shows the
    // colour of the marked number 1.
    EXPECT_EQ(pixel(30 + 5, 5 + 5), 2) << "the number board shows the marks";
}

TEST_F(KenoScreen, ChangeBetInTheSpotRoundOnlyBeeps)
{
    ASSERT_TRUE(play(to_spot_round + click_button(0) + "wait 300\n"));
    EXPECT_GE(beeps_at(200), 1);
    // An open window would hold the background it covers, so a null image shows that none was
    // opened.
    EXPECT_EQ(keno_program.tables.windows[BET_WINDOW].saved_image, nullptr) << "no bet window";
    EXPECT_EQ(keno.account.bet, 100);
}

TEST_F(KenoScreen, ABetChosenInTheWindowIsNotChargedAgainAtDone)
{
    // 50 from the grid, then OK; then one mark and DONE.
    int x = 0, y = 0;
    // Asks for the corner of the 50 in the bet grid; the click goes 15 right and 5 down from it,
    // to land inside the cell.
    bet_grid_corner(50, x, y);
    ASSERT_TRUE(play(to_play + past_hint + click_button(0) + "wait 300\n" + click_at(x + 15, y + 5) + "wait 200\n" +
                     click_at(418, 217) + "wait 300\n" + click_number(30) + click_done + "wait 2500\n"));
    EXPECT_EQ(keno.account.bet, 50);
    // 5000 - 50, charged once by the window; a second charge in finish_marking() would leave 4900.
    EXPECT_EQ(keno.account.money, 4950u);
    EXPECT_EQ(keno.account.bet_taken, 0) << "settled at DONE";
    EXPECT_EQ(keno.marking_round, 0);
    EXPECT_EQ(read_digits(569, 244, 4), "  50");
}

TEST_F(KenoScreen, WhilePausedTheBoardTakesNoClicks)
{
    ASSERT_TRUE(play(to_play + past_hint + click_button(2) + "wait 200\n" + click_number(8) + click_done +
                     "key F4\nwait 200\n"));
    EXPECT_EQ(play_state.paused, 1);
    EXPECT_EQ(keno.marked_count, 0);
    EXPECT_EQ(keno.marking_round, 1);
    // The second run pauses and resumes before the same click on number 8. That the mark now
    // counts shows that the pause, not a misplaced click, kept it off before.
    fresh(1700000000);
    ASSERT_TRUE(
        play(to_play + past_hint + click_button(2) + "wait 200\n" + click_button(2) + "wait 200\n" + click_number(8)));
    EXPECT_EQ(play_state.paused, 0);
    EXPECT_EQ(keno.marked_count, 1);
}

TEST_F(KenoScreen, TuneKeysStartTunesAndF3DoesNothing)
{
    // Past the title tune, which the title screen starts.
    const std::string quiet = "wait " + std::to_string(tune_length_ticks(1) * 55 + 1000) + "\n";
    ASSERT_TRUE(play(to_play + quiet + "key F3\nwait 100\n"));
    EXPECT_EQ(tune_busy.load(), 0);
    fresh(1700000000);
    ASSERT_TRUE(play(to_play + quiet + "key F6\nwait 100\n"));
    EXPECT_EQ(tune_busy.load(), 1);
}

TEST_F(KenoScreen, WithoutAMouseDriverTheErrorPageComesBeforeAnyRound)
{
    // The driver is taken away before the program starts, so its start-up already finds no mouse.
    pc::set_mouse_driver_present(false);
    ASSERT_TRUE(play(to_play));
    // start_round() raises this count for each round it begins, so 0 proves that it never got that
    // far.
    EXPECT_EQ(keno.hint_rounds, 0) << "no round was started";
    EXPECT_FALSE(shows(blank_tile_picture(), 30, 5)) << "no board was drawn";
}

TEST_F(KenoScreen, TheTitleBalloonsAndEmblemLoopOverTheirGround)
{
    int balloon_steps = 0, emblem_steps = 0, balloon = 0, emblem = 0;
    auto watch = [&] {
        // Compares the frame with the one seen at the previous poll, so steps are counted, not
        // polls.
        balloon_steps += title_loops.title_anim.frame != balloon;
        emblem_steps += title_loops.emblem_anim.frame != emblem;
        balloon = title_loops.title_anim.frame;
        emblem = title_loops.emblem_anim.frame;
    };
    ASSERT_TRUE(play("wait 1500\n", watch));  // still on the title screen
    // One step every second tick: 27 ticks in a second and a half.
    EXPECT_NEAR(balloon_steps, 14, 1);
    EXPECT_NEAR(emblem_steps, 14, 1);
    // The picture on the screen is two behind the frame counter, counted from 0. Adding
    // BALLOON_FRAMES first keeps the remainder from going negative: frame 1 gives BALLOON_FRAMES -
    // 1, the last picture.
    const int last = (title_loops.title_anim.frame + BALLOON_FRAMES - 2) % BALLOON_FRAMES;
    EXPECT_TRUE(shows(balloon_picture(last), title_loops.title_anim.x, title_loops.title_anim.y, 0))
        << "balloons " << last + 1 << " over black";
}

TEST_F(KenoScreen, WhilePausedTheEyesStillFollowThePointer)
{
    ASSERT_TRUE(play(to_spot_round + click_button(2) + "move 2 2\nwait 1500\n"));
    EXPECT_EQ(play_state.paused, 1);
    int up_left = 0, clear = 0;  // of the eyes the pause notice leaves clear
    for (int cell = 0; cell < NUMBERS; ++cell) {
        const int ex = eye_x(cell), ey = eye_y(cell);
        // A pair of eyes takes 16 by 5 pixels; a cell is left out when that box touches the
        // notice's box at all.
        if (ex <= messages.last_box_x2 && ex + 15 >= messages.last_box_x1 && ey <= messages.last_box_y2 &&
            ey + 4 >= messages.last_box_y1)
            continue;
        ++clear;
        up_left += keno.last_gaze[cell] == 0;
    }
    // Makes sure the notice hides ten cells at most, so that the next check still speaks for
    // nearly the whole grid.
    EXPECT_GE(clear, 70);
    EXPECT_GE(up_left, clear - 5);
}

struct BandCase {
    int y;
    int band;  // -1: on the column's edge, which is no button
};
class ButtonBands : public KenoMachine, public ::testing::WithParamInterface<BandCase> {};

TEST_P(ButtonBands, FiveBoxesOf28PixelsEachAnswerForThemselves)
{
    // The button column's bounds are recorded as the round's screen is drawn, so the program has
    // to run before button_band() can be asked.
    ASSERT_TRUE(play(to_play + past_hint));
    EXPECT_EQ(play_state.button_column.left, 497);  // as message_box reports its first box
    EXPECT_EQ(play_state.button_column.top, 14);
    EXPECT_EQ(play_state.button_column.right, 616);
    EXPECT_EQ(play_state.button_column.bottom, 153);
    // 556 is the middle of the column, well away from its left and right edges, so the answer
    // depends on y alone.
    EXPECT_EQ(button_band(556, GetParam().y, 5), GetParam().band) << "y " << GetParam().y;
}

// Each pair is the first and last row of a button, and the results agree with (y - 14) / 28: 69
// gives 1 and 70 gives 2. The edge rows 14 and 153 belong to no button, so the first and last
// buttons have 27 rows that answer.
static const BandCase bands[] = {
    {14, -1}, {15, 0}, {41, 0}, {42, 1}, {69, 1}, {70, 2}, {97, 2}, {98, 3}, {125, 3}, {126, 4}, {152, 4}, {153, -1},
};
INSTANTIATE_TEST_SUITE_P(Column, ButtonBands, ::testing::ValuesIn(bands),
                         [](const auto& info) { return "y_" + std::to_string(info.param.y); });

TEST_F(KenoScreen, TheLowestRowOfBossStillMeansBoss)
{
    ASSERT_TRUE(play(to_play + past_hint + click_at(556, 125) + "wait 300\n"));
    // (30, 5) is the corner of the first board tile, so a 0 there means the board is gone. One row
    // lower, at 126, the click would have gone to the button below.
    EXPECT_EQ(pixel(30, 5), 0) << "the boss sheet has cleared the screen";
}

TEST_F(KenoScreen, ABetWindowClosedAt0PlaysTheRoundForNothing)
{
    ASSERT_TRUE(play(to_play + past_hint + click_button(0) + "wait 300\n" + click_at(418, 217) + "wait 300\n" +
                     click_number(30) + click_done + "wait 2500\n"));
    EXPECT_EQ(beeps_at(600), 1) << "OK without a bet warns";
    EXPECT_EQ(keno.account.bet, 0);
    // The round goes ahead, and DONE takes a bet of 0, so the cash is untouched.
    EXPECT_EQ(keno.account.money, 5000u);
    EXPECT_EQ(keno.marking_round, 0);
}

TEST_F(KenoScreen, TheBurstsLastFrameIsTheScreensOwnBackground)
{
    // Draws the background directly, with no round played, so the comparison can't be upset by
    // anything a game left on the screen.
    start_graphics();
    paint_background();
    EXPECT_TRUE(shows(burst_picture(BURST_FRAMES - 1), BURST_X, BURST_Y));
}

// An uncovered spot is the blank tile with its number's bar: nothing of the tick stays around it.
TEST_F(KenoScreen, AnUncoveredSpotKeepsNothingOfItsTick)
{
    std::string picks;
    for (int spot = 0; spot < MOST_MARKS; ++spot)
        picks += click_spot(spot);
    std::vector<std::uint8_t> uncovered;  // the board as last seen with all twenty spots uncovered
    auto watch = [&] {
        // The count is 20 twice: at the last pick, with the spots still covered, and again after
        // the last uncovering. Each match overwrites the copy, so the one that remains shows the
        // uncovered board.
        if (!keno.marking_round && keno.picked_count == MOST_MARKS)
            uncovered.assign(gfx::page_pixels(0), gfx::page_pixels(0) + SCREEN_WIDTH * SCREEN_HEIGHT);
    };
    ASSERT_TRUE(play(to_spot_round + picks + "wait 30000\n", watch));
    ASSERT_FALSE(uncovered.empty());
    // Without this, a run that stopped during the uncovering could leave the earlier copy, taken
    // at the last pick, to be judged.
    ASSERT_EQ(keno.marking_round, 1) << "the next round has started";
    const Picture& tile = blank_tile_picture();
    for (int spot = 0; spot < MOST_MARKS; ++spot) {
        const int x0 = cell_x(spot % BOARD_COLS), y0 = cell_y(Board::upper, spot / BOARD_COLS);
        int wrong = 0;
        for (int y = 0; y < tile.height; ++y)
            for (int x = 0; x < tile.width; ++x) {
                // The bar and its number differ from spot to spot, so this rectangle is left out;
                // the rest of the tile must match the blank picture pixel for pixel.
                const bool bar = x >= 4 && x <= 27 && y >= 4 && y <= 15;
                if (!bar)
                    wrong += uncovered[(y0 + y) * SCREEN_WIDTH + x0 + x] != tile.at(x, y);
            }
        EXPECT_EQ(wrong, 0) << "spot " << spot;
    }
}

// The eyes under the pause notice are not drawn into it, and after RESUME every pair of eyes on
// the screen is the gaze the game believes it shows.
TEST_F(KenoScreen, TheEyesLeaveThePauseNoticeAlone)
{
    std::vector<std::uint8_t> at_pause;
    auto watch = [&] {
        // Copies the page at the first poll that finds the game paused and then leaves it alone,
        // so later drawing into the notice shows up as a difference.
        if (play_state.paused && at_pause.empty())
            at_pause.assign(gfx::page_pixels(0), gfx::page_pixels(0) + SCREEN_WIDTH * SCREEN_HEIGHT);
    };
    // Up-left before the pause, about while it stands, and at last toward RESUME, pressed from there.
    const std::string before = to_spot_round + "move 2 2\nwait 800\n" + click_button(2);
    const std::string look_around = "move 340 345\nwait 800\nmove 2 160\nwait 800\nmove 556 84\nwait 800\n";
    ASSERT_TRUE(play(before + look_around, watch));
    ASSERT_EQ(play_state.paused, 1);
    ASSERT_FALSE(at_pause.empty());
    const int x1 = messages.last_box_x1, y1 = messages.last_box_y1, x2 = messages.last_box_x2,
              y2 = messages.last_box_y2;
    // Cell 70 is the first of grid row 7. If the notice covered no eyes, finding it unchanged
    // would prove nothing.
    ASSERT_LT(y1, eye_y(70)) << "the notice covers eyes of grid row 7";
    int changed = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            changed += pixel(x, y) != at_pause[y * SCREEN_WIDTH + x];
    EXPECT_EQ(changed, 0) << "the notice stays as it was drawn";

    fresh(1700000000);
    ASSERT_TRUE(play(before + look_around + click_button(2) + "wait 1500\n"));
    ASSERT_EQ(play_state.paused, 0);
    for (int cell = 0; cell < NUMBERS; ++cell) {
        if (keno.last_gaze[cell] == NO_GAZE)
            continue;
        // Cells that lay under the notice count too: a gaze recorded during the pause but never
        // drawn once the notice was gone would fail here.
        EXPECT_TRUE(shows(eyes_picture(keno.last_gaze[cell]), eye_x(cell), eye_y(cell)))
            << "cell " << cell << " shows gaze " << int(keno.last_gaze[cell]);
    }
}

}  // namespace keno
