// The 21 game through the headless host: uncovering, FINISHED, the grenade, balloons, BOSS, pause, maxima.
#include <algorithm>

#include "cards21_test_machine.h"

namespace cards21 {

// Plays the game on a test machine and checks what it leaves behind. A test fixes the cards with
// layout or screen_with, then either feeds play a script of moves, clicks, keys and waits in
// milliseconds, or calls the game's functions directly. Results are read from the shared game,
// board and anim, from screen pixels and from the tones sounded. Probes look at the state in the
// middle of a script, and a function passed to play presets words such as money or lives.
static std::string drag_over_grid()
{
    std::string s = "move " + std::to_string(cell_centre_x(0)) + " " + std::to_string(cell_centre_y(0)) + "\npress\n";
    for (int row = 0; row < GRID; ++row)
        for (int col = 0; col < GRID; ++col)
            s += "move " + std::to_string(cell_centre_x(col)) + " " + std::to_string(cell_centre_y(row)) +
                "\nwait 3000\n";
    return s + "release\nwait 300\n";
}

// Samples a point 4 pixels left of the card, halfway down its 32 rows, where the cell's frame
// runs: 2 is green, 7 is grey.
static int frame_colour(int row, int col) { return Cards21Machine::pixel(cell_x(col) - 4, cell_y(row) + 16); }

// Field colour of a sum box: a sum of 20 gives 14, 21 gives 10 and 26 gives 12.
static int expected_field(int sum) { return sum < 21 ? 14 : sum == 21 ? 10 : 12; }

// Rows 0, 1 and 3 and column 0 reach 21; the others do not.
static const char* const many_lines =
    "5S 5D 5H 3C 3S "
    "KS 2D 2H 2C 5C "
    "2S 4D 9H 9C 9S "
    "AS 3D 4H 6C 7D "
    "4C 8S 7H 8D 6H";

// One press is held over the whole grid, so the cells are uncovered by moving alone, row by row.
// The long wait at each cell leaves time for the delays in score_lines.
TEST_F(Cards21Machine, DraggingUncoversEveryCellWithItsSumBoxesAndGreenFrames)
{
    layout = many_lines;
    EXPECT_FALSE(play("wait 300\n" + drag_over_grid()));
    int lines_at_21 = 0;
    for (int row = 0; row < GRID; ++row)
        for (int col = 0; col < GRID; ++col) {
            ASSERT_EQ(board.cell_state[row][col], CARD_SHOWN) << row << "," << col;
            // One line at 21 is enough for a green frame, whatever the crossing line holds.
            const bool green = board.row_sum[row] == 21 || board.col_sum[col] == 21;
            EXPECT_EQ(frame_colour(row, col), green ? 2 : 7) << row << "," << col;
        }
    for (int i = 0; i < GRID; ++i) {
        lines_at_21 += (board.row_sum[i] == 21) + (board.col_sum[i] == 21);
        EXPECT_EQ(pixel(GRID_X + 250 + 9, GRID_Y + 8 + CELL_PITCH * i + 14), expected_field(board.row_sum[i]))
            << "row " << i;
        EXPECT_EQ(pixel(GRID_X - 5 + CELL_PITCH * i + 9, GRID_Y + 245 + 14), expected_field(board.col_sum[i]))
            << "col " << i;
    }
    // Row 0 is 5+5+5+3+3 = 21. Row 2 is 2+4+9+9+9 = 33, which has no ace to lower it and so stays
    // over.
    EXPECT_EQ(board.row_sum[0], 21);
    EXPECT_EQ(board.row_sum[2], 33);
    // Rows 0, 1 and 3 make at least three lines; ten would mean that all five rows and all five
    // columns stand at 21.
    EXPECT_GE(lines_at_21, 3);
    EXPECT_LT(lines_at_21, 10);
}

// A card that takes a row off 21 turns its frames grey again, with the low tone first, but a
// cell whose column still holds 21 keeps its green frame.
TEST_F(Cards21Machine, LeavingTwentyOneGreysTheRowButKeepsCrossingColumns)
{
    screen_with(
        "7S 7D 7H 5C -- "
        "KS -- -- -- -- "
        "4S -- -- -- -- ");
    // Row 0 becomes 7+7+7 = 21 and column 0 becomes 7+10+4 = 21, so the two lines cross at the
    // first cell.
    for (auto [row, col] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}})
        click_cell(row, col);
    ASSERT_EQ(board.row_sum[0], 21);
    ASSERT_EQ(board.col_sum[0], 21);
    EXPECT_EQ(frame_colour(0, 1), 2);
    // The 5 takes row 0 from 21 to 26. Column 3 holds nothing but this card, so the row is the one
    // line that leaves 21 and the low tone sounds once.
    click_cell(0, 3);
    EXPECT_EQ(board.row_sum[0], 26);
    EXPECT_EQ(frame_colour(0, 0), 2) << "column 0 still sums to 21";
    EXPECT_EQ(frame_colour(0, 1), 7);
    EXPECT_EQ(frame_colour(0, 3), 7);
    EXPECT_EQ(tones(100), 1);
    EXPECT_EQ(pixel(GRID_X + 250 + 9, GRID_Y + 8 + 14), 12) << "a red box over 21";
}

