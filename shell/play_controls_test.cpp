// Tests of the common play-screen controls through a small play loop of the tests' own.
#include <cstdio>
#include <string>
#include <vector>

#include "shell_test_machine.h"

namespace kit {

// ---- the band under the pointer ----

struct BandCase {
    ButtonColumn column;
    int buttons;
    int x, y;
    // The expected result: a band counted from 0 at the top, or -1 for no button.
    int band;
};

class ButtonBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(ButtonBand, IsStrictlyInsideAndOneBandPerButton)
{
    // button_band reads the column from play_state, so each case puts its own there without
    // drawing anything.
    const BandCase& c = GetParam();
    play_state.button_column = c.column;
    EXPECT_EQ(button_band(c.x, c.y, c.buttons), c.band) << c.x << "," << c.y;
}

// Both columns have bands 28 pixels high: 195 - 28 + 1 = 168 for six buttons here, and 153 - 14 +
// 1 = 140 for five below.
static constexpr ButtonColumn poker_column = {513, 28, 632, 195};
static constexpr ButtonColumn keno_column = {496, 14, 616, 153};

// The column's left edge names it (poker's at 513, keno's at 496), then the buttons and the point.
static std::string band_name(const ::testing::TestParamInfo<BandCase>& info)
{
    const BandCase& c = info.param;
    return "column_" + std::to_string(c.column.left) + "_of_" + std::to_string(c.buttons) + "_at_" +
        std::to_string(c.x) + "_" + std::to_string(c.y);
}

// The points lie in pairs around the borders: y 55 and 56 part bands 0 and 1, y 167 and 168 part
// BOSS and EXIT. The four points exactly on the poker column's edges give -1. In the last two
// cases 11 rows over 3 buttons give bands of 3, so y 8 is band 2 and y 9 falls in the rest.
INSTANTIATE_TEST_SUITE_P(
    Shell, ButtonBand,
    ::testing::Values(BandCase{poker_column, 6, 514, 29, 0}, BandCase{poker_column, 6, 631, 55, 0},
                      BandCase{poker_column, 6, 600, 56, 1},
                      BandCase{poker_column, 6, 600, 167, 4},  // bottom edge of BOSS
                      BandCase{poker_column, 6, 600, 168, 5}, BandCase{poker_column, 6, 600, 194, 5},
                      BandCase{poker_column, 6, 513, 100, -1}, BandCase{poker_column, 6, 632, 100, -1},
                      BandCase{poker_column, 6, 600, 28, -1}, BandCase{poker_column, 6, 600, 195, -1},
                      BandCase{keno_column, 5, 500, 152, 4}, BandCase{keno_column, 5, 500, 41, 0},
                      BandCase{keno_column, 5, 500, 42, 1},
                      // Bands that do not fill the column leave a rest that is no button.
                      BandCase{ButtonColumn{0, 0, 100, 10}, 3, 50, 9, -1},
                      BandCase{ButtonColumn{0, 0, 100, 10}, 3, 50, 8, 2}),
    band_name);

// ---- a play loop with hooks that only record what reaches them ----

struct Record {
    std::vector<int> keys;
    std::vector<int> game_bands;
    int boss_returns = 0;
    int ends = 0;
};
// Shared by the free functions below, which the hooks call without any object; SetUp clears it for
// each test.
static Record record;

static void record_key(int code) { record.keys.push_back(code); }
static void record_band(int band)
{
    record.game_bands.push_back(band);
    // Waiting here makes one press one entry; otherwise each pass of the loop would record the
    // held button again.
    wait_left_released();
}
// The boss screen clears everything, so the background and the column are both drawn anew, as
// SetUp does it.
static void rebuild_after_boss()
{
    ++record.boss_returns;
    paint_background();
    shell_test::draw_buttons();
}
static void record_end() { ++record.ends; }

// The test program's column: two buttons of its own, then SOUND, PAUSE, BOSS, EXIT.
static PlayHooks recording_hooks()
{
    // The hooks not set here, events, click_areas and before_click, are skipped by the loop, so a
    // game ends only by Esc or EXIT unless a test adds its own.
    PlayHooks hooks;
    hooks.on_key = record_key;
    hooks.game_button = record_band;
    hooks.game_buttons = 2;
    hooks.after_boss = rebuild_after_boss;
    hooks.at_end = record_end;
    return hooks;
}
static const PlayHooks test_hooks = recording_hooks();
// Bands of the whole column: game_buttons is 2, so the common buttons start at 2 here, whereas
// button 0 is SOUND inside the play controls.
enum Band { STAND, CHANGE_BET, SOUND, PAUSE, BOSS, EXIT };

// Holds two pictures to compare with: the bare background, and the same with the button column,
// which is how the screen must look whenever a page or notice has gone.
class PlayLoop : public ShellMachine {
protected:
    std::vector<std::uint8_t> background;
    std::vector<std::uint8_t> play_screen;

