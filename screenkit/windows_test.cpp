// Tests of window geometry, save-under, frames in relief and window text on the headless screen.
#include "toolkit_test_support.h"

namespace kit {

// ---- the tables of this test program ----

static const char* const game1_menu_strings[] = {
    " MAIN MENU ",
    "PGME",
    " Play                          ",
    " Game Instructions             ",
    " Message to you                ",
    " Exit                          ",
};

// clang-format off
static const WindowRecord initial_windows[10] = {
    {5, 3, 75, 20, 0, 0, 0, nullptr, "   HELP   "},
    {11, 5, 69, 19, 0, 0, 0, nullptr, " SELECT FILE "},
    {10, 5, 70, 20, 0, 0, 0, nullptr, " WELCOME TO ZANTOR I "},
    {10, 3, 70, 20, 0, 0, 0, nullptr, " PLAYING ZANTOR I "},
    {14, 3, 67, 22, 0, 0, 0, nullptr, " MESSAGE TO YOU "},
    {13, 3, 66, 20, 0, 0, 0, nullptr, " ERROR: MOUSE DRIVER MISSING "},
    {10, 10, 60, 14, 0, 0, 0, nullptr, " ZANTOR BONUS "},
    {14, 3, 67, 22, 0, 0, 0, nullptr, " MESSAGE TO YOU "},
    {40, 2, 60, 8, 0, 0, 0, nullptr, " SPARE "},
    {30, 16, 50, 20, 0, 0, 0, nullptr, " SPARE TOO "},
};
// clang-format on

WindowRecord window_table[10];
MenuRecord menu_table[1];

// Runs in the fixture's SetUp, after the machine reset. The copy overwrites saved_image and the
// text cursor as well, so no record stays open from the test before. The menu's right and bottom
// cells stay 0 until a test fills them in.
void reset_test_tables()
{
    std::memcpy(window_table, initial_windows, sizeof window_table);
    menu_table[0] = MenuRecord{6, 5, 0, 0, 4, 0, 1, nullptr, game1_menu_strings};
    set_screen_tables({window_table, 10, menu_table, 1});
}

namespace {

constexpr int SPARE = 8;
// Where the text of a notice with left and top cell 10 begins: 8 * (10 + 2) = 96 and 14 * (10 + 1)
// - 3 = 151.
constexpr int NOTICE_TEXT_X = 96, NOTICE_TEXT_Y = 151;

void place_spare(int left, int top, int right, int bottom)
{
    window_table[SPARE].left = static_cast<std::int16_t>(left);
    window_table[SPARE].top = static_cast<std::int16_t>(top);
    window_table[SPARE].right = static_cast<std::int16_t>(right);
    window_table[SPARE].bottom = static_cast<std::int16_t>(bottom);
}

// ---- geometry ----

struct GeometryCase {
    const char* name;
    int kind;  // 0 window 3, 1 game I's menu (cells completed as the menu completes them)
    int box[4];
    int inner[4];
};
// GoogleTest finds this overload through the type's namespace and prints the name in place of the
// raw bytes of the case.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class Geometry : public ToolkitTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(Geometry, CellsBecomeTheBoxAndInnerRectangles)
{
    const GeometryCase& c = GetParam();
    if (c.kind == 0) {
        window_geometry(3);
    } else {
        menu_table[0].right = 38;
        menu_table[0].bottom = 10;
        menu_geometry(0);
    }
    EXPECT_EQ((std::vector<int>{box.box_x1, box.box_y1, box.box_x2, box.box_y2}), std::vector<int>(c.box, c.box + 4));
    EXPECT_EQ((std::vector<int>{box.inner_x1, box.inner_y1, box.inner_x2, box.inner_y2}),
              std::vector<int>(c.inner, c.inner + 4));
}

INSTANTIATE_TEST_SUITE_P(Toolkit, Geometry,
                         ::testing::Values(GeometryCase{"window3", 0, {80, 42, 568, 282}, {88, 50, 560, 274}},
                                           GeometryCase{"game1_menu", 1, {48, 70, 312, 142}, {56, 78, 304, 134}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- save-under ----

TEST_F(ToolkitTest, SavingWindow3TakesItsImageSizeAndRestoreGivesEveryPixelBack)
{
    paint_test_pattern();
    const Page before = page_copy();
    save_background(3, BoxTable::windows);
    // Window 3 with its raised band covers x 80 to 568 and y 31 to 282, 489 by 252 pixels, and the
    // far heap must shrink by exactly that image's size.
    EXPECT_EQ(pc::default_far_budget - pc::farcoreleft(), 62502u);
    EXPECT_EQ(imagesize(80, 31, 568, 282), 62502u);
    ASSERT_NE(window_table[3].saved_image, nullptr);
    EXPECT_EQ(page_copy(), before) << "saving draws nothing";

    draw_window(3);
    window_write(3, "DRAWN OVER\n");
    setfillstyle(SOLID_FILL, 14);
    bar(70, 20, 580, 290);  // also past the saved rectangle's edges
    restore_background(3, BoxTable::windows);

    const Page after = page_copy();
    for (int y = 31; y <= 282; ++y)
        for (int x = 80; x <= 568; ++x)
            ASSERT_EQ(pixel_of(after, x, y), pixel_of(before, x, y)) << "at " << x << "," << y;
    EXPECT_EQ(window_table[3].saved_image, nullptr);
    EXPECT_EQ(pc::farcoreleft(), pc::default_far_budget);
    EXPECT_TRUE(pc::mouse_cursor_shown());
}

TEST_F(ToolkitTest, RestoreWithoutSaveOrTwiceDrawsNothing)
{
    paint_test_pattern();
    const Page pattern = page_copy();
    restore_background(3, BoxTable::windows);
    EXPECT_EQ(page_copy(), pattern);

    save_background(3, BoxTable::windows);
    draw_window(3);
    restore_background(3, BoxTable::windows);
    // Drawn once more after the image is gone, so that a second restore which still put pixels
    // back would show.
    draw_window(3);
    const Page window_drawn = page_copy();
    // With the cursor hidden, a restore that went on to show_cursor instead of returning early
    // would be noticed.
    hide_cursor();
    const bool shown_before = pc::mouse_cursor_shown();
    restore_background(3, BoxTable::windows);
    EXPECT_EQ(page_copy(), window_drawn);
    EXPECT_EQ(pc::mouse_cursor_shown(), shown_before) << "the cursor is left alone";
    show_cursor();
}

TEST_F(ToolkitTest, SavingAnOpenRecordKeepsTheFirstImage)
{
    paint_test_pattern();
    const Page first = page_copy();
    save_background(3, BoxTable::windows);
    draw_window(3);
    const unsigned long left = pc::farcoreleft();
    // The window is on the screen by now; a fresh copy here would hold it and use more far memory.
    save_background(3, BoxTable::windows);
    EXPECT_EQ(pc::farcoreleft(), left);
    restore_background(3, BoxTable::windows);
    EXPECT_EQ(page_copy(), first);
}

TEST_F(ToolkitTest, MenuRecordsSaveAndRestoreToo)
{
    paint_test_pattern();
    const Page before = page_copy();
    menu_table[0].right = 38;
    menu_table[0].bottom = 10;
    save_background(0, BoxTable::menus);
    ASSERT_NE(menu_table[0].saved_image, nullptr);
    EXPECT_EQ(pc::default_far_budget - pc::farcoreleft(), imagesize(48, 59, 312, 142));
    draw_frame(48, 70, 312, 142, " MAIN MENU ");
    restore_background(0, BoxTable::menus);
    EXPECT_EQ(page_copy(), before);
    EXPECT_EQ(menu_table[0].saved_image, nullptr);
}

// The notice window (10, 10, 70, 12) with its text at cell column 12, pixel row 151.
void expect_notice(const std::string& text)
{
    EXPECT_EQ(read_text(NOTICE_TEXT_X, NOTICE_TEXT_Y, text, colours.text_colour), text);
    EXPECT_EQ(getpixel(80, 129), 0) << "the notice frame's top-left corner";
}

// Cells 5 to 75 give x 40 to 608, so the image would be 569 by 252 pixels, for which imagesize
// answers TOO_LARGE. The save stops before it asks for memory, and the far heap stays whole.
TEST_F(ToolkitTest, Window0AtItsTableCellsIsTooLargeToSave)
{
    const std::uint64_t start = now_ms();
    save_background(0, BoxTable::windows);
    EXPECT_EQ(window_table[0].saved_image, nullptr);
    EXPECT_EQ(pc::farcoreleft(), pc::default_far_budget);
    expect_notice(" ERROR: WINDOW IS TOO LARGE TO SAVE ");
    EXPECT_GE(now_ms() - start, 3000u);
    EXPECT_EQ(
        (std::vector<int>{window_table[0].left, window_table[0].top, window_table[0].right, window_table[0].bottom}),
        (std::vector<int>{5, 3, 75, 20}))
        << "the notice lends entry 0 its cells and gives them back";
}

TEST_F(ToolkitTest, SaveWithoutFarMemoryShowsTheNoticeAndStaysClosed)
{
    // One byte less than the 62502 that window 3 needs.
    pc::set_far_budget(62501);
    const std::uint64_t start = now_ms();
    save_background(3, BoxTable::windows);
    EXPECT_EQ(window_table[3].saved_image, nullptr);
    expect_notice(" ERROR: NOT ENOUGH MEMORY TO SAVE THIS SCREEN ");
    EXPECT_GE(now_ms() - start, 2000u);
    EXPECT_TRUE(pc::mouse_cursor_shown());
    const Page notice = page_copy();
    // The record holds no image, so this must not touch the page.
    restore_background(3, BoxTable::windows);
    EXPECT_EQ(page_copy(), notice);
}

struct OffScreenCase {
    const char* name;
    int cells[4];
    bool warns;
};
void PrintTo(const OffScreenCase& c, std::ostream* os) { *os << c.name; }

class OffScreen : public ToolkitTest, public ::testing::WithParamInterface<OffScreenCase> {};

// The warning comes after the copy has been taken, so both kinds of case hold an image that has to
// be restored. The quiet cases must leave page and clock untouched.
TEST_P(OffScreen, WarnsAfterSavingAWindowThatLeavesTheScreen)
{
    const OffScreenCase& c = GetParam();
    place_spare(c.cells[0], c.cells[1], c.cells[2], c.cells[3]);
    paint_test_pattern();
    const Page before = page_copy();
    const std::uint64_t start = now_ms();
    save_background(SPARE, BoxTable::windows);
    ASSERT_NE(window_table[SPARE].saved_image, nullptr) << "the clipped copy stands";
    const std::string warning = " WARNING: Portion of window is OFF-SCREEN";
    if (c.warns) {
        expect_notice(warning);
        EXPECT_GE(now_ms() - start, 3000u);
    } else {
        EXPECT_EQ(page_copy(), before);
        EXPECT_EQ(now_ms() - start, 0u);
    }
    restore_background(SPARE, BoxTable::windows);
    EXPECT_EQ(window_table[SPARE].saved_image, nullptr);
}

// Cases on either side of each limit. Right cell 79 reaches x 640 and 78 reaches 632 on a screen
// that ends at 639; bottom cell 25 reaches y 352 and 24 reaches 338, with 349 the last row.
INSTANTIATE_TEST_SUITE_P(Toolkit, OffScreen,
                         ::testing::Values(OffScreenCase{"top_row_0", {40, 0, 60, 5}, true},
                                           OffScreenCase{"right_column_79", {60, 2, 79, 6}, true},
                                           OffScreenCase{"bottom_row_25", {30, 20, 50, 25}, true},
                                           OffScreenCase{"top_row_1", {40, 1, 60, 5}, false},
                                           OffScreenCase{"right_78_bottom_24", {60, 18, 78, 24}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With top cell 0 the save starts at row -11 while the frame, which is not raised, starts at row
// 0. The clipped copy must still land on the rows it came from.
TEST_F(ToolkitTest, WindowOffTheTopRestoresWhatLayOnTheScreen)
{
    place_spare(40, 0, 60, 5);
    paint_test_pattern();
    const Page before = page_copy();
    save_background(SPARE, BoxTable::windows);
    draw_window(SPARE);
    restore_background(SPARE, BoxTable::windows);
    const Page after = page_copy();
    // Bottom cell 5 ends at 14 * 5 + 2 = 72. The warning notice starts at row 129 and stays on the
    // page, so a comparison of whole pages would fail.
    for (int y = 0; y <= 72; ++y)
        for (int x = 320; x <= 488; ++x)
            ASSERT_EQ(pixel_of(after, x, y), pixel_of(before, x, y)) << "at " << x << "," << y;
}

// ---- frames ----

struct Probe {
    int x, y, colour;
};

// Probes at line ends and corners show a line that is a pixel too long or too short, or drawn in
// the wrong order: (80, 31) is the black corner and (81, 31) the first light pixel beside it.
TEST_F(ToolkitTest, Window3FrameHasItsReliefAndCentredTitlePlate)
{
    draw_window(3);
    // Frame from t = 31: lit outer top and left, shaded inner top and left, lit inner right and bottom.
    // clang-format off
    const Probe probes[] = {
        {80, 31, 0},   {81, 31, 15},  {567, 31, 15}, {568, 31, 0},  {80, 150, 0},  {81, 150, 15},
        {82, 150, 7},  {568, 150, 0}, {567, 150, 7}, {80, 282, 0},  {81, 282, 0},  {84, 278, 7},
        {87, 45, 0},   {300, 45, 0},  {560, 45, 0},  {87, 274, 0},  {561, 45, 15}, {561, 275, 15},
        {87, 275, 15}, {300, 275, 15}, {562, 150, 7}, {88, 46, 1},  {560, 274, 1}, {300, 150, 1},
        {120, 40, 7},
        // " PLAYING ZANTOR I ": w = 160, p1 = 244, p2 = 404, q = 33.
        {243, 38, 7},  {244, 33, 0},  {403, 33, 0},  {244, 43, 15}, {404, 33, 15}, {404, 38, 15},
        {405, 38, 7},  {250, 38, 15},
    };
    // clang-format on
    const Page page = page_copy();
    for (const Probe& p : probes)
        EXPECT_EQ(pixel_of(page, p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
    EXPECT_EQ(read_text(page, 252, 35, 18, colours.title_text_colour), " PLAYING ZANTOR I ");
}

TEST_F(ToolkitTest, HelpTitlePlateSpansNinetySixPixelsCentred)
{
    // The span 301 - 100 = 201 is odd and halves to 100, so the plate's place also depends on the
    // integer division.
    draw_frame(100, 100, 301, 200, "   HELP   ");
    // w = 96; p1 = 100 + 100 - 48 = 152, p2 = 248; q = 91.
    const Page page = page_copy();
    EXPECT_EQ(pixel_of(page, 151, 96), 7);
    EXPECT_EQ(pixel_of(page, 152, 96), 0);
    EXPECT_EQ(pixel_of(page, 248, 96), 15);
    EXPECT_EQ(pixel_of(page, 249, 96), 7);
    EXPECT_EQ(read_text(page, 160, 93, 10, colours.title_text_colour), "   HELP   ");
}

TEST_F(ToolkitTest, FrameWithTopAtTenOrLessIsNotRaised)
{
    paint_test_pattern();
    const Page before = page_copy();
    // 10 is the last top that stays put, so row 9 must keep its pattern.
    draw_frame(100, 10, 300, 100, "T");
    const Page page = page_copy();
    EXPECT_EQ(pixel_of(page, 100, 10), 0);
    EXPECT_EQ(pixel_of(page, 150, 10), 15);
    EXPECT_EQ(pixel_of(page, 150, 9), pixel_of(before, 150, 9));
    EXPECT_EQ(pixel_of(page, 150, 24), 0) << "shaded inner top at t + 14";

    draw_frame(100, 11, 300, 100, "T");
    EXPECT_EQ(getpixel(150, 0), 15) << "from 11 on the frame starts 11 pixels higher";
}

// ---- text ----

TEST_F(ToolkitTest, TextStartsAtTheFirstTextCellOfEachLine)
{
    draw_window(3);
    // The line feed returns to column 0 and moves 14 pixels down, from y 53 to 67; B then leaves
    // the cursor at column 1 of row 1.
    window_write(3, "A\nB");
    EXPECT_EQ(read_text(96, 53, 1, 15), "A");
    EXPECT_EQ(read_text(96, 67, 1, 15), "B");
    EXPECT_EQ(window_table[3].cursor_col, 1);
    EXPECT_EQ(window_table[3].cursor_row, 1);

    const Page before = page_copy();
    window_write(3, "\n");
    EXPECT_EQ(page_copy(), before) << "a line feed draws nothing";
    EXPECT_EQ(window_table[3].cursor_col, 0);
    EXPECT_EQ(window_table[3].cursor_row, 2);
}

TEST_F(ToolkitTest, CharactersPastTheLastColumnAreDroppedUntilTheLineFeed)
{
    draw_window(3);
    // Text columns run from cell 10 + 2 = 12 to 69, one before the right cell 70, which makes 58
    // characters.
    const std::string line(58, 'W');
    window_write(3, line.c_str());
    EXPECT_EQ(read_text(96, 53, 58, 15), line);
    const Page full = page_copy();
    window_write(3, "WW");
    EXPECT_EQ(page_copy(), full);
    EXPECT_EQ(window_table[3].cursor_col, 58);
    window_write(3, "\nX");
    EXPECT_EQ(read_text(96, 67, 1, 15), "X");
}

TEST_F(ToolkitTest, PrintfTruncatesAt139CharactersAndPrintsLongValues)
{
    draw_window(3);
    const std::string huge(500, 'z');
    // A thousand characters are asked for and the 140-byte buffer keeps 139. The count is of the
    // cut text, though just 58 of them fit on the line.
    EXPECT_EQ(window_printf(3, "%s%s", huge.c_str(), huge.c_str()), 139);
    window_putc(3, '\n');
    // Too large for 32 bits, so a conversion that narrowed the value would print other digits.
    // Thirteen digits, a space and thirteen digits make 27.
    const long big = 1234567890123L;
    EXPECT_EQ(window_printf(3, "%ld %lu", big, static_cast<unsigned long>(big)), 27);
    EXPECT_EQ(read_text(96, 67, 27, 15), "1234567890123 1234567890123");
}

TEST_F(ToolkitTest, LineFeedOnTheLastLineScrollsTheInteriorUp13Pixels)
{
    draw_window(3);
    // Fills rows 0 to 15 with no line feed after the last, since that one would already scroll the
    // window.
    for (int i = 0; i < 16; ++i)
        window_printf(3, i < 15 ? "LINE %02d\n" : "LINE %02d", i);
    ASSERT_EQ(window_table[3].cursor_row, 15);
    const Page before = page_copy();
    const std::uint64_t start = now_ms();

    window_putc(3, '\n');
    const Page after = page_copy();
    EXPECT_EQ(window_table[3].cursor_row, 15);
    EXPECT_EQ(window_table[3].cursor_col, 0);
    EXPECT_GE(now_ms() - start, 100u);
    // Row 274 is the last one copied and lands on 261, which the fill then covers, so the moved
    // part is compared up to 260.
    for (int y = 50; y <= 260; ++y)
        for (int x = 88; x <= 560; ++x)
            ASSERT_EQ(pixel_of(after, x, y), pixel_of(before, x, y + 13)) << "at " << x << "," << y;
    for (int y = 261; y <= 274; ++y)
        for (int x = 88; x <= 560; ++x)
            ASSERT_EQ(pixel_of(after, x, y), colours.fill_colour) << "at " << x << "," << y;
    // The last line stood at 14 * (3 + 15 + 1) - 3 = 263 and moved up to 250, which leaves row 15
    // free for NEXT.
    EXPECT_EQ(read_text(after, 96, 250, 7, 15), "LINE 15");

    window_write(3, "NEXT");
    EXPECT_EQ(read_text(96, 263, 4, 15), "NEXT");
}

TEST_F(ToolkitTest, WriteWithTheCursorPastTheLastLineScrollsFirst)
{
    draw_window(3);
    window_write(3, "TOP");
    // Set by hand because window_putc scrolls at its own line feed and steps back to row 15.
    window_table[3].cursor_row = 16;
    window_write(3, "Z");
    EXPECT_EQ(window_table[3].cursor_row, 15);
    EXPECT_EQ(read_text(120, 263, 1, 15), "Z") << "on the last line, after the column \"TOP\" left";
    // The copy starts at pixel row 63, below the glyphs at 53 to 60, so they are overwritten
    // rather than moved.
    EXPECT_EQ(read_text(96, 53, 3, 15), "   ") << "the first line moved up and away";
}

// The program may end during the scroll's pause (the script runs out, the window is closed): the
// copy of the interior goes back to the heap on the way out.
TEST_F(ToolkitTest, AProgramEndingInTheScrollsPauseGivesItsCopyBack)
{
    draw_window(3);
    for (int i = 0; i < 16; ++i)
        window_printf(3, i < 15 ? "LINE %02d\n" : "LINE %02d", i);
    const unsigned long left = pc::farcoreleft(), asked = pc::far_requests();
    const std::uint64_t start = now_ms();
    host.set_end_on_script_end(true);  // no script: the first wait ends the program
    // The exception leaves window_scroll_up in the middle of its delay, and the block's owner
    // frees the copy while the stack unwinds.
    EXPECT_THROW(window_putc(3, '\n'), pc::ScriptEnded);
    host.set_end_on_script_end(false);
    EXPECT_EQ(pc::far_requests(), asked + 1) << "the copy was taken before the pause";
    EXPECT_EQ(now_ms(), start);
    EXPECT_EQ(pc::farcoreleft(), left);
}

TEST_F(ToolkitTest, ScrollWithoutMemoryLeavesTheInteriorAndWritesOverTheLastLine)
{
    draw_window(3);
    for (int i = 0; i < 16; ++i)
        window_printf(3, i < 15 ? "LINE %02d\n" : "LINE %02d", i);
    pc::set_far_budget(1000);
    window_putc(3, '\n');
    expect_notice(" ERROR: NOT ENOUGH MEMORY TO SAVE THIS SCREEN ");
    EXPECT_EQ(window_table[3].cursor_row, 15);
    // Row 15 is drawn at y 263, below the notice, so the unmoved line is still readable; the
    // cursor has stepped back onto it all the same.
    EXPECT_EQ(read_text(96, 263, 7, 15), "LINE 15");
}

TEST_F(ToolkitTest, ClearWindowEmptiesTheInteriorAndKeepsTheCursor)
{
    draw_window(3);
    window_write(3, "SOME TEXT\nMORE");
    clear_window(3);
    EXPECT_EQ(read_text(96, 53, 9, 15), "         ");
    // clear_window fills from inner_x1 = 88 to inner_x2 - 1 = 559 and from inner_y1 - 4 = 46 to
    // inner_y2 = 274.
    for (int y = 46; y <= 274; ++y)
        for (int x = 88; x <= 559; ++x)
            ASSERT_EQ(getpixel(x, y), colours.fill_colour) << "at " << x << "," << y;
    EXPECT_EQ(window_table[3].cursor_row, 1);
    EXPECT_EQ(window_table[3].cursor_col, 4);
}

}  // namespace

}  // namespace kit