// ---- FINISHED ----

struct FinishCase {
    const char* name;
    const char* cells;
    // Cells to click as row and column, in this order.
    std::vector<std::pair<int, int>> uncover;
    // What FINISHED should leave: lines is the number of 21s and so also the dollars paid, lives
    // is what remains of the starting 3.
    int lines, lives;
};

class Finished : public Cards21Machine, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(Finished, PaysADollarPerTwentyOneOrTakesALife)
{
    const FinishCase& c = GetParam();
    layout = c.cells;
    std::string script = "wait 300\n";
    for (auto [row, col] : c.uncover)
        script += click_cell_at(row, col, 3000);
    // Band 0 is the FINISHED button. The 15 seconds let the life loss or the credit count run out
    // and the next screen be dealt.
    script += click_band(0, 15000);
    EXPECT_FALSE(play(script));
    EXPECT_EQ(game.money, c.lines);
    EXPECT_EQ(game.lives, c.lives);
    EXPECT_EQ(game.score, 1);
    EXPECT_EQ(tones(740), c.lines) << "one tick per dollar";
    EXPECT_EQ(tones(200), c.lives < 3 ? 1 : 0) << "the tank's shot";
    for (int row = 0; row < GRID; ++row)
        for (int col = 0; col < GRID; ++col)
            EXPECT_EQ(board.cell_state[row][col], COVERED) << "a new screen";
}

// "none" leaves a 5, so a life goes. "one" is ace and king, 11+10 = 21. "three" has row 0 at
// 7+7+7, and columns 0 and 1 at 7+10+4 each, while rows 1 and 2 stay at 20 and 8.
INSTANTIATE_TEST_SUITE_P(Cards21, Finished,
                         ::testing::Values(FinishCase{"none", "5S 5D", {{0, 0}}, 0, 2},
                                           FinishCase{"one", "AS KH", {{0, 0}, {0, 1}}, 1, 3},
                                           FinishCase{"three",
                                                      "7S 7D 7H -- -- "
                                                      "KS KD -- -- -- "
                                                      "4S 4D -- -- -- ",
                                                      {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 1}},
                                                      3,
                                                      3}),
                         [](const auto& info) { return std::string(info.param.name); });

// With all sums at 0, finish_screen sounds its 250 Hz refusal and returns before it touches score
// or lives.
TEST_F(Cards21Machine, FinishedWithNothingUncoveredIsRefused)
{
    EXPECT_FALSE(play("wait 300\n" + click_band(0, 1000)));
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.lives, 3);
    EXPECT_EQ(tones(250), 1);
}

// Score 13 becomes 14, and (14 - 1) % 13 is 0, so a bonus life is due. It lifts the lives from 0
// back to 1 before finish_screen tests for the end of the game.
TEST_F(Cards21Machine, LosingTheLastLifeOnTheFourteenthScreenKeepsTheGameGoing)
{
    layout = "5S";
    EXPECT_FALSE(play("wait 300\n" + click_cell_at(0, 0) + click_band(0, 15000), [] {
        game.lives = 1;
        game.score = 13;
    }));
    EXPECT_EQ(game.score, 14);
    EXPECT_EQ(game.lives, 1);
    EXPECT_EQ(tones(640), 13) << "the bonus life's ticks";
}

TEST_F(Cards21Machine, GameOverEndsTheGame)
{
    layout = "5S";
    // The Space answers the wait in game_over; only after it is game.over set, which lets the
    // FINISHED hook stop the loop.
    EXPECT_TRUE(play("wait 300\n" + click_cell_at(0, 0) + click_band(0, 12000) + "key Space\nwait 500\n",
                     [] { game.lives = 1; }));
    EXPECT_EQ(game.lives, 0);
}

