// Tests of message-box placement and faces, the saved-box stack, its full and out-of-memory cases.
#include "notices.h"
#include "toolkit_test_support.h"

namespace kit {

namespace {

// A col of 0 with a width of 0 asks for a centred box sized from its text. With a width given, col
// 0 is simply the left edge.
struct BoxCase {
    const char* name;
    int col, row, width;
    std::string text;
    // Expected corners are inclusive pixels: x1 is 8 * column + 1, y1 is 14 * row, y2 is y1 + 27,
    // and the text starts 12 pixels right of x1. Column 64, row 2 gives 513, 28, 55 and text at
    // 525.
    int x1, y1, x2, y2, text_x;
};
// GoogleTest finds this overload by argument lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class BoxGeometry : public ToolkitTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxGeometry, PlacesTheBoxAndItsText)
{
    const BoxCase& c = GetParam();
    message_box(c.col, c.row, c.width, c.text.c_str(), Under::drawn_over);
    EXPECT_EQ(
        (std::vector<int>{messages.last_box_x1, messages.last_box_y1, messages.last_box_x2, messages.last_box_y2}),
        (std::vector<int>{c.x1, c.y1, c.x2, c.y2}));
    // Only whole 8-pixel characters that fit on the screen can be read back. From x = 13 that is
    // (640 - 13) / 8 = 78, so the 79- and 80-character cases compare their first 78.
    const int shown = std::min(static_cast<int>(c.text.size()), (SCREEN_WIDTH - c.text_x) / 8);
    EXPECT_EQ(read_text(c.text_x, c.y1 + 10, shown, colours.text_colour), c.text.substr(0, shown));
    // A box drawn over the page takes no stack slot, so it needs no pop.
    EXPECT_EQ(messages.message_depth, 0);
}

const std::string long_text(size_t n) { return std::string(n, 'L'); }

// The rectangle is recorded unclipped: the long centred texts end at 648 to 664, past the last
// column, 639. For HELLO, one more cell of width moves x2 by 16 pixels, not 8.
INSTANTIATE_TEST_SUITE_P(Toolkit, BoxGeometry,
                         ::testing::Values(BoxCase{"farewell_centred", 0, 13, 0, " I will miss you. ", 233, 182, 408,
                                                   209, 245},
                                           BoxCase{"button_width_11", 64, 2, 11, " EXIT GAME ", 513, 28, 624, 55, 525},
                                           BoxCase{"width_is_length_plus_1", 10, 4, 6, "HELLO", 81, 56, 144, 83, 93},
                                           BoxCase{"width_is_length_plus_2", 10, 4, 7, "HELLO", 81, 56, 160, 83, 93},
                                           BoxCase{"centred_77", 0, 0, 0, long_text(77), 1, 0, 648, 27, 13},
                                           BoxCase{"centred_78_no_shift", 0, 0, 0, long_text(78), 1, 0, 648, 27, 13},
                                           BoxCase{"centred_79_no_shift", 0, 0, 0, long_text(79), 1, 0, 656, 27, 13},
                                           BoxCase{"centred_80_no_shift", 0, 0, 0, long_text(80), 1, 0, 664, 27, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Probe {
    int x, y, colour;
};

// The outer edge is light at top and left and dark at bottom and right, so the box looks raised.
// Seven pixels further in, at (520, 35) to (617, 48), the order is reversed and the text field
// looks sunken. The probes at the corners fix which edge owns each shared pixel.
TEST_F(ToolkitTest, BoxFaceHasALightGreyBorderInRelief)
{
    message_box(64, 2, 11, " EXIT GAME ", Under::drawn_over);  // (513, 28) to (624, 55)
    // clang-format off
    const Probe probes[] = {
        {513, 28, 15}, {623, 28, 15}, {624, 28, 0},  {513, 54, 15}, {513, 55, 0},  {624, 55, 0},
        {516, 40, 7},  {600, 31, 7},  {600, 52, 7},  {621, 40, 7},  {520, 35, 0},  {520, 45, 0},
        {600, 35, 0},  {520, 48, 15}, {617, 48, 15}, {617, 35, 15}, {521, 36, 1},  {616, 47, 1},
    };
    // clang-format on
    for (const Probe& p : probes)
        EXPECT_EQ(getpixel(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
}

// The boxes start at y = 70 and y = 84 and are 28 pixels high, so they overlap. The second save
// therefore holds part of the first box, and only popping in reverse order brings back both
// earlier pages.
TEST_F(ToolkitTest, SavedBoxesPopInReverseOrder)
{
    paint_test_pattern();
    const Page bare = page_copy();
    message_box(0, 5, 0, " FIRST BOX ", Under::saved);
    const Page one = page_copy();
    message_box(0, 6, 0, " THE SECOND, WIDER BOX ", Under::saved);
    EXPECT_EQ(messages.message_depth, 2);
    EXPECT_EQ(read_text(messages.last_box_x1 + 12, messages.last_box_y1 + 10, 23, colours.text_colour),
              " THE SECOND, WIDER BOX ");

    message_box_pop();
    EXPECT_EQ(page_copy(), one);
    message_box_pop();
    EXPECT_EQ(page_copy(), bare);
    EXPECT_EQ(messages.message_depth, 0);
    // The full budget is back only if each pop also freed its saved pixels.
    EXPECT_EQ(pc::farcoreleft(), pc::default_far_budget);
    message_box_pop();
    EXPECT_EQ(page_copy(), bare) << "a pop of the empty stack does nothing";
}

TEST_F(ToolkitTest, BoxBeyondAFullStackIsDrawnAndItsPopRestoresNothing)
{
    paint_test_pattern();
    std::vector<Page> under;
    // Each box steps two columns right and one row down, so neighbours overlap and each save
    // contains part of the box before. The fixed width keeps all rectangles the same size though
    // the labels grow.
    for (int i = 0; i < MESSAGE_STACK_SIZE; ++i) {
        under.push_back(page_copy());
        message_box(2 * i, i + 1, 12, (" BOX " + std::to_string(i) + " ").c_str(), Under::saved);
    }
    ASSERT_EQ(messages.message_depth, MESSAGE_STACK_SIZE);
    const unsigned long held = pc::farcoreleft();
    message_box(30, 8, 20, " SEVENTEENTH ", Under::saved);
    EXPECT_EQ(read_text(messages.last_box_x1 + 12, messages.last_box_y1 + 10, 13, colours.text_colour),
              " SEVENTEENTH ");
    EXPECT_EQ(pc::farcoreleft(), held) << "nothing more is saved";
    const Page seventeen = page_copy();

    // This pop has to be matched to the box that was not saved. Restoring the top slot here would
    // leave every later pop one box ahead.
    message_box_pop();
    EXPECT_EQ(page_copy(), seventeen) << "the seventeenth box's pop leaves the sixteenth box's screen alone";
    for (int i = MESSAGE_STACK_SIZE - 1; i >= 0; --i) {
        message_box_pop();
        const Page now = page_copy();
        // Only the popped box's own rectangle is compared, because parts of the seventeenth box
        // that no save covers stay on the page. For i = 3 it spans x 49 to 168 and y 56 to 83.
        for (int y = 14 * (i + 1); y <= 14 * (i + 1) + 27; ++y)
            for (int x = 16 * i + 1; x <= 16 * i + 8 * 13 + 16; ++x)
                ASSERT_EQ(pixel_of(now, x, y), pixel_of(under[i], x, y)) << "box " << i << " at " << x << "," << y;
    }
    EXPECT_EQ(messages.message_depth, 0);
    EXPECT_EQ(pc::farcoreleft(), pc::default_far_budget);
}

TEST_F(ToolkitTest, BoxThatCannotBeSavedIsNotDrawnAndItsPopRestoresNothing)
{
    paint_test_pattern();
    const Page bare = page_copy();
    const unsigned first_size = imagesize(1, 28, 8 * 12 + 16, 55);  // " FIRST " at column 0, row 2, width 11
    // Leaves room for the first save and exactly 100 bytes more, too few for the second box.
    pc::set_far_budget(first_size + 100);
    message_box(0, 2, 11, " FIRST ", Under::saved);
    ASSERT_EQ(pc::farcoreleft(), 100u);

    const std::uint64_t start = now_ms();
    message_box(0, 20, 0, " NO ROOM FOR ME ", Under::saved);
    // The call returns only after the notice has had its two-second pause.
    EXPECT_GE(now_ms() - start, 2000u);
    EXPECT_EQ(read_text(96, 151, 46, colours.text_colour), " ERROR: NOT ENOUGH MEMORY TO SAVE THIS SCREEN ");
    ASSERT_EQ(messages.last_box_y1, 280) << "its rectangle is still the last box";
    const Page with_notice = page_copy();
    // The refused box lies at y = 280 and below, clear of the notice in the middle of the screen,
    // so its area must still match the bare page.
    for (int y = messages.last_box_y1; y <= messages.last_box_y2; ++y)
        for (int x = messages.last_box_x1; x <= messages.last_box_x2; ++x)
            ASSERT_EQ(pixel_of(with_notice, x, y), pixel_of(bare, x, y)) << "the box itself is not drawn";
    // The caller still pops once for each box it asked for, so the failed one has to count in the
    // depth.
    EXPECT_EQ(messages.message_depth, 2) << "an empty slot stands for it";

    message_box_pop();
    EXPECT_EQ(page_copy(), with_notice) << "its pop must not take the first box away";
    message_box_pop();
    const Page now = page_copy();
    // The notice was never saved and stays on the page, so the check covers just the first box's
    // rectangle.
    for (int y = 28; y <= 55; ++y)
        for (int x = 1; x <= 112; ++x)
            ASSERT_EQ(pixel_of(now, x, y), pixel_of(bare, x, y)) << "at " << x << "," << y;
    EXPECT_EQ(messages.message_depth, 0);
}

// The notice borrows window 0 by changing its cells for the time of the drawing. Its title still
// shows, and the cells must be back afterwards for the window's normal use.
TEST_F(ToolkitTest, NoticeUsesEntry0WithItsTitleAndGivesTheCellsBack)
{
    show_notice(" A NOTICE ");
    EXPECT_EQ(read_text(96, 151, 10, colours.text_colour), " A NOTICE ");
    // Entry 0 drawn at (10, 10, 70, 12): frame from (80, 129); "   HELP   " plate centred at p1 = 276.
    EXPECT_EQ(read_text(284, 133, 10, colours.title_text_colour), "   HELP   ");
    EXPECT_EQ(getpixel(80, 129), 0);
    EXPECT_EQ(getpixel(568, 170), 0);
    EXPECT_EQ(
        (std::vector<int>{window_table[0].left, window_table[0].top, window_table[0].right, window_table[0].bottom}),
        (std::vector<int>{5, 3, 75, 20}));
    EXPECT_EQ(pc::farcoreleft(), pc::default_far_budget) << "a notice saves nothing";
}

}  // namespace

}  // namespace kit
