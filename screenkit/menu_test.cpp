// Tests of the menu: result codes of keys and clicks, its mouse rows, and the F2 and F3 panels.
#include <cstdarg>
#include <cstdio>

#include "menu.h"
#include "toolkit_test_support.h"

namespace kit {

namespace {

// Game I's main menu: item i's bar runs from y = 14 (5 + i) - 6 to 14 (5 + i) + 7, x 56 to 303.
int item_ground(const Page& page, int item) { return pixel_of(page, 57, 14 * (5 + item) + 6); }

// A highlighted item has its two colours swapped, so its ground shows text_colour. The expectation
// catches a ground of any third colour, which would otherwise pass for a plain item.
std::vector<int> highlighted_items(const Page& page)
{
    std::vector<int> items;
    for (int item = 1; item <= 4; ++item) {
        const int ground = item_ground(page, item);
        EXPECT_TRUE(ground == colours.text_colour || ground == colours.fill_colour) << "item " << item;
        if (ground == colours.text_colour)
            items.push_back(item);
    }
    return items;
}

class MenuTest : public ToolkitTest {
protected:
    int run(const std::string& script, int initial)
    {
        // The script must be loaded first, because run_menu returns only once some input has ended
        // the menu.
        host.load_script(script);
        return run_menu(0, initial);
    }
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct KeyCase {
    const char* name;
    int initial;
    const char* script;
    int result;
    std::vector<int> highlighted;  // after the menu returned
};
// GoogleTest finds this by the argument's type and prints the name in a failure instead of the
// struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class MenuKeys : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, ReturnTheirCodeWithTheRightItemHighlighted)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(run(c.script, c.initial), c.result);
    // The menu does not clear itself away on return, so the page still shows which item was left
    // highlighted.
    EXPECT_EQ(highlighted_items(page_copy()), c.highlighted);
}

// Escape leaves no item highlighted because the selection is redrawn plain before the key is acted
// on, while the right button returns before that and leaves item 2. The initial values 73 and 81
// are the Page Up and Page Down results: passed back in as a selection, they are clamped to item
// 4.
INSTANTIATE_TEST_SUITE_P(
    Toolkit, MenuKeys,
    ::testing::Values(
        KeyCase{"hot_key_p", 3, "key p", 1, {1}}, KeyCase{"hot_key_P", 3, "key P", 1, {1}},
        KeyCase{"hot_key_g", 1, "key g", 2, {2}}, KeyCase{"hot_key_m", 1, "key m", 3, {3}},
        KeyCase{"hot_key_E", 1, "key E", 4, {4}},
        KeyCase{"no_hot_key_changes_nothing", 2, "key x\nkey 7\nkey Enter", 2, {2}},
        KeyCase{"enter", 3, "key Enter", 3, {3}}, KeyCase{"space", 2, "key Space", 2, {2}},
        KeyCase{"escape", 2, "key Esc", 27, {}}, KeyCase{"right_button", 2, "wait 10\npress right", 27, {2}},
        KeyCase{"page_up", 3, "key PgUp", 73, {1}}, KeyCase{"page_down", 2, "key PgDn", 81, {4}},
        KeyCase{"down_down", 1, "key Down\nkey Down\nkey Enter", 3, {3}}, KeyCase{"up", 3, "key Up\nkey Enter", 2, {2}},
        KeyCase{"up_on_item_1_stays", 1, "key Up\nkey Enter", 1, {1}},
        KeyCase{"down_on_last_stays", 4, "key Down\nkey Enter", 4, {4}},
        KeyCase{"left_right_one_column", 2, "key Left\nkey Right\nkey Enter", 2, {2}},
        KeyCase{"f1_does_nothing", 2, "key F1\nkey Enter", 2, {2}},
        KeyCase{"initial_0_is_item_1", 0, "key Enter", 1, {1}}, KeyCase{"initial_73_is_last", 73, "key Enter", 4, {4}},
        KeyCase{"initial_81_is_last", 81, "key Enter", 4, {4}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RowCase {
    int x, y;
    int result;  // 27: outside, so the Escape after the click ends the menu
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class MenuRows : public MenuTest, public ::testing::WithParamInterface<RowCase> {};

// The script holds no Enter, so an item number can only come from the click. When the click
// misses, the later Escape ends the menu with 27 instead of leaving it waiting.
TEST_P(MenuRows, ClickChoosesTheItemOfItsRow)
{
    const RowCase& c = GetParam();
    const std::string script =
        "wait 10\nclick " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 300\nkey Esc";
    EXPECT_EQ(run(script, 1), c.result);
}

// Tries both sides of every row border: from the top edge at 78, y 91 is still row 0 and y 92 is
// row 1. The edges themselves, x 56 and 304 and y 78 and 134, count as outside, so 57 and 303 are
// the outermost columns that hit.
INSTANTIATE_TEST_SUITE_P(Toolkit, MenuRows,
                         ::testing::Values(RowCase{100, 79, 1}, RowCase{100, 91, 1}, RowCase{100, 92, 2},
                                           RowCase{100, 105, 2}, RowCase{100, 106, 3}, RowCase{100, 119, 3},
                                           RowCase{100, 120, 4}, RowCase{100, 133, 4}, RowCase{57, 100, 2},
                                           RowCase{303, 100, 2}, RowCase{100, 78, 27}, RowCase{100, 134, 27},
                                           RowCase{56, 100, 27}, RowCase{304, 100, 27}),
                         [](const auto& info) {
                             // Builds names such as x100_y79, since the brackets and comma that
                             // PrintTo writes are not allowed in a test name.
                             return "x" + std::to_string(info.param.x) + "_y" + std::to_string(info.param.y);
                         });

TEST_F(MenuTest, SetsHitRegion0ToItsInnerRectangleAndItsCells)
{
    // Escape leaves all items plain, so their texts can be read in text_colour below.
    run("key Esc", 1);
    const HitRegion& r = mouse.hit_regions[0];
    // With left 6, top 5, right 38 and bottom 10, the edges are 8 * 7 = 56, 14 * 6 - 6 = 78, 8 *
    // 38 = 304 and 14 * 10 - 6 = 134.
    EXPECT_EQ((std::vector<int>{r.x1, r.y1, r.x2, r.y2}), (std::vector<int>{56, 78, 304, 134}));
    EXPECT_EQ(menu_table[0].right, 38);
    EXPECT_EQ(menu_table[0].bottom, 10);
    const Page page = page_copy();
    EXPECT_EQ(read_text(page, 56, 81, 31, colours.text_colour), " Play                          ");
    EXPECT_EQ(read_text(page, 56, 123, 31, colours.text_colour), " Exit                          ");
    // Title " MAIN MENU " white on a red plate: w = 104, p1 = 128, q = 61.
    EXPECT_EQ(pixel_of(page, 131, 64), 4);
    EXPECT_EQ(read_text(page, 136, 63, 11, 15), " MAIN MENU ");
    // The menu's title is drawn in 15 on 4, but the shared colours must be back at 2 and 15
    // afterwards.
    EXPECT_EQ(colours.title_text_colour, 2);
    EXPECT_EQ(colours.title_plate_colour, 15);
}

struct HeldCase {
    const char* name;
    const char* script;
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class MenuHeldButtons : public MenuTest, public ::testing::WithParamInterface<HeldCase> {};

// The pointer rests on item 3, as (110 - 78) / 14 = 2 counted from 0. A left press that leaked
// through would return 3 and a right one 27; only the Enter gives 1.
TEST_P(MenuHeldButtons, TheClickThatOpenedTheMenuChoosesNothing) { EXPECT_EQ(run(GetParam().script, 1), 1); }

// In the last case the left button goes up 200 ms before the right one, so the menu must go on
// waiting after the first release.
INSTANTIATE_TEST_SUITE_P(
    Toolkit, MenuHeldButtons,
    ::testing::Values(HeldCase{"left", "move 100 110\npress left\nwait 200\nrelease left\nwait 100\nkey Enter"},
                      HeldCase{"right", "move 100 110\npress right\nwait 200\nrelease right\nwait 100\nkey Enter"},
                      HeldCase{"both",
                               "move 100 110\npress left\npress right\nwait 200\nrelease left\nwait 200\n"
                               "release right\nwait 100\nkey Enter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, F2ShowsTheFreeMemoryForASecondAndLeavesTheMenuIntact)
{
    // A first run supplies the page to compare with. Both runs end with Escape, so neither leaves
    // a highlight that would make the pages differ.
    run("key Esc", 1);
    const Page menu = page_copy();
    pc::set_far_budget(123456);
    // The box is gone by the time run_menu returns, so the page has to be captured while the
    // message stack holds one entry.
    capture_while([] { return messages.message_depth == 1; });
    const std::uint64_t start = now_ms();

    EXPECT_EQ(run("key F2\nwait 1500\nkey Esc", 1), 27);
    ASSERT_FALSE(TickCapture::last.empty()) << "the box was up while ticks ran";
    // "MEMORY 123456" centred on row 10: w = 15 at column 32, so the box is (257, 140) to (392, 167).
    EXPECT_EQ(read_text(TickCapture::last, 269, 150, 13, colours.text_colour), "MEMORY 123456");
    // The top left corner is white, while the bottom right one stays black because the white lines
    // stop one pixel short of it.
    EXPECT_EQ(pixel_of(TickCapture::last, 257, 140), 15);
    EXPECT_EQ(pixel_of(TickCapture::last, 392, 167), 0);
    EXPECT_GE(now_ms() - start, 1000u);
    EXPECT_EQ(page_copy(), menu);
    EXPECT_EQ(messages.message_depth, 0);
    // The whole budget is free again, so the image saved under the box was released.
    EXPECT_EQ(pc::farcoreleft(), 123456u);
}

// Declared apart from its definition to carry the format attribute, which lets the compiler check
// the arguments against the format string.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...)
{
    char text[100];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

TEST_F(MenuTest, F3PanelDescribesTheDisplayAndWaitsForAKeyNotAClick)
{
    // This run and the one with the panel both end with item 1 chosen and highlighted, so their
    // pages can be compared as a whole.
    run("key Enter", 1);
    const Page menu = page_copy();
    // Entry 0 holds a saved image only while the panel is up, which makes it the sign for when to
    // capture.
    capture_while([] { return window_table[0].saved_image != nullptr; });

    // The click must not close the panel: the g that does is then no hot key for the menu.
    EXPECT_EQ(run("key F3\nwait 200\nclick 600 300\nwait 300\nkey g\nwait 100\nkey Enter", 1), 1);
    ASSERT_FALSE(TickCapture::last.empty());
    // clang-format off
    const std::string lines[] = {
        formatted("Graphics device    : %-10s (%d)", getdrivername(), 4),
        formatted("Graphics mode      : %-10s (%d)", getmodename(1), 1),
        "Screen resolution  : ( 0, 0, 639, 349 )",
        "Colors available   : 16",
        "Current text color : 15",
        "Current fill color : 1",
        "Character size     : width 8  height 14",
    };
    // clang-format on
    // Entry 0 lent the cells (19, 5, 61, 13): text from x 168, lines from y 81, 14 apart.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(
            read_text(TickCapture::last, 168, 81 + 14 * k, static_cast<int>(lines[k].size()), colours.text_colour),
            lines[k]);
    EXPECT_EQ(read_text(TickCapture::last, 244, 63, 20, colours.title_text_colour), " ABOUT YOUR DISPLAY ");

    EXPECT_EQ(page_copy(), menu) << "the panel is taken away and the menu stands as before";
    // Entry 0 has its own title and cells back, so the panel only borrowed it.
    EXPECT_EQ(std::string(window_table[0].title), "   HELP   ");
    EXPECT_EQ(
        (std::vector<int>{window_table[0].left, window_table[0].top, window_table[0].right, window_table[0].bottom}),
        (std::vector<int>{5, 3, 75, 20}));
    EXPECT_EQ(pc::farcoreleft(), pc::default_far_budget);
}

TEST_F(MenuTest, F3PanelThatCannotBeSavedIsStillShownAndStays)
{
    // The panel covers 43 by 9 cells, or 344 by 126 pixels; at 4 bits each that is about 21 KB, so
    // 1000 bytes cannot hold its image.
    pc::set_far_budget(1000);
    // The g closes the panel and is used up there; had it reached the menu, the result would be 2
    // and not 27.
    EXPECT_EQ(run("key F3\nwait 3000\nkey g\nkey Esc", 1), 27);
    // Reads the panel's last line at y 165 after the menu has ended. That is below the menu's
    // rows, so redrawing the items cannot have covered it.
    EXPECT_EQ(read_text(168, 81 + 14 * 6, 39, colours.text_colour), "Character size     : width 8  height 14");
}

}  // namespace

}  // namespace kit