// The screen that ends the game counts in the score that GAME OVER shows.
TEST_F(Cards21Machine, GameOverShowsTheScoreWithTheLastScreen)
{
    layout = "5S";
    // No key follows the click, so GAME OVER is still waiting when the script ends. Score 30
    // becomes 31, where no bonus life is due to save the game.
    EXPECT_FALSE(play("wait 300\n" + click_cell_at(0, 0) + click_band(0, 12000), [] {
        game.lives = 1;
        game.score = 30;
    }));
    ASSERT_EQ(game.score, 31);
    const std::vector<std::uint8_t> shown = screen_pixels();
    // The box is filled with colour 4, so a large count of it in rows 140 to 149 shows that the
    // message is up.
    EXPECT_GT(std::count(shown.begin() + 140 * SCREEN_WIDTH, shown.begin() + 150 * SCREEN_WIDTH, 4), 400)
        << "GAME OVER stands";
    // Drawing the panel again with the score of 31 must change none of its 70 by 32 pixels, which
    // proves that the player already saw that score.
    draw_score_panel();
    const std::vector<std::uint8_t> panel = screen_pixels();
    for (int y = 205; y < 205 + 32; ++y)
        for (int x = 545; x < 545 + 70; ++x)
            ASSERT_EQ(shown[y * SCREEN_WIDTH + x], panel[y * SCREEN_WIDTH + x])
                << "the score panel at " << x << ", " << y;
}

// With 9997 dollars and three 21s the third dollar passes the maximum: the game is won and
// ends at the next pass.
TEST_F(Cards21Machine, MoneyMaximumDuringTheCreditCountWins)
{
    layout = "7S 7D 7H -- -- KS KD -- -- -- 4S 4D -- -- --";
    std::string script = "wait 300\n";
    for (auto [row, col] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 1}})
        script += click_cell_at(row, col, 3000);
    // A win makes pending_events wait for a key before it ends the game, so the script has to send
    // one.
    script += click_band(0, 20000) + "key Space\nwait 500\n";
    EXPECT_TRUE(play(script, [] { game.money = 9997; }));
    EXPECT_EQ(game.money, 9999);
    EXPECT_EQ(game.won, 1);
}

// ---- the grenade ----

TEST_F(Cards21Machine, GrenadeCountsTenToZeroASecondApartThenExplodes)
{
    // The cells are listed row by row, so the eighth entry, index 7, is row 1, column 2.
    layout = "-- -- -- -- -- -- -- GG";
    EXPECT_FALSE(play("wait 300\n" + click_cell_at(1, 2, 22000)));
    const auto ticks = tone_times_ms(1100);
    // Ten down to zero makes eleven ticks, the 0 included.
    ASSERT_EQ(ticks.size(), 11u);
    // Steps come on the first timer tick after the clock's second changed; the first one soon
    // after the grenade shows.
    EXPECT_LE(ticks[1] - ticks[0], 1060u);
    for (std::size_t i = 2; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i] - ticks[i - 1], 940u) << i;
        EXPECT_LE(ticks[i] - ticks[i - 1], 1060u) << i;
    }
    const auto low = tone_times_ms(100);
    ASSERT_FALSE(low.empty());
    // Takes the first 100 Hz tone that is not earlier than the last tick, so that an earlier low
    // tone cannot pass for the explosion.
    const auto boom = *std::lower_bound(low.begin(), low.end(), ticks.back());
    EXPECT_LE(boom - ticks.back(), 40u) << "the 700 ms tone right after the 0";
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(game.score, 1);
    EXPECT_EQ(game.money, 0) << "no credits for a screen the grenade ended";
    EXPECT_EQ(anim.countdown, 0);
}

TEST_F(Cards21Machine, PauseFreezesTheCountdown)
{
    layout = "GG";
    int at_pause = -1, after_a_minute = -1, resumed = -1;
    // The probes read the countdown early in the pause, near its end and shortly after the second
    // click on band 2 has ended it.
    probes = {{5300, [&] { at_pause = anim.countdown; }},
              {65000, [&] { after_a_minute = anim.countdown; }},
              {65100 + 150, [&] { resumed = anim.countdown; }}};
    EXPECT_FALSE(play("wait 300\n" + click_cell_at(0, 0, 4500) + click_band(2, 60000) + click_band(2, 1200)));
    EXPECT_GT(at_pause, 3);
    EXPECT_LT(at_pause, 10);
    EXPECT_EQ(after_a_minute, at_pause);
    EXPECT_EQ(play_state.paused, 0);
    EXPECT_EQ(resumed, at_pause - 1) << "one step at once after the resume, not a minute's worth";
    // The script runs little more than a second after the resume, room for one further step at the
    // most.
    EXPECT_GE(anim.countdown, at_pause - 2);
}

