// Graphics start-up tests: the first screen, the patterned background and a start without a display.
#include "screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics.h"
#include "headless_host.h"
#include "mouse.h"
#include "pc.h"

namespace kit {

namespace {

// Each test runs against a fresh simulated machine: SetUp hands a headless host to use(), the test
// drives the real toolkit calls, and TearDown closes the screen and detaches the host. The
// toolkit's records are globals, so without the reset in use() one test's colours and screen facts
// would leak into the next.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { use(host); }
    void TearDown() override
    {
        // A start that failed leaves no device open, so closing depends on the device and not on
        // the test having called start_graphics.
        if (gfx::is_open())
            end_graphics();
        // The host is a member of the fixture and dies after TearDown, so the pointer to it must
        // be dropped here.
        pc::set_host(nullptr);
    }

    void use(pc::HeadlessHost& h)
    {
        // The machine goes first because reset_toolkit_records expects the far heap to have been
        // taken back already.
        pc::reset_machine();
        pc::set_host(&h);
        h.set_end_on_script_end(false);
        pc::set_mouse_driver_present(true);
        reset_toolkit_records();
    }

    static int count_pixels(int page, int colour)
    {
        // A page is one byte per pixel, row after row, so a flat loop covers it.
        const std::uint8_t* p = gfx::page_pixels(page);
        int n = 0;
        for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i)
            n += p[i] == colour;
        return n;
    }

    pc::HeadlessHost host;
};

TEST_F(ScreenTest, StartsOnABlackPageZeroShownAndDrawnOn)
{
    start_graphics();
    EXPECT_EQ(graphics.graph_driver, 4);
    EXPECT_EQ(graphics.graph_mode, 1);
    EXPECT_EQ(graphics.graph_status, 0);
    EXPECT_EQ(graphics.colour_count, 16);
    EXPECT_EQ(graphics.max_x, 639);
    EXPECT_EQ(graphics.max_y, 349);
    EXPECT_EQ(getactivepage(), 0);
    EXPECT_EQ(getvisualpage(), 0);
    EXPECT_EQ(count_pixels(0, 0), SCREEN_WIDTH * SCREEN_HEIGHT);
    EXPECT_EQ(mouse.has_mouse, 1);
    EXPECT_TRUE(pc::mouse_cursor_shown());
}

TEST_F(ScreenTest, ASecondStartIsBlackAgainOnPageZero)
{
    start_graphics();
    paint_background();
    // Page 1 is left active, shown and painted, and page 0 patterned, so the second start has to
    // undo all of it.
    setactivepage(1);
    setvisualpage(1);
    bar(0, 0, 639, 349);
    end_graphics();
    reset_toolkit_records();
    start_graphics();
    EXPECT_EQ(getactivepage(), 0);
    EXPECT_EQ(getvisualpage(), 0);
    EXPECT_EQ(count_pixels(0, 0), SCREEN_WIDTH * SCREEN_HEIGHT);
}

struct Background {
    int pattern;
    int colour;
};

class BackgroundTest : public ScreenTest, public ::testing::WithParamInterface<Background> {};

