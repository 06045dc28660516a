// Tests of the shell services, the information pages and the program entry, on the tests' own program.
#include <functional>
#include <ostream>
#include <string>

#include "program.h"
#include "shell_test_machine.h"

namespace kit {

// ---- beep and jingles: the same time with the sound off ----

struct SoundCase {
    const char* name;
    std::function<void()> play;
    double ms;
    unsigned first_hz;
    int tones;  // speaker changes to a frequency while the sound is on
};

// googletest finds this by argument lookup, so it has to stay in the namespace of SoundCase; it
// prints the case's name in failure messages.
static void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class SoundTiming : public ShellMachine, public ::testing::WithParamInterface<std::tuple<SoundCase, int>> {};

// Each case runs twice, with sound_on 1 and 0, and both runs must take the same time.
TEST_P(SoundTiming, TakesItsLengthAndSoundsOnlyWithTheSoundOn)
{
    const SoundCase& c = std::get<0>(GetParam());
    const int on = std::get<1>(GetParam());
    // No script is loaded here, so the host must let the delays run on instead of ending the run
    // at the script's end.
    host.set_end_on_script_end(false);
    sound_on.store(static_cast<std::int16_t>(on));
    const double start = now_ms();
    c.play();
    // beep calls the delay whether or not it is audible, so no tolerance is needed: a jingle is 6
    // notes of 60 ms, 360 ms, in both runs.
    EXPECT_DOUBLE_EQ(now_ms() - start, c.ms);
    const auto& changes = host.speaker_changes();
    if (!on) {
        EXPECT_TRUE(changes.empty());
        return;
    }
    // beep turns the speaker on and off for every tone, so a jingle of 6 notes gives 12 changes.
    ASSERT_EQ(changes.size(), 2u * c.tones);
    EXPECT_EQ(changes.front().hz, c.first_hz);
    EXPECT_EQ(changes.front().time_us, static_cast<std::uint64_t>(start * 1000));
    EXPECT_EQ(changes.back().hz, 0u);
    // The last silence falls at the very moment of return, because nothing waits after the final
    // tone; the table's end mark (hz 0) adds no delay.
    EXPECT_EQ(changes.back().time_us, host.now_us());
}

// clang-format off
static const SoundCase sound_cases[] = {
    {"click", [] { beep(250, 22); }, 22, 250, 1},
    {"long_beep", [] { beep(100, 1000); }, 1000, 100, 1},
    {"jingle0", [] { play_jingle(0); }, 360, 440, 6},
    {"jingle1", [] { play_jingle(1); }, 360, 540, 6},
    {"jingle2", [] { play_jingle(2); }, 360, 500, 6},
    {"jingle3", [] { play_jingle(3); }, 360, 380, 6},
    {"jingle4", [] { play_jingle(4); }, 360, 400, 6},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Shell, SoundTiming,
                         ::testing::Combine(::testing::ValuesIn(sound_cases), ::testing::Values(1, 0)),
                         [](const auto& info) {
                             // googletest allows only letters, digits and underscores in these
                             // names and wants each one unique, hence "jingle0_on" and
                             // "jingle0_off".
                             return std::string(std::get<0>(info.param).name) +
                                 (std::get<1>(info.param) ? "_on" : "_off");
                         });

// ---- wait_key_or_click ----

struct WaitCase {
    const char* name;
    const char* script;
    const char* key;  // the key the wait returns, or null for a button (0)
    double ends_ms;   // program time at which the wait returns
};

static void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitKeyOrClick : public ShellMachine, public ::testing::WithParamInterface<WaitCase> {};

// The end time shows which loop returned. held_left presses at 50 and returns at 50 + 400 = 450,
// after the release. key_during_press_from_before returns at 100 with the button still down, since
// the first loop looks at the keys too.
TEST_P(WaitKeyOrClick, EndsOnceTheButtonIsLetGo)
{
    const WaitCase& c = GetParam();
    host.set_end_on_script_end(false);
    init_mouse();
    host.load_script(c.script);
    const int result = wait_key_or_click();
    EXPECT_EQ(result, c.key ? key_named(c.key) : 0);
    EXPECT_NEAR(now_ms(), c.ends_ms, 2.0);
    // kbhit only looks at the key and bioskey(0) takes it, so a key left here would act again in
    // whatever reads the keyboard next.
    EXPECT_EQ(pc::kbhit(), 0) << "the key is consumed";
    if (!c.key) {
        // Checked for the button cases alone: a key may end the wait while a button is still held.
        EXPECT_EQ(left_button_down() | right_button_down(), 0);
    }
}

// clang-format off
static const WaitCase wait_cases[] = {
    {"key", "wait 50\nkey a\n", "a", 50},
    {"left_click", "wait 50\nclick 10 10\n", nullptr, 150},
    {"right_click", "wait 50\nclick 10 10 right\n", nullptr, 150},
    {"held_left", "wait 50\nmove 5 5\npress\nwait 400\nrelease\n", nullptr, 450},
    // A press already down when the wait begins is not a click: the wait goes on after it.
    {"press_from_before", "press\nwait 200\nrelease\nwait 100\nkey x\n", "x", 300},
    {"key_during_press_from_before", "press\nwait 100\nkey y\nwait 100\nrelease\n", "y", 100},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Shell, WaitKeyOrClick, ::testing::ValuesIn(wait_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaitKeyOrClick, WithoutAMouseDriverOnlyAKeyEndsIt)
{
    host.set_end_on_script_end(false);
    // Must come before init_mouse, so that the start-up finds no driver.
    pc::set_mouse_driver_present(false);
    init_mouse();
    host.load_script("wait 20\nclick 10 10\nclick 10 10 right\nwait 100\nkey z\n");
    EXPECT_EQ(wait_key_or_click(), key_named("z"));
    // The clicks still take their 100 ms each in the script although no button is seen: 20 + 100 +
    // 100 + 100 = 320.
    EXPECT_NEAR(now_ms(), 320, 2.0);
}

// ---- the information pages ----

struct PageCase {
    const char* name;
    void (*show)();
    int window;
    // Colour number of the page's ground: 1 blue, 4 red, 6 brown. The instructions are blue
    // because the test program leaves green_instructions false.
    int ground;
};

// clang-format off
static const PageCase page_cases[] = {
    {"instructions", instructions_page, 3, 1},
    {"message", message_page, 7, 4},
    {"mouse_error", mouse_error_page, 5, 6},
};
// clang-format on

struct Closing {
    const char* name;
    // The last wait keeps the script from running out just as the page closes; only a page that is
    // still waiting then reaches the script's end.
    const char* script;
};

static void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
static void PrintTo(const Closing& c, std::ostream* os) { *os << c.name; }

static const Closing closings[] = {
    {"key", "wait 100\nkey q\nwait 10\n"},
    {"left_click", "wait 100\nclick 600 340\nwait 10\n"},
    {"right_click", "wait 100\nclick 600 340 right\nwait 10\n"},
};

class PageClosing : public ShellMachine, public ::testing::WithParamInterface<std::tuple<PageCase, Closing>> {};

TEST_P(PageClosing, LeavesTheScreenAsItWasAndTheGroundBlue)
{
    const PageCase& page = std::get<0>(GetParam());
    start_screen();
    host.load_script(std::get<1>(GetParam()).script);
    const auto before = screen_pixels();
    EXPECT_FALSE(waits_after_script(page.show)) << "the page should have closed";
    EXPECT_TRUE(screen_pixels() == before);
    // The red and brown pages change the fill colour too, so each page has to put blue back for
    // what is drawn after it.
    EXPECT_EQ(colours.fill_colour, 1);
    EXPECT_EQ(window_record(page.window).saved_image, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shell, PageClosing,
                         ::testing::Combine(::testing::ValuesIn(page_cases), ::testing::ValuesIn(closings)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class PageGround : public ShellMachine, public ::testing::WithParamInterface<PageCase> {};

// The script gives no input, so the run stops inside the page's wait and leaves the page on the
// screen to be read.
TEST_P(PageGround, WaitsOnItsOwnColouredGround)
{
    const PageCase& page = GetParam();
    start_screen();
    host.load_script("wait 100\n");
    EXPECT_TRUE(waits_after_script(page.show));
    // Sets `box` to the page's window, from which the two points below are taken.
    window_geometry(page.window);
    EXPECT_EQ(pixel(box.inner_x2 - 2, box.inner_y2 - 1), page.ground);
    EXPECT_EQ(pixel(box.inner_x1, box.inner_y1 - 4), page.ground);
}

INSTANTIATE_TEST_SUITE_P(Shell, PageGround, ::testing::ValuesIn(page_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Title screen: a key (consumed) or the left button ends it, the right button does not.
class TitleScreen : public ShellMachine {
protected:
    // The base goes first because it resets the machine and sets the host. The tests call
    // title_screen directly, so the graphics and the tune player are made ready here.
    void SetUp() override
    {
        ShellMachine::SetUp();
        start_graphics();
        install_tune_player();
    }
};

TEST_F(TitleScreen, RunsItsAnimationsUntilAKeyOrTheLeftButton)
{
    host.load_script("wait 100\nclick 300 300 right\nwait 100\n");
    EXPECT_TRUE(waits_after_script(title_screen)) << "a right click must not end the title screen";
    EXPECT_EQ(title_loops.title_anim.x, 40);
    // 144 is the test program's balloon_start_y.
    EXPECT_EQ(title_loops.title_anim.y, 144);
    // The frames stay at 1 because the test program's animation_tick is empty and steps neither
    // loop.
    EXPECT_EQ(title_loops.title_anim.frame, 1);
    EXPECT_EQ(title_loops.emblem_anim.x, 171);
    EXPECT_EQ(title_loops.emblem_anim.y, 106);
    EXPECT_EQ(title_loops.emblem_anim.frame, 1);
    EXPECT_EQ(pixel(90, 200), 1) << "window 2 is drawn without saving";
}

TEST_F(TitleScreen, EndsOnAKeyThatGoesNoFurtherAndStartsTuneOne)
{
    host.load_script("wait 100\nkey Space\nwait 10\n");
    EXPECT_FALSE(waits_after_script(title_screen));
    EXPECT_EQ(pc::kbhit(), 0);
    // Frame 0 means not shown, so a later animation tick draws no balloons over the menu.
    EXPECT_EQ(title_loops.title_anim.frame, 0);
    EXPECT_EQ(title_loops.emblem_anim.frame, 0);
    EXPECT_EQ(title_loops.emblem_anim.x, 0);
    EXPECT_EQ(tune_busy.load(), 1);
}

TEST_F(TitleScreen, EndsOnTheLeftButton)
{
    host.load_script("wait 100\nclick 300 300\nwait 10\n");
    EXPECT_FALSE(waits_after_script(title_screen));
    EXPECT_EQ(title_loops.title_anim.frame, 0);
}

// ---- the program entry and its main menu ----

// The colour of the ground of main menu item i (1..4) at its left end.
static int menu_item_ground(int item) { return ShellMachine::pixel(57, 79 + 14 * (item - 1)); }

struct MenuCase {
    const char* name;
    const char* keys;  // after the title screen and the first menu
    int highlighted;
};

static void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MainMenu : public ShellMachine, public ::testing::WithParamInterface<MenuCase> {};

// The table holds the rule for the highlight: a page's item keeps it when the page closes, while
// Esc, the right button and a finished play put it on item 1. The click at y 93 hits item 2, as 79
// + 14 = 93.
TEST_P(MainMenu, ComesBackWithTheRightItemHighlighted)
{
    const MenuCase& c = GetParam();
    // Space ends the title screen; the closing wait gives the last page time to close and the menu
    // time to be drawn again.
    host.load_script(std::string("wait 100\nkey Space\nwait 100\n") + c.keys + "wait 200\n");
    EXPECT_TRUE(waits_after_script(shell_test::entry)) << "the program should still be in its menu";
    // All four items are looked at, so a highlight left behind on an old item fails as well. Item
    // 3, for example, is read at row 79 + 14 * 2 = 107.
    for (int item = 1; item <= 4; ++item)
        EXPECT_EQ(menu_item_ground(item), item == c.highlighted ? 15 : 1) << "item " << item;
}

// clang-format off
static const MenuCase menu_cases[] = {
    {"start", "", 1},
    {"escape", "key Down\nkey Down\nkey Esc\n", 1},
    {"right_button", "key Down\nwait 50\nclick 600 300 right\n", 1},
    {"page_up", "key PgUp\n", 4},
    {"page_down", "key PgDn\n", 4},
    {"instructions", "key g\nwait 100\nkey Space\n", 2},
    {"instructions_by_click", "click 100 93\nwait 100\nclick 600 300\n", 2},
    {"message", "key m\nwait 100\nclick 600 300 right\n", 3},
    {"play", "key Down\nkey Down\nkey p\nwait 100\nkey Esc\nkey Esc\n", 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Shell, MainMenu, ::testing::ValuesIn(menu_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, EscapeDoesNotLeaveTheProgram)
{
    host.load_script("wait 100\nkey Space\nwait 100\nkey Esc\nwait 100\nkey Esc\nwait 100\n");
    EXPECT_TRUE(waits_after_script(shell_test::entry));
}

TEST_F(MainMenu, PlayWithoutAMouseShowsTheBrownPageUntilAKey)
{
    pc::set_mouse_driver_present(false);
    host.load_script("wait 100\nkey Space\nwait 100\nkey p\nwait 100\n");
    EXPECT_TRUE(waits_after_script(shell_test::entry));
    window_geometry(5);
    EXPECT_EQ(pixel(box.inner_x2 - 2, box.inner_y2 - 1), 6);

    // The first run was stopped inside the error page. SetUp gives the second a fresh machine, so
    // the missing driver has to be set again after it.
    SetUp();
    pc::set_mouse_driver_present(false);
    host.load_script("wait 100\nkey Space\nwait 100\nkey p\nwait 100\nkey x\nwait 100\n");
    EXPECT_TRUE(waits_after_script(shell_test::entry));
    window_geometry(5);
    EXPECT_NE(pixel(box.inner_x2 - 2, box.inner_y2 - 1), 6);
    EXPECT_EQ(menu_item_ground(1), 15) << "back in the menu with Play highlighted";
    EXPECT_EQ(window_record(5).saved_image, nullptr);
}

// The goodbye of a program with tunes waits for the whole of tune 4 before the program ends.
TEST_F(MainMenu, GoodbyeEndsWithStatusZeroAfterTheExitTune)
{
    // The script ends with the key e, but the goodbye must run on until its tune is over.
    host.set_end_on_script_end(false);
    // Tune 1 from the title screen (69 ticks) is over before Exit, so tune 4 is not dropped.
    host.load_script("wait 100\nkey Space\nwait 4000\n");
    // 100 ms up to Space and 4000 ms after it. Tune 1 takes 69 ticks of about 54.9 ms, some 3790
    // ms, and so ends about 210 ms before e.
    const double exit_chosen_ms = 4100;
    host.load_script("key e\n");
    EXPECT_EQ(exit_status(shell_test::entry), 0);
    // The PC timer counts 65536 steps at 1193182 a second for each tick, about 54.925 ms.
    const double tick_ms = 65536.0 / 1193.182;
    EXPECT_EQ(tune_length_ticks(4), 179);
    // The tune can start anywhere between two ticks, so its first tick may be cut short: 178 to
    // 179 ticks, about 9777 to 9832 ms after Exit.
    EXPECT_GE(now_ms(), exit_chosen_ms + 178 * tick_ms);
    EXPECT_LE(now_ms(), exit_chosen_ms + 179 * tick_ms + 5);
    EXPECT_EQ(tune_busy.load(), 0);
    EXPECT_EQ(pc::get_tick_vector(), &pc::bios_tick_handler) << "the tune player is removed";
    EXPECT_FALSE(gfx::is_open());
    const auto& changes = host.speaker_changes();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().hz, 0u);
    // The second farewell box is red, the first blue: " I will miss you. " at row 13, 29 cells in.
    EXPECT_EQ(pixel(242, 190), 4);
    EXPECT_EQ(pixel(320, 148), 1);
}

namespace {

struct TitleCase {
    const char* block;
    const char* title;
};

TEST(ProgramTitle, IsTheTitleScreensStarredLineOrTheCommandsName)
{
    // One case for each way through program_title: a title found, no opening mark, a closing mark
    // only on a later line, and no block at all.
    const TitleCase cases[] = {
        {"  ===== The Ancient games =====\n          *** ZANTOR II - Five Rows of Draw ***\n(c)1992\n",
         "ZANTOR II - Five Rows of Draw"},
        {"no stars at all\n", "zantor9"},
        {"*** never closed\n *** on the next line\n", "zantor9"},
        {nullptr, "zantor9"},
    };
    for (const TitleCase& c : cases) {
        Program program{};
        program.name = "zantor9";
        program.traits.title_block = c.block;
        EXPECT_EQ(program_title(program), c.title) << (c.block ? c.block : "(none)");
    }
}

}  // namespace

}  // namespace kit