// The instructions page is modal: the countdown waits behind it and takes one step when it closes.
TEST_F(Cards21Machine, TheInstructionsPageFreezesTheCountdown)
{
    layout = "GG";
    int before_page = -1, behind_page = -1, after_page = -1;
    probes = {{2450, [&] { before_page = anim.countdown; }},
              {8000, [&] { behind_page = anim.countdown; }},
              {9650, [&] { after_page = anim.countdown; }}};
    EXPECT_FALSE(play("wait 300\n" + click_cell_at(0, 0, 2000) + "key F1\nwait 7000\nkey Space\nwait 500\n"));
    // The page stays open for seven seconds, in which a running countdown would have dropped
    // several steps.
    EXPECT_EQ(behind_page, before_page);
    EXPECT_EQ(after_page, before_page - 1);
}

// ---- balloons ----

TEST_F(Cards21Machine, ABalloonIsShownThenBought)
{
    layout = "BB";
    int state = -1, lives = -1, frame = 0, jingle = 0;
    // Read between the two clicks, while the balloon is shown but not yet bought; the checks after
    // the script see only the state after the sale.
    probes = {{1300, [&] {
                   state = board.cell_state[0][0], lives = game.lives, frame = anim.balloon.frame;
                   jingle = tones(540);
               }}};
    EXPECT_FALSE(play("wait 300\n" + click_cell_at(0, 0, 1000) + click_cell_at(0, 0, 4000), [] { game.money = 30; }));
    EXPECT_EQ(state, BALLOON_SHOWN);
    EXPECT_EQ(lives, 3);
    EXPECT_NE(frame, 0) << "the balloon floats";
    EXPECT_EQ(jingle, 1);
    EXPECT_EQ(game.lives, 4);
    // 30 - 21 = 9, taken one dollar at a time with a 1000 Hz tone for each, hence the 21 tones
    // below.
    EXPECT_EQ(game.money, 9);
    EXPECT_EQ(board.cell_state[0][0], CARD_SHOWN);
    EXPECT_EQ(tones(1000), 21);
    EXPECT_EQ(anim.balloon.frame, 0);
}

TEST_F(Cards21Machine, ABalloonIsNotSoldToAPlayerWithAllLives)
{
    layout = "BB";
    EXPECT_FALSE(play("wait 300\n" + click_cell_at(0, 0, 1000) + click_cell_at(0, 0, 1000), [] {
        game.money = 30;
        game.lives = MAX_LIVES;
    }));
    EXPECT_EQ(game.lives, MAX_LIVES);
    EXPECT_EQ(game.money, 30);
    // buy_life refuses before it deals a card, so the balloon stays in its cell and no dollar is
    // counted off.
    EXPECT_EQ(board.cell_state[0][0], BALLOON_SHOWN);
    EXPECT_EQ(tones(1000), 0);
}

// ---- BOSS ----

TEST_F(Cards21Machine, BossGivesUpTheScreenKeepingScoreMoneyAndLives)
{
    layout = "5S 6D";
    const std::string script =
        "wait 300\n" + click_cell_at(0, 0) + click_cell_at(0, 1) + click_band(3, 500) + "key Space\nwait 500\n";
    EXPECT_FALSE(play(script, [] {
        game.score = 5;
        game.money = 7;
        game.lives = 2;
    }));
    EXPECT_EQ(game.score, 5);
    EXPECT_EQ(game.money, 7);
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(board.cell_state[0][0], COVERED);
    EXPECT_EQ(board.row_sum[0], 0);
    // Both cards were in row 0, so row 1 never had a sum. If the same spot one row down looks
    // alike, the box of row 0 is gone.
    EXPECT_EQ(pixel(GRID_X + 250 + 9, GRID_Y + 8 + 14), pixel(GRID_X + 250 + 9, GRID_Y + 8 + 49 + 14))
        << "no sum box left from the screen given up";
}

// ---- life loss ----