    void SetUp() override
    {
        ShellMachine::SetUp();
        record = Record{};
        // The order matters: the background is copied before the column is drawn over it, and
        // drawing the column also sets the outline that band_x and band_y read.
        start_screen();
        background = screen_pixels();
        shell_test::draw_buttons();
        play_screen = screen_pixels();
    }

    static int band_x() { return (play_state.button_column.left + play_state.button_column.right) / 2; }
    // The middle of a band 28 pixels high: PAUSE, band 3, is aimed at 28 * 3 + 14 = 98 pixels
    // below the top.
    static int band_y(int band) { return play_state.button_column.top + 28 * band + 14; }
    static std::string click(int band)
    {
        return "click " + std::to_string(band_x()) + " " + std::to_string(band_y(band)) + "\nwait 50\n";
    }
    // Runs the loop on the script; true when the loop ended by itself. The script starts once
    // the loop runs, unless from_before: then its first press is held as the loop starts.
    bool loop_ends(const std::string& script, bool from_before = false)
    {
        // The loop first waits for both buttons to be up, so a press at time 0 would be taken for
        // an old one and ignored; the 20 ms let it get past that.
        host.load_script(from_before ? script : "wait 20\n" + script);
        // The helper reports whether the code was still waiting when the script ran out, which is
        // the opposite of having ended.
        return !waits_after_script([] { run_play_loop(test_hooks); });
    }
    // True if any pixel in rows y1 to y2, both included, is not black. Text lines are 14 pixels
    // high, so line n covers rows 14 * (n - 1) to 14 * n - 1.
    static bool rows_lit(int y1, int y2)
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                if (pixel(x, y) != 0)
                    return true;
        return false;
    }
};

TEST_F(PlayLoop, EveryKeyClicksAndOnlyOtherKeysReachTheGame)
{
    // Here b answers the question that Esc opened, so it is read by quit_confirmation and never
    // reaches the game. Enter clicks but is not passed on either.
    EXPECT_FALSE(loop_ends("key a\nwait 50\nkey Enter\nwait 50\nkey Esc\nwait 50\nkey b\nwait 50\nkey 7\nwait 50\n"));
    EXPECT_EQ(record.keys, (std::vector<int>{key_named("a"), key_named("7")}));
    EXPECT_EQ(play_state.running, 1) << "Esc and a key other than Esc goes on playing";
    const auto& changes = host.speaker_changes();
    // The keys a, Enter, Esc and 7 click. Each click is two changes, 250 Hz on and then off 22 ms
    // later, which makes 8.
    ASSERT_EQ(changes.size(), 8u) << "four clicks: the key after Esc does not click";
    for (std::size_t i = 0; i < changes.size(); i += 2) {
        EXPECT_EQ(changes[i].hz, 250u);
        EXPECT_EQ(changes[i + 1].hz, 0u);
        EXPECT_EQ(changes[i + 1].time_us - changes[i].time_us, 22000u);
    }
}

TEST_F(PlayLoop, EscapeTwiceEndsTheGame)
{
    // The first Esc comes through take_key, the second is read as the answer to the question; the
    // box must be off the stack again by the end.
    EXPECT_TRUE(loop_ends("wait 50\nkey Esc\nwait 50\nkey Esc\nwait 50\n"));
    EXPECT_EQ(play_state.running, 0);
    EXPECT_EQ(record.ends, 1);
    EXPECT_TRUE(record.keys.empty());
    EXPECT_EQ(messages.message_depth, 0);
}

TEST_F(PlayLoop, ExitEndsTheGameWithoutAsking)
{
    EXPECT_TRUE(loop_ends(click(EXIT)));
    EXPECT_TRUE(screen_pixels() == background) << "the background is painted over the play screen";
    EXPECT_EQ(record.ends, 1);
}

TEST_F(PlayLoop, HelpKeysOpenTheInstructionsAndTheGameGoesOn)
{
    for (const char* key : {"F1", "Up", "Left", "Right", "Down"}) {
        // Each key starts from a fresh machine, as the first half leaves the loop with the page
        // still open.
        SetUp();
        EXPECT_FALSE(loop_ends(std::string("key ") + key + "\nwait 100\n"));
        // A saved picture exists only while the window is up, so this shows that the page is open.
        EXPECT_NE(window_record(3).saved_image, nullptr) << key;
        window_geometry(3);
        EXPECT_EQ(pixel(box.inner_x2 - 2, box.inner_y2 - 1), 1);

        SetUp();
        // Space closes the page, and the picture under it must come back exactly.
        EXPECT_FALSE(loop_ends(std::string("key ") + key + "\nwait 100\nkey Space\nwait 100\n"));
        EXPECT_TRUE(screen_pixels() == play_screen) << key;
    }
}