// Every pixel up to max_x, max_y holds the pattern's dot in the colour or black ground; a close-dot
// fill repeats one 8 x 8 tile with a dot on one pixel in eight.
TEST_P(BackgroundTest, CoversEveryPixelAndLeavesTheCursorShown)
{
    const Background b = GetParam();
    start_graphics();
    // 14 is neither black nor a colour in the backgrounds table, so a pixel the paint skips fails
    // the check below.
    std::memset(gfx::page_pixels_mutable(0), 14, SCREEN_WIDTH * SCREEN_HEIGHT);  // shows what is missed
    colours.background_pattern = static_cast<std::int16_t>(b.pattern);
    colours.background_colour = static_cast<std::int16_t>(b.colour);
    paint_background();
    const std::uint8_t* p = gfx::page_pixels(0);
    auto at = [p](int x, int y) { return int(p[y * SCREEN_WIDTH + x]); };
    int wrong = 0;
    for (int y = 0; y <= graphics.max_y; ++y)
        for (int x = 0; x <= graphics.max_x; ++x) {
            // Dots are compared with the top left tile: pixel 13,20 must equal pixel 5,4.
            const int want = b.pattern == SOLID_FILL ? b.colour : at(x & 7, y & 7);
            const int got = at(x, y);
            // The tile always matches itself, so the second test also limits it to black or the
            // colour. Every bad pixel is counted, but only the first five are reported.
            if ((got != want || (got != 0 && got != b.colour)) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << got;
        }
    EXPECT_EQ(wrong, 0);
    // An all-black page would pass the loop above; 8 dots among the tile's 64 pixels rule that
    // out.
    if (b.pattern == CLOSE_DOT_FILL) {
        int dots = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                dots += at(x, y) == b.colour;
        EXPECT_EQ(dots, 8);
    }
    EXPECT_TRUE(pc::mouse_cursor_shown());
    EXPECT_EQ(mouse.cursor_hidden, 0);
}

const Background backgrounds[] = {{CLOSE_DOT_FILL, 1}, {CLOSE_DOT_FILL, 13}, {SOLID_FILL, 4}};
INSTANTIATE_TEST_SUITE_P(Patterns, BackgroundTest, ::testing::ValuesIn(backgrounds), [](const auto& info) {
    return (info.param.pattern == SOLID_FILL ? "solid_" : "dots_") + std::to_string(info.param.colour);
});

TEST_F(ScreenTest, TheSchemeStartsWithTheToolkitColours)
{
    // 9 is no field's start value, so each check below can pass only if the reset wrote that
    // field.
    colours.text_colour = colours.fill_colour = colours.title_text_colour = colours.title_plate_colour = 9;
    colours.background_colour = colours.background_pattern = colours.help_text_colour = colours.help_fill_colour = 9;
    reset_toolkit_records();
    EXPECT_EQ(colours.text_colour, 15);
    EXPECT_EQ(colours.fill_colour, 1);
    EXPECT_EQ(colours.title_text_colour, 2);
    EXPECT_EQ(colours.title_plate_colour, 15);
    EXPECT_EQ(colours.background_colour, 1);
    EXPECT_EQ(colours.background_pattern, 11);
    EXPECT_EQ(colours.help_text_colour, 0);
    EXPECT_EQ(colours.help_fill_colour, 2);
}

static pc::HeadlessHost::Options without_display()
{
    pc::HeadlessHost::Options options;
    options.display_available = false;
    return options;
}

class NoDisplayTest : public ScreenTest {
protected:
    // Replaces the base SetUp, so the inherited host is built but never installed.
    void SetUp() override { use(dark_host); }
    pc::HeadlessHost dark_host{without_display()};
};

TEST_F(NoDisplayTest, TheStartPrintsBothMessagesAndEndsWithStatusOne)
{
    testing::internal::CaptureStdout();
    // Stays -1 if start_graphics returns instead of ending the program, which arrives here as a
    // ProgramExit exception.
    int status = -1;
    try {
        start_graphics();
    } catch (const pc::ProgramExit& e) {
        status = e.status;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    ASSERT_NE(graphics.graph_status, 0);
    const std::string expected = std::string(" \n\nGraphics System Error: ") + grapherrormsg(graphics.graph_status) +
        "\n"
        " SMALL PROBLEM: AN EGA OR VGA 640 x 350 MONITOR IS REQUIRED.\n"
        " This message should NOT appear if you have a VGA monitor...\n"
        "  if you have a VGA, it is not 100% IBM compatable.\n\n\n\n\n\n\n\n\n";
    // The whole output is compared, so a driver registration error printed ahead of the messages
    // would fail too.
    EXPECT_EQ(out, expected);
    // use() made a mouse driver present, so 0 shows that the start ended before init_mouse.
    EXPECT_EQ(mouse.has_mouse, 0) << "the mouse layer was never started";
    EXPECT_FALSE(pc::mouse_cursor_shown());
}

}  // namespace

}  // namespace kit
