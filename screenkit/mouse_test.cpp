// Mouse layer tests: no driver, hide and show counting, hit regions, grid cells, polls and the retrace.
#include "mouse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "case_names.h"
#include "headless_host.h"
#include "pc.h"
#include "screen.h"

namespace kit {

namespace {

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::reset_machine();
        pc::set_host(&host);
        host.set_end_on_script_end(false);
        reset_toolkit_records();
    }
    void TearDown() override { pc::set_host(nullptr); }

    // As start_graphics leaves it: the layer started and the cursor shown.
    void start_with_driver()
    {
        pc::set_mouse_driver_present(true);
        init_mouse();
        show_cursor();
    }

    void point_at(int x, int y)
    {
        pc::set_mouse_position(x, y);
        poll_mouse();
    }

    pc::HeadlessHost host;
};

// ---- without a driver ----

struct NoDriverCall {
    const char* name;
    std::function<int()> call;
};

class NoDriverTest : public MouseTest, public ::testing::WithParamInterface<NoDriverCall> {};

TEST_P(NoDriverTest, IsHarmlessAndReportsNothing)
{
    pc::set_mouse_driver_present(false);
    init_mouse();
    ASSERT_EQ(mouse.has_mouse, 0);
    // A driver that answers from here on shows whether the layer calls it anyway.
    pc::set_mouse_driver_present(true);
    pc::mouse_reset();
    pc::mouse_show();
    pc::set_mouse_position(200, 100);
    pc::set_mouse_buttons(3);
    mouse.hit_regions[0] = {0, 0, 639, 349};
    mouse.hit_cell_row = 7;
    mouse.hit_cell_col = 8;

    EXPECT_EQ(GetParam().call(), 0);
    EXPECT_EQ(mouse.last_mouse_x, 0);
    EXPECT_EQ(mouse.last_mouse_y, 0);
    EXPECT_EQ(mouse.cursor_hidden, 0);
    EXPECT_TRUE(pc::mouse_cursor_shown()) << "no hide reached the driver";
    EXPECT_EQ(mouse.hit_cell_row, 7);
    EXPECT_EQ(mouse.hit_cell_col, 8);

    pc::mouse_hide();
    GetParam().call();
    EXPECT_FALSE(pc::mouse_cursor_shown()) << "no show reached the driver";
}