TEST_F(PlayLoop, F2ShowsTheMemoryLeftForTwoSeconds)
{
    EXPECT_FALSE(loop_ends("key F2\nwait 100\n"));
    // The sum is 20 ms of lead-in, 22 ms of key click and 2000 ms of notice; the next line allows
    // less than 10 ms more.
    EXPECT_GE(now_ms(), 20 + 22 + 2000) << "the click, then two seconds of the notice";
    EXPECT_LT(now_ms(), 20 + 22 + 2000 + 10);
    char text[48];
    std::snprintf(text, sizeof text, " MEMORY LEFT: %ld ", static_cast<long>(pc::farcoreleft()));
    const int width = static_cast<int>(std::string(text).size()) + 1;
    // The box is centred on 80 columns of 8 pixels. A text of 21 characters gives width 22, so
    // column (80 - 22) / 2 - 1 = 28 and a left edge at 8 * 28 + 1 = 225.
    EXPECT_EQ(messages.last_box_x1, 8 * ((80 - width) / 2 - 1) + 1) << "a box as wide as the text";
    // Row 10 of the text grid, at 14 pixels a row.
    EXPECT_EQ(messages.last_box_y1, 140);
    EXPECT_TRUE(screen_pixels() == play_screen);
    EXPECT_EQ(messages.message_depth, 0);
}

TEST_F(PlayLoop, HoldingTheButtonOnSoundTogglesOnce)
{
    const std::string at = std::to_string(band_x()) + " " + std::to_string(band_y(SOUND));
    // The loop could make many passes in these 600 ms, and an even number of toggles would leave
    // the sound on.
    EXPECT_FALSE(loop_ends("move " + at + "\nwait 20\npress\nwait 600\nrelease\nwait 50\n"));
    EXPECT_EQ(sound_on.load(), 0);
    EXPECT_FALSE(screen_pixels() == play_screen) << "the caption reads SOUND ON";

    // The machine is not set up again, so this second click starts with the sound off and must
    // bring back both the setting and the first picture.
    EXPECT_FALSE(loop_ends(click(SOUND)));
    EXPECT_EQ(sound_on.load(), 1);
    EXPECT_TRUE(screen_pixels() == play_screen);
}

// The click that led into the game is still held as the loop starts: it must not act.
TEST_F(PlayLoop, StartsOnlyWithBothButtonsUp)
{
    // No lead-in wait is used, so both buttons are down as the loop starts. The left comes up
    // after 300 ms and the right 100 ms later, and only then may the loop begin.
    const std::string at = std::to_string(band_x()) + " " + std::to_string(band_y(SOUND));
    EXPECT_FALSE(
        loop_ends("move " + at + "\npress\npress right\nwait 300\nrelease\nwait 100\nrelease right\nwait 100\n", true));
    EXPECT_EQ(sound_on.load(), 1);
    // A new press on the same spot does act, so it was the old press that was ignored, not the
    // place.
    EXPECT_FALSE(loop_ends(click(SOUND)));
    EXPECT_EQ(sound_on.load(), 0);
}

TEST_F(PlayLoop, GameButtonsGetTheirBand)
{
    EXPECT_FALSE(loop_ends(click(CHANGE_BET) + click(STAND)));
    // The clicks go to the lower button first, so the order of the entries is checked as well as
    // the numbers.
    EXPECT_EQ(record.game_bands, (std::vector<int>{1, 0}));
}

TEST_F(PlayLoop, AClickOnTheEdgeOfTheColumnDoesNothing)
{
    const ButtonColumn c = play_state.button_column;
    // One point on each edge, in line with the middle of the column or of SOUND, so that a single
    // pixel inward would be a hit.
    const int edges[][2] = {{c.left, band_y(SOUND)}, {c.right, band_y(SOUND)}, {band_x(), c.top}, {band_x(), c.bottom}};
    for (const auto& e : edges) {
        EXPECT_FALSE(loop_ends("click " + std::to_string(e[0]) + " " + std::to_string(e[1]) + "\nwait 50\n"));
        EXPECT_EQ(sound_on.load(), 1) << e[0] << "," << e[1];
        EXPECT_EQ(play_state.running, 1);
    }
    EXPECT_TRUE(record.game_bands.empty());
    EXPECT_TRUE(screen_pixels() == play_screen);
}