TEST_F(Cards21Machine, ALifeIsTakenEvenWithoutTheWorkBuffer)
{
    new_screen();
    // Lives are placed from index 0, so with 3 lives the last one, which is the one taken, is at
    // index 2.
    const int lx = life_x(2);
    ASSERT_EQ(pixel(lx + 12, LIFE_Y + 12), 13);
    // The default budget less what is free is what is in use now; 100 on top leaves only 100
    // bytes, too few for the work buffer.
    pc::set_far_budget(pc::default_far_budget - pc::farcoreleft() + 100);
    lose_life();
    EXPECT_EQ(game.lives, 2);
    for (int y = LIFE_Y; y < LIFE_Y + 24; ++y)
        for (int x = lx; x < lx + 24; ++x)
            ASSERT_LE(pixel(x, y), 1) << "only the dotted ground is left at " << x << "," << y;
}

TEST_F(Cards21Machine, ALifeIsShotAwayByTheTank)
{
    new_screen();
    const int lx = life_x(2);
    const double start = now_ms();
    lose_life();
    EXPECT_EQ(game.lives, 2);
    EXPECT_GE(now_ms() - start, 3000.0);
    // The ground is compared with the pixels 56 rows higher, which the life loss does not touch,
    // so a wrongly restored patch shows up as a break in the pattern.
    for (int y = LIFE_Y; y < LIFE_Y + 24; ++y)
        for (int x = lx; x < lx + 24; ++x)
            ASSERT_EQ(pixel(x, y), pixel(x, y - 56)) << "the ground continues the background at " << x << "," << y;
    // The strip is 16 rows high, as the tank is, and covers the 88 columns left of the life.
    for (int y = 298; y < 314; ++y)
        for (int x = lx - 88; x < lx; ++x)
            ASSERT_EQ(pixel(x, y), pixel(x, y - 56)) << "the tank's strip is put back at " << x << "," << y;
    EXPECT_EQ(pc::farcoreleft(), pc::default_far_budget) << "the buffer is given back";
}

// ---- the title screen's pictures ----

TEST_F(Cards21Machine, TitleBalloonsAndEmblemFloatOverTheirGround)
{
    title_loops.title_anim = AnimationSlot{40, 170, 1};
    title_loops.emblem_anim = AnimationSlot{171, 106, 1};
    const auto before = screen_pixels();
    for (int i = 0; i < 6; ++i) {
        // The clock has to move on before each tick for the frames to advance.
        pc::delay(60);
        animation_tick();
    }
    EXPECT_NE(screen_pixels(), before);
    EXPECT_GT(title_loops.title_anim.frame, 1);
    EXPECT_GT(title_loops.emblem_anim.frame, 1);
    // The first pixel of the balloon picture lets the ground through, so it must look as it did
    // before the animation began.
    EXPECT_EQ(pixel(40, 170), before[170 * SCREEN_WIDTH + 40]) << "the ground shows at the balloons' corner";
}

TEST_F(Cards21Machine, FinishedWhileTheGrenadeCountsEndsTheScreenAndTheCountdown)
{
    layout = "GG 5S";
    // The 20 seconds after FINISHED are longer than the whole countdown, so a grenade that was
    // still counting would explode within the test and take a second life.
    EXPECT_FALSE(play("wait 300\n" + click_cell_at(0, 0, 1500) + click_cell_at(0, 1, 500) + click_band(0, 20000)));
    EXPECT_EQ(game.score, 1);
    EXPECT_EQ(game.lives, 2) << "the screen without a 21, and no explosion after it";
    EXPECT_EQ(anim.countdown, 0);
    // Only about two seconds pass between the grenade and FINISHED, so no more than a few ticks
    // can have sounded.
    EXPECT_LE(tones(1100), 3);
}

TEST_F(Cards21Machine, TheAceOfSpadesSparkles)
{
    screen_with("AS");
    click_cell(0, 0);
    EXPECT_EQ(anim.sparkle.frame, 1);
    const auto before = screen_pixels();
    for (int i = 0; i < 8; ++i) {
        pc::delay(60);
        animation_tick();
    }
    EXPECT_GT(anim.sparkle.frame, 1);
    int changed = 0;
    const auto after = screen_pixels();
    // The sparkle is a strip 32 wide and 9 high that starts 10 rows below the top of the card;
    // only this area is compared.
    for (int y = cell_y(0) + 10; y < cell_y(0) + 19; ++y)
        for (int x = cell_x(0); x < cell_x(0) + 32; ++x)
            changed += before[y * SCREEN_WIDTH + x] != after[y * SCREEN_WIDTH + x];
    EXPECT_GT(changed, 0);
    new_screen();
    EXPECT_EQ(anim.sparkle.frame, 0) << "a new screen stops it";
}