// clang-format off
const NoDriverCall no_driver_calls[] = {
    {"poll_mouse", [] { return poll_mouse(); }},
    {"left_button_down", [] { return left_button_down(); }},
    {"right_button_down", [] { return right_button_down(); }},
    {"in_hit_region", [] { return in_hit_region(0); }},
    {"hit_region_cell", [] { hit_region_cell(5, 5, 0); return 0; }},
    {"move_mouse", [] { move_mouse(50, 60); return 0; }},
    {"hide_cursor", [] { hide_cursor(); return 0; }},
    {"show_cursor", [] { show_cursor(); return 0; }},
    {"hide_cursor_near", [] { hide_cursor_near(150, 50, 300, 300); return 0; }},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Calls, NoDriverTest, ::testing::ValuesIn(no_driver_calls),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- hiding and showing ----

struct CursorSequence {
    const char* steps;  // H hide_cursor, S show_cursor, h cursor_hold = 1, u cursor_hold = 0
    bool shown;
    int hidden_word;
};

class CursorSequenceTest : public MouseTest, public ::testing::WithParamInterface<CursorSequence> {};

TEST_P(CursorSequenceTest, LeavesTheCursorAsExpected)
{
    start_with_driver();
    for (const char* s = GetParam().steps; *s; ++s) {
        switch (*s) {
        case 'H': hide_cursor(); break;
        case 'S': show_cursor(); break;
        case 'h': mouse.cursor_hold = 1; break;
        case 'u': mouse.cursor_hold = 0; break;
        }
    }
    EXPECT_EQ(pc::mouse_cursor_shown(), GetParam().shown);
    EXPECT_EQ(mouse.cursor_hidden, GetParam().hidden_word);
}

// clang-format off
const CursorSequence cursor_sequences[] = {
    {"", true, 0},
    {"H", false, 1},
    {"HS", true, 0},
    {"HHS", true, 0},        // the driver was asked to hide only once
    {"HHHSHS", true, 0},
    {"SSH", false, 1},       // extra shows do not bank up against the next hide
    {"hHS", false, 1},       // held: drawing leaves the cursor hidden
    {"hHSHS", false, 1},
    {"hHSuS", true, 0},      // released and shown again
    {"hS", true, 0},         // a hold alone hides nothing
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sequences, CursorSequenceTest, ::testing::ValuesIn(cursor_sequences), [](const auto& info) {
    const std::string n = info.param.steps;
    return n.empty() ? std::string("nothing") : n;
});

// ---- hide_cursor_near: the cursor image reaches 16 pixels right of and below the pointer ----

struct NearCase {
    int px, py;
    int x1, y1, x2, y2;
    bool hides;
};

class HideNearTest : public MouseTest, public ::testing::WithParamInterface<NearCase> {};

TEST_P(HideNearTest, HidesOnlyWhenThePointerIsNear)
{
    const NearCase c = GetParam();
    start_with_driver();
    pc::set_mouse_position(c.px, c.py);
    hide_cursor_near(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(pc::mouse_cursor_shown(), !c.hides);
    EXPECT_EQ(mouse.cursor_hidden, c.hides ? 1 : 0);
    EXPECT_EQ(mouse.last_mouse_x, c.px) << "the pointer was polled";
    show_cursor();
    EXPECT_TRUE(pc::mouse_cursor_shown());
}

// clang-format off
const NearCase near_cases[] = {
    {84, 120, 100, 100, 150, 150, true},    // 16 left
    {83, 120, 100, 100, 150, 150, false},   // 17 left
    {120, 84, 100, 100, 150, 150, true},    // 16 above
    {120, 83, 100, 100, 150, 150, false},   // 17 above
    {150, 150, 100, 100, 150, 150, true},   // bottom-right corner
    {151, 150, 100, 100, 150, 150, false},  // nothing is added to the right
    {120, 151, 100, 100, 150, 150, false},  // nor below
    {0, 0, 5, 5, 20, 20, true},             // widened up to the screen's edge
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Pointers, HideNearTest, ::testing::ValuesIn(near_cases), [](const auto& info) {
    const NearCase& c = info.param;
    return "at_" + case_names::numbers({c.px, c.py}) + "_near_" + case_names::numbers({c.x1, c.y1, c.x2, c.y2});
});

TEST_F(MouseTest, HideNearAfterAHideAsksTheDriverNothingMore)
{
    start_with_driver();
    pc::set_mouse_position(120, 120);
    hide_cursor();
    hide_cursor_near(100, 100, 150, 150);
    show_cursor();
    EXPECT_TRUE(pc::mouse_cursor_shown());
}

// ---- hit regions: strictly inside ----

struct RegionPoint {
    int x, y;
    int inside;
};

class HitRegionTest : public MouseTest, public ::testing::WithParamInterface<RegionPoint> {};

TEST_P(HitRegionTest, CountsOnlyPointsStrictlyInside)
{
    start_with_driver();
    mouse.hit_regions[3] = {10, 20, 110, 80};
    pc::set_mouse_position(GetParam().x, GetParam().y);
    EXPECT_EQ(in_hit_region(3), GetParam().inside);
    EXPECT_EQ(mouse.last_mouse_x, GetParam().x);
    EXPECT_EQ(mouse.last_mouse_y, GetParam().y);
}

// clang-format off
const RegionPoint region_points[] = {
    {10, 50, 0}, {110, 50, 0}, {60, 20, 0}, {60, 80, 0},   // on each border
    {10, 20, 0}, {110, 80, 0},                             // on the corners
    {11, 21, 1}, {109, 79, 1}, {60, 50, 1},                // just inside
    {9, 50, 0}, {111, 50, 0}, {60, 19, 0}, {60, 81, 0},    // outside
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Points, HitRegionTest, ::testing::ValuesIn(region_points), [](const auto& info) {
    return "at_" + case_names::numbers({info.param.x, info.param.y});
});

// ---- grid cells of a region ----

struct CellCase {
    HitRegion region;
    int rows, cols;
    int x, y;
    int row, col;
};

class HitCellTest : public MouseTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(HitCellTest, GivesTheCellUnderTheLastPolledPosition)
{
    const CellCase c = GetParam();
    start_with_driver();
    mouse.hit_regions[5] = c.region;
    point_at(c.x, c.y);
    pc::set_mouse_position(c.region.x1 + 1, c.region.y1 + 1);  // moved after the poll: not read again
    hit_region_cell(c.rows, c.cols, 5);
    EXPECT_EQ(mouse.hit_cell_row, c.row);
    EXPECT_EQ(mouse.hit_cell_col, c.col);
}

// clang-format off
const CellCase cell_cases[] = {
    // 0..99 in 5 columns of 20: the last pixel of a cell already counts to the next.
    {{0, 0, 99, 13}, 1, 5, 0, 5, 0, 0},
    {{0, 0, 99, 13}, 1, 5, 18, 5, 0, 0},
    {{0, 0, 99, 13}, 1, 5, 19, 5, 0, 1},
    {{0, 0, 99, 13}, 1, 5, 38, 5, 0, 1},
    {{0, 0, 99, 13}, 1, 5, 39, 5, 0, 2},
    {{0, 0, 99, 13}, 1, 5, 98, 5, 0, 4},
    {{0, 0, 99, 13}, 1, 5, 99, 5, 0, 4},     // the far border stays in the last column
    // a 5 x 5 board of 32 x 32 cards at (100, 50)
    {{100, 50, 259, 209}, 5, 5, 101, 51, 0, 0},
    {{100, 50, 259, 209}, 5, 5, 130, 80, 0, 0},
    {{100, 50, 259, 209}, 5, 5, 131, 82, 1, 1},
    {{100, 50, 259, 209}, 5, 5, 258, 208, 4, 4},
    {{100, 50, 259, 209}, 5, 5, 200, 140, 2, 3},
    // a region with fewer pixels than cells still gives a cell
    {{10, 10, 12, 12}, 5, 5, 11, 11, 2, 2},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cells, HitCellTest, ::testing::ValuesIn(cell_cases), [](const auto& info) {
    const CellCase& c = info.param;
    return case_names::numbers({c.rows}) + "_by_" + case_names::numbers({c.cols}) + "_at_" +
        case_names::numbers({c.x, c.y});
});

// ---- polls ----

TEST_F(MouseTest, PollReportsAChangeOfEitherCoordinate)
{
    start_with_driver();
    point_at(10, 10);
    pc::set_mouse_position(10, 10);
    EXPECT_EQ(poll_mouse(), 0);
    pc::set_mouse_position(11, 10);
    EXPECT_EQ(poll_mouse(), 1);
    pc::set_mouse_position(11, 12);
    EXPECT_EQ(poll_mouse(), 1);
    EXPECT_EQ(poll_mouse(), 0);
    EXPECT_EQ(mouse.last_mouse_x, 11);
    EXPECT_EQ(mouse.last_mouse_y, 12);
}

TEST_F(MouseTest, MoveSetsThePointerAndTheLastPosition)
{
    start_with_driver();
    move_mouse(300, 200);
    EXPECT_EQ(mouse.last_mouse_x, 300);
    EXPECT_EQ(mouse.last_mouse_y, 200);
    EXPECT_EQ(pc::mouse_read().x, 300);
    EXPECT_EQ(pc::mouse_read().y, 200);
    EXPECT_EQ(poll_mouse(), 0);
}

TEST_F(MouseTest, AHeldButtonReadsDownOnEveryCallUntilReleased)
{
    start_with_driver();
    pc::set_mouse_position(40, 40);
    host.load_script("wait 10\npress left\nwait 300\nrelease left\npress right\nwait 200\nrelease right\nwait 100\n");
    int left_down = 0, left_up_while_held = 0, right_down = 0, calls_while_held = 0;
    while (host.now_us() < 700000) {
        const std::uint64_t t = host.now_us();
        const int left = left_button_down();
        const bool held = t >= 12000 && t < 308000;  // clear of the edges by more than one poll step
        if (held) {
            ++calls_while_held;
            left_down += left;
            left_up_while_held += !left;
        } else if (t > 312000) {
            EXPECT_EQ(left, 0) << "at " << t;
        }
        if (t > 312000 && t < 508000)
            right_down += right_button_down();
        if (t > 512000) {
            EXPECT_EQ(right_button_down(), 0) << "at " << t;
        }
    }
    EXPECT_GT(calls_while_held, 100);
    EXPECT_EQ(left_down, calls_while_held);
    EXPECT_EQ(left_up_while_held, 0);
    EXPECT_GT(right_down, 50);
    EXPECT_EQ(mouse.last_mouse_x, 0) << "button reads leave the last position alone";
}

TEST_F(MouseTest, WaitRetraceReturnsAtTheNextRetrace)
{
    std::uint64_t longest = 0;
    for (int i = 0; i < 50; ++i) {
        const std::uint64_t before = host.now_us();
        wait_retrace();
        longest = std::max(longest, host.now_us() - before);
        for (int j = 0; j < 7 + i % 5; ++j)
            pc::idle();  // somewhere else in the frame
    }
    EXPECT_LE(longest, 15000u) << "one frame at most";
    EXPECT_GT(longest, 3000u) << "it waits for the retrace rather than returning at once";
}

}  // namespace

}  // namespace kit