TEST_F(PlayLoop, PauseHoldsEverythingButResume)
{
    // Pausing comes first; then three keys and a click on each other common button and on a game
    // button, none of which may get through.
    EXPECT_FALSE(loop_ends(click(PAUSE) + "key a\nkey Esc\nkey F1\nwait 100\n" + click(SOUND) + click(BOSS) +
                           click(EXIT) + click(STAND)));
    EXPECT_EQ(play_state.paused, 1);
    EXPECT_EQ(play_state.running, 1);
    EXPECT_EQ(sound_on.load(), 1);
    EXPECT_EQ(record.boss_returns, 0);
    EXPECT_TRUE(record.keys.empty());
    EXPECT_TRUE(record.game_bands.empty());
    EXPECT_EQ(window_record(3).saved_image, nullptr);
    // Three keys at two changes each; presses on the buttons make no click.
    EXPECT_EQ(host.speaker_changes().size(), 6u) << "the three keys only click";
    EXPECT_EQ(messages.message_depth, 1);
    EXPECT_EQ(pixel(190, 149), 4) << "the red pause notice on row 10";

    // The same band is RESUME now. The pause lasts from one run of the loop to the next, because
    // run_play_loop does not clear the flag.
    EXPECT_FALSE(loop_ends(click(PAUSE)));
    EXPECT_EQ(play_state.paused, 0);
    EXPECT_EQ(messages.message_depth, 0);
    EXPECT_TRUE(screen_pixels() == play_screen) << "the notice is gone and the button reads PAUSE again";
}

TEST_F(PlayLoop, EndingWhilePausedTakesThePauseNoticeAlong)
{
    // Static, so that the hook's lambda can read it without a capture; it is set again below
    // because a static keeps its value between runs.
    static bool end_now;
    end_now = false;
    PlayHooks hooks = test_hooks;
    hooks.events = [] { return end_now; };
    hooks.game_button = nullptr;
    hooks.on_key = [](int) {};
    host.load_script("wait 20\n" + click(PAUSE));
    // The first run is left paused with its notice still up. The second finds events true on its
    // first pass and ends there, which must take the notice off the stack.
    EXPECT_TRUE(waits_after_script([&] { run_play_loop(hooks); }));
    ASSERT_EQ(messages.message_depth, 1);
    end_now = true;
    host.load_script("wait 10\n");
    EXPECT_FALSE(waits_after_script([&] { run_play_loop(hooks); }));
    EXPECT_EQ(messages.message_depth, 0);
    EXPECT_EQ(play_state.paused, 0);
}

TEST_F(PlayLoop, TheBossScreenStaysUntilANewKeyOrClick)
{
    // The 500 ms after the click give a held or released button time to end the boss screen
    // wrongly; after_boss is called only once that screen is left.
    EXPECT_FALSE(loop_ends(click(BOSS) + "wait 500\n"));
    EXPECT_EQ(record.boss_returns, 0) << "the press on BOSS must not end the boss screen";
    // The sheet starts with two empty lines, 28 pixel rows in all.
    EXPECT_FALSE(rows_lit(0, 27));
    EXPECT_TRUE(rows_lit(28, 41)) << "WORKING.....PLEASE WAIT on the third line";
    EXPECT_EQ(pixel(0, 0), 0);
}

TEST_F(PlayLoop, TheBossTextStartsOnTheTopLineEveryTime)
{
    const std::uint8_t* page = gfx::page_pixels(0);
    // The key x closes the first boss screen and the second stays up, so one return is counted and
    // the rows below belong to the second sheet. Had the text gone on from where the first one
    // stopped, these rows would not match.
    EXPECT_FALSE(loop_ends(click(BOSS) + "wait 200\nkey x\nwait 100\n" + click(BOSS) + "wait 200\n"));
    EXPECT_EQ(record.boss_returns, 1);
    EXPECT_TRUE(record.keys.empty()) << "the key that ends the boss screen goes nowhere else";
    EXPECT_FALSE(rows_lit(0, 27));
    EXPECT_TRUE(rows_lit(28, 41));
    EXPECT_FALSE(rows_lit(42, 55));
    EXPECT_TRUE(rows_lit(56, 69)) << "the column heads on the fifth line";
    EXPECT_TRUE(rows_lit(210, 223)) << "the totals on the sixteenth line";
    // Nothing may be lit below the totals, down to the last row, 349.
    EXPECT_FALSE(rows_lit(224, 349));
    int grey = 0;
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i)
        grey += page[i] == 7;
    EXPECT_GT(grey, 0) << "light grey console text";
}

}  // namespace kit