// ---- one press, one action: every place a press acts, pressed four ways ----

class OnePress : public Cards21Machine, public ::testing::WithParamInterface<std::tuple<int, Press>> {
public:
    // Gives the functions in the table below, which are not members, a way to the tone count.
    int count(unsigned hz) const { return tones(hz); }
};

struct PressCase {
    const char* name;
    const char* cells;
    std::string before;  // the script that leads to the state pressed in
    int x, y;
    std::function<int(OnePress&)> seen;  // what the press did, read at the end
    int expected[4];                     // by Press; -1: a refused choice that repeats while held
};

// Declared ahead because the table comes after the test: its entries need OnePress to be complete,
// and the test body needs the table.
static const PressCase& press_case(int i);

TEST_P(OnePress, OnePressActsOnce)
{
    const PressCase& c = press_case(std::get<0>(GetParam()));
    const Press how = std::get<1>(GetParam());
    layout = c.cells;
    // The 30 dollars are enough to buy a balloon. The result of play is left unchecked, since some
    // places, such as EXIT, end the game and others do not.
    play("wait 300\n" + c.before + press_at(c.x, c.y, how) + "wait 15000\n", [] { game.money = 30; });
    const int want = c.expected[static_cast<int>(how)];
    // A refused FINISHED sounds again for as long as it is held, so the number of tones depends on
    // the press and only a minimum can be asked for.
    if (want < 0)
        EXPECT_GE(c.seen(*this), 1);
    else
        EXPECT_EQ(c.seen(*this), want);
}

// Brings the game to the state that a case presses in: 1000 ms after a balloon, 3000 ms after a
// card so that its scoring is over.
static std::string click_first_cell(int wait_ms)
{
    return "click " + std::to_string(cell_centre_x(0)) + " " + std::to_string(cell_centre_y(0)) + "\nwait " +
        std::to_string(wait_ms) + "\n";
}

static int uncovered()
{
    // Counts cells in any state but COVERED, so a press that also opened a neighbour would give 2.
    int n = 0;
    for (int row = 0; row < GRID; ++row)
        for (int col = 0; col < GRID; ++col)
            n += board.cell_state[row][col] != COVERED;
    return n;
}

// clang-format off
static const PressCase press_cases[] = {
    {"a card", "5S", "", cell_centre_x(0), cell_centre_y(0), [](OnePress&) { return uncovered(); }, {1, 1, 1, 1}},
    {"a balloon", "BB", "", cell_centre_x(0), cell_centre_y(0),
     [](OnePress&) { return game.lives * 10 + (board.cell_state[0][0] == BALLOON_SHOWN); }, {31, 31, 31, 31}},
    {"a balloon shown", "BB", click_first_cell(1000), cell_centre_x(0), cell_centre_y(0),
     [](OnePress&) { return game.lives; }, {4, 4, 4, 4}},
    {"FINISHED", "5S", click_first_cell(3000), 568, 42,
     [](OnePress& m) { return game.score * 10 + m.count(250); }, {10, 10, 10, 10}},  // the second click comes during the life loss
    {"FINISHED refused", "5S", "", 568, 42, [](OnePress& m) { return m.count(250); }, {-1, -1, -1, -1}},
    {"SOUND", "5S", "", 568, 70, [](OnePress&) { return 1 - sound_on.load(); }, {1, 1, 1, 0}},
    {"PAUSE", "5S", "", 568, 98, [](OnePress&) { return static_cast<int>(play_state.paused); }, {1, 1, 1, 0}},
    {"BOSS", "5S", "", 568, 126,
     [](OnePress&) { return Cards21Machine::pixel(cell_centre_x(2), cell_centre_y(2)) == 0 ? 1 : 0; }, {1, 1, 1, 0}},
    {"EXIT", "5S", "", 568, 154, [](OnePress&) { return static_cast<int>(play_state.running == 0); }, {1, 1, 1, 1}},
};
// clang-format on
static const PressCase& press_case(int i) { return press_cases[i]; }

// Pairs each table entry with each way of pressing. The parameter is an index into the table, so
// the table's length sets the range and a new entry is tested without a change here.
INSTANTIATE_TEST_SUITE_P(EveryPlace, OnePress,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(press_cases))),
                                            ::testing::ValuesIn(presses)),
                         [](const auto& info) {
                             return press_test_name(press_cases[std::get<0>(info.param)].name, std::get<1>(info.param));
                         });

}  // namespace cards21
