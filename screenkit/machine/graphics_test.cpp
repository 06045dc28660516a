// Tests of the graphics device: corners, clipping, fill patterns, text, image copies and sizes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics.h"
#include "host.h"
#include "still_host.h"

namespace {

// Opens the device afresh for each test and closes it afterwards. The drawing functions are free
// functions with no object of their own, so tests would otherwise meet the state an earlier one
// left behind.
class Device : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::reset_machine();
        // The host must be set before initgraph, which opens the screen through it and fails when
        // the host cannot.
        pc::set_host(&host);
        int driver = EGA64, mode = EGA64HI;
        initgraph(&driver, &mode, "");
        // A fatal failure here keeps the test body from running, so no test draws on a device that
        // did not open.
        ASSERT_EQ(graphresult(), grOk);
    }
    void TearDown() override
    {
        // Close first, while the host is still set; then drop the pointer, because the host is a
        // member and dies with the fixture.
        closegraph();
        pc::set_host(nullptr);
    }
    // Pixels of colour c on the active page inside (x1, y1)-(x2, y2).
    static int count(int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 349)
    {
        // Both corners count, so the default arguments cover all 640 x 350 = 224000 pixels. The
        // comparison adds 1 for a match and 0 otherwise.
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                n += getpixel(x, y) == colour;
        return n;
    }
    StillHost host;
};

TEST_F(Device, OpensBlackOnPageZeroWithTheScreenFacts)
{
    EXPECT_EQ(getactivepage(), 0);
    EXPECT_EQ(getvisualpage(), 0);
    EXPECT_EQ(count(0), 640 * 350);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 349);
    EXPECT_EQ(getmaxcolor(), 15);
    EXPECT_STREQ(getdrivername(), "STILL");
}

// The bar spans columns 10 to 12 and rows 20 to 23, which makes 12 pixels. The rectangle is an
// outline: two full rows of 5 and one middle row with only its 2 sides, 12 again.
TEST_F(Device, BarAndRectangleIncludeBothCorners)
{
    setfillstyle(SOLID_FILL, 4);
    bar(10, 20, 12, 23);
    EXPECT_EQ(count(4), 3 * 4);
    EXPECT_EQ(getpixel(12, 23), 4);
    EXPECT_EQ(getpixel(13, 23), 0);
    setcolor(14);
    rectangle(100, 100, 104, 102);
    EXPECT_EQ(count(14), 5 * 2 + 1 * 2);
    EXPECT_EQ(getpixel(104, 102), 14);
    EXPECT_EQ(getpixel(102, 101), 0);
}

TEST_F(Device, LinesIncludeTheirEndPointsInEveryDirection)
{
    setcolor(9);
    line(50, 50, 40, 45);
    EXPECT_EQ(getpixel(50, 50), 9);
    EXPECT_EQ(getpixel(40, 45), 9);
    // The line runs 10 columns left and 5 rows up. One pixel for each column, both ends included,
    // gives 11.
    EXPECT_EQ(count(9), 11);
}

// A bar given by its corners, partly outside the page. For "left", columns -5 to 4 keep only 0 to
// 4, so 5 columns x 10 rows = 50 pixels remain.
struct ClipCase {
    const char* edge;
    int x1, y1, x2, y2;
    int expected;  // pixels that land on the screen
};

// Device is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class Clipping : public Device, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clipping, DrawingPastAnEdgeIsCutOffNotWrapped)
{
    const ClipCase& c = GetParam();
    setfillstyle(SOLID_FILL, 5);
    bar(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(count(5), c.expected);
    // If the two pages lay one after the other in memory, row 350 of the "bottom" bar would start
    // at exactly this pixel.
    EXPECT_EQ(gfx::page_pixels(1)[0], 0) << "the other page is untouched";
}

INSTANTIATE_TEST_SUITE_P(Edges, Clipping,
                         // clang-format off
    ::testing::ValuesIn(std::vector<ClipCase>{
        {"left", -5, 0, 4, 9, 5 * 10},
        {"right", 635, 0, 644, 9, 5 * 10},
        {"top", 0, -5, 9, 4, 10 * 5},
        {"bottom", 0, 345, 9, 354, 10 * 5},
        {"all", -10, -10, 700, 400, 640 * 350},
    }),
                         // clang-format on
                         [](const auto& info) { return std::string(info.param.edge); });

TEST_F(Device, CloseDotPatternLaysStaggeredDotsOnBlack)
{
    // A ground of 7 comes first, so a pixel the pattern skipped would read 7 instead of 0 or 1.
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 15, 3);
    setfillstyle(CLOSE_DOT_FILL, 1);
    bar(0, 0, 15, 3);
    // Row 0 holds dots at x = 0, 4, 8, 12, row 2 at x = 2, 6, 10, 14; odd rows are black: the
    // pattern overwrites the ground.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(getpixel(x, y), (y % 2 == 0 && x % 4 == (y == 0 ? 0 : 2)) ? 1 : 0) << x << "," << y;
}

TEST_F(Device, TextSetsOnlyGlyphPixelsInTheCurrentColour)
{
    setfillstyle(SOLID_FILL, 2);
    bar(0, 0, 7, 7);
    setcolor(15);
    outtextxy(0, 0, "A");
    int white = count(15, 0, 0, 7, 7);
    EXPECT_GT(white, 10);
    // White and the old green together fill the 64 pixels of the cell, so the text wrote no ground
    // of its own. Console cells do the opposite.
    EXPECT_EQ(white + count(2, 0, 0, 7, 7), 64) << "the ground stays as it was";
    outtextxy(8, 0, " ");
    EXPECT_EQ(count(0, 8, 0, 15, 7), 64);
}

// Inclusive corners and the bytes expected for them. From (80, 31) to (568, 282) is 489 x 252
// pixels: 62 bytes a row in each plane, so 6 + 4 x 62 x 252 = 62502.
struct SizeCase {
    int x1, y1, x2, y2;
    unsigned bytes;
};

class ImageSize : public Device, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ImageSize, ReportsTheFourPlaneSize)
{
    const SizeCase& c = GetParam();
    EXPECT_EQ(imagesize(c.x1, c.y1, c.x2, c.y2), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Figures, ImageSize,
                         // clang-format off
    ::testing::ValuesIn(std::vector<SizeCase>{
        {0, 0, 0, 0, 10},              // one pixel: 6 + 4 x 1 x 1
        {0, 0, 7, 0, 10},              // eight pixels still one byte a plane
        {0, 0, 8, 0, 14},
        {80, 31, 568, 282, 62502},     // the instructions window with its title band
        {40, 31, 600, 334, 0xFFFF},    // 64 KB or more
        {0, 0, 639, 349, 0xFFFF},
    }),
                         // clang-format on
                         [](const auto& info) {
                             const SizeCase& c = info.param;
                             // gtest accepts only letters, digits and underscores in these names.
                             // A negative corner would put a minus sign in, so the cases keep to
                             // coordinates from 0 up.
                             return "from_" + std::to_string(c.x1) + "_" + std::to_string(c.y1) + "_to_" +
                                 std::to_string(c.x2) + "_" + std::to_string(c.y2);
                         });

// The colour on the page, the colour in the image and the result, combined bit by bit. For AND, 13
// is 1101 and 6 is 0110, which leaves 0100 = 4.
struct PutCase {
    int operation;
    int under, image, expected;
};

class PutImage : public Device, public ::testing::WithParamInterface<PutCase> {};

TEST_P(PutImage, CombinesWithWhatIsThere)
{
    const PutCase& c = GetParam();
    setfillstyle(SOLID_FILL, c.image);
    bar(0, 0, 9, 4);
    // An image 10 pixels wide takes 2 bytes a row in each plane, so this is 6 + 4 x 2 x 5 = 46
    // bytes. The row has room for 16 pixels, and the check at x = 110 shows that the spare ones
    // are not drawn.
    std::vector<unsigned char> buffer(imagesize(0, 0, 9, 4));
    getimage(0, 0, 9, 4, buffer.data());
    setfillstyle(SOLID_FILL, c.under);
    bar(100, 100, 120, 120);
    putimage(100, 100, buffer.data(), c.operation);
    EXPECT_EQ(count(c.expected, 100, 100, 109, 104), 50);
    EXPECT_EQ(getpixel(110, 100), c.under) << "nothing right of the image";
    EXPECT_EQ(getpixel(100, 105), c.under) << "nothing below the image";
}

std::string put_name(const ::testing::TestParamInfo<PutCase>& info)
{
    // Indexed by the value of the operation, so the order must follow PutOperation from COPY_PUT =
    // 0 to NOT_PUT = 4.
    static const char* const names[] = {"copy", "xor", "or", "and", "not"};
    return names[info.param.operation];
}

INSTANTIATE_TEST_SUITE_P(Operations, PutImage,
                         // clang-format off
    ::testing::ValuesIn(std::vector<PutCase>{
        {COPY_PUT, 9, 6, 6},
        {XOR_PUT, 9, 6, 9 ^ 6},
        {OR_PUT, 9, 6, 9 | 6},
        {AND_PUT, 13, 6, 13 & 6},
        {NOT_PUT, 9, 6, 15 - 6},
    }),
                         // clang-format on
                         put_name);

TEST_F(Device, ImageRoundTripKeepsEveryPixelAndFitsItsReportedSize)
{
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            putpixel(x, y, (x * 7 + y * 3) & 15);
    const int x1 = 80, y1 = 31, x2 = 568, y2 = 282;
    unsigned size = imagesize(x1, y1, x2, y2);
    // The 64 extra bytes are a guard zone behind the reported size; getimage must leave their 0xEE
    // alone.
    std::vector<unsigned char> buffer(size + 64, 0xEE);
    getimage(x1, y1, x2, y2, buffer.data());
    for (unsigned i = size; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], 0xEE) << "getimage wrote past the size it reported";
    // Blank the area first, so that the pattern can only come back from the buffer. The comparison
    // then covers the whole page and also catches pixels written outside the image.
    setfillstyle(SOLID_FILL, 0);
    bar(x1, y1, x2, y2);
    putimage(x1, y1, buffer.data(), COPY_PUT);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(getpixel(x, y), (x * 7 + y * 3) & 15) << x << "," << y;
}

TEST_F(Device, ImagesPartlyOffTheScreenClipButRestoreExactly)
{
    setfillstyle(SOLID_FILL, 12);
    bar(600, 0, 639, 20);
    // The area is 61 x 32 pixels, of which columns 600 to 639 and rows 0 to 20 are on the screen:
    // 40 x 21 = 840. Putting it back at the same corner must not shift the picture by the 11 rows
    // above the page.
    std::vector<unsigned char> buffer(imagesize(600, -11, 660, 20));
    getimage(600, -11, 660, 20, buffer.data());
    setfillstyle(SOLID_FILL, 3);
    bar(0, 0, 639, 349);
    putimage(600, -11, buffer.data(), COPY_PUT);
    EXPECT_EQ(count(12), 40 * 21);
    EXPECT_EQ(getpixel(599, 0), 3);
    EXPECT_EQ(getpixel(600, 21), 3);
}

TEST_F(Device, PagesAreSeparateAndFlippingCountsAsAChangeOfPicture)
{
    std::uint64_t before = gfx::visual_generation();
    setactivepage(1);
    setfillstyle(SOLID_FILL, 4);
    bar(0, 0, 639, 349);
    EXPECT_EQ(gfx::visual_generation(), before) << "drawing on the hidden page changes nothing seen";
    EXPECT_EQ(gfx::page_pixels(0)[0], 0);
    EXPECT_EQ(gfx::page_pixels(1)[0], 4);
    setvisualpage(1);
    EXPECT_GT(gfx::visual_generation(), before);
    setactivepage(0);
    cleardevice();
    // The last pixel of page 1, which stays on view: clearing touches only the active page, now
    // page 0.
    EXPECT_EQ(gfx::page_pixels(1)[639 + 349 * 640], 4);
}

// What a host that sends only the changed parts of the page is told: every pixel that changed
// lies in a rectangle it was given, and a small drawing gives a small area.
struct ChangeCase {
    const char* name;
    std::function<void()> draw;
    // An upper limit for the sum of the areas, so pixels covered by two rectangles count twice.
    long most_area;  // of the rectangles given
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class Changes : public Device, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(Changes, CoverEveryChangedPixelAndLittleMore)
{
    setfillstyle(SOLID_FILL, 9);
    bar(100, 100, 400, 300);  // a ground for the XOR and the text
    std::vector<gfx::Rect> rects;
    // Takes what opening the device and drawing the ground left behind, so that the next call
    // reports the case's own drawing alone.
    gfx::take_visual_changes(rects);
    std::vector<std::uint8_t> before(gfx::page_pixels(0), gfx::page_pixels(0) + 640 * 350);
    // take_visual_changes appends, so the list has to be emptied before it is used again.
    rects.clear();
    GetParam().draw();
    gfx::take_visual_changes(rects);
    std::vector<bool> covered(640 * 350, false);
    long area = 0;
    for (const gfx::Rect& r : rects) {
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= 640 && r.y + r.h <= 350);
        area += static_cast<long>(r.w) * r.h;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                covered[y * 640 + x] = true;
    }
    int changed = 0;
    for (int i = 0; i < 640 * 350; ++i) {
        // Compares with the page now on view, not always page 0: after the flip case the viewer
        // sees page 1, and every pixel that differs from the old picture must be covered.
        if (gfx::page_pixels(getvisualpage())[i] == before[i])
            continue;
        ++changed;
        ASSERT_TRUE(covered[i]) << "pixel " << i % 640 << "," << i / 640 << " changed unseen";
    }
    // Without a changed pixel the coverage check above would pass without testing anything.
    EXPECT_GT(changed, 0);
    EXPECT_LE(area, GetParam().most_area);
    rects.clear();
    gfx::take_visual_changes(rects);
    EXPECT_TRUE(rects.empty()) << "taken changes are forgotten";
}

static std::vector<std::uint8_t> saved_square()
{
    std::vector<std::uint8_t> pixels(16 * 16, 14);
    return gfx::make_image(16, 16, pixels.data());
}

INSTANTIATE_TEST_SUITE_P(Drawing, Changes,
                         ::testing::Values(ChangeCase{"Bar", [] { bar(10, 20, 30, 25); }, 21 * 6},
                                           ChangeCase{"BarInAViewport",
                                                      [] {
                                                          setviewport(200, 150, 260, 170, 1);
                                                          setfillstyle(SOLID_FILL, 4);
                                                          // In page pixels this is (195, 145) to (300, 153).
                                                          // The viewport cuts it to columns 200 to 260 and
                                                          // rows 150 to 153, hence 61 x 4.
                                                          bar(-5, -5, 100, 3);
                                                      },
                                                      61 * 4},
                                           ChangeCase{"LineBackwards",
                                                      [] {
                                                          setcolor(12);
                                                          // Drawn from right to left and upwards, yet the
                                                          // rectangle reported must have a positive width and
                                                          // height: 51 x 31 around both ends.
                                                          line(300, 40, 250, 10);
                                                      },
                                                      51 * 31},
                                           ChangeCase{"RectangleInAViewportThatDoesNotClip",
                                                      [] {
                                                          setviewport(600, 300, 620, 320, 0);
                                                          setcolor(2);
                                                          // With clipping off the viewport only moves the
                                                          // origin, so the outline runs past (620, 320) to
                                                          // (660, 360). The page edge still cuts it, leaving
                                                          // 40 x 50.
                                                          rectangle(0, 0, 60, 60);
                                                      },
                                                      40 * 50},
                                           ChangeCase{"Pixel", [] { putpixel(639, 349, 5); }, 1},
                                           ChangeCase{"Text",
                                                      [] {
                                                          setcolor(15);
                                                          outtextxy(120, 130, "CASH");
                                                      },
                                                      32 * 8},
                                           ChangeCase{"XorImage",
                                                      [] {
                                                          std::vector<std::uint8_t> image = saved_square();
                                                          // The image straddles the corner of the ground at
                                                          // (400, 300). Over the ground 14 ^ 9 gives 7 and
                                                          // over black 14 ^ 0 gives 14, so all 256 pixels
                                                          // change.
                                                          putimage(390, 290, image.data(), XOR_PUT);
                                                      },
                                                      16 * 16},
                                           ChangeCase{"ConsoleCell", [] { gfx::draw_console_cell(3, 2, 'A', 7); },
                                                      8 * 14},
                                           ChangeCase{"ScatteredPixelsStayFewRectangles",
                                                      [] {
                                                          // Spreads 100 single pixels over the page; i = 7
                                                          // lands on (39, 77) in colour 8. The summed area may
                                                          // not exceed one page, however the changes are
                                                          // merged.
                                                          for (int i = 0; i < 100; ++i)
                                                              putpixel((i * 97) % 640, (i * 61) % 350, 1 + i % 14);
                                                      },
                                                      640L * 350},
                                           ChangeCase{"Clear", [] { cleardevice(); }, 640L * 350},
                                           ChangeCase{"Flip",
                                                      [] {
                                                          setactivepage(1);
                                                          setfillstyle(SOLID_FILL, 3);
                                                          // Filled while still hidden, so the change is seen
                                                          // only through the flip that follows.
                                                          bar(0, 0, 639, 349);
                                                          setvisualpage(1);
                                                          setactivepage(0);
                                                      },
                                                      640L * 350}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(Device, DrawingOnTheHiddenPageIsNoChangeSeen)
{
    std::vector<gfx::Rect> rects;
    gfx::take_visual_changes(rects);
    rects.clear();
    setactivepage(1);
    bar(0, 0, 639, 349);
    cleardevice();
    gfx::take_visual_changes(rects);
    EXPECT_TRUE(rects.empty());
    setvisualpage(1);
    gfx::take_visual_changes(rects);
    ASSERT_EQ(rects.size(), 1u);
    // The flip reports the whole page as one rectangle, although the drawing on page 1 itself was
    // never reported.
    EXPECT_EQ(rects[0].w * rects[0].h, 640 * 350);
}

TEST_F(Device, ConsoleCellsDrawTheirGround)
{
    setfillstyle(SOLID_FILL, 2);
    bar(0, 0, 639, 349);
    gfx::draw_console_cell(1, 1, 'W', 7);
    // Column 1 and row 1 of 8 x 14 cells cover x 8 to 15 and y 14 to 27. Lit and black pixels add
    // up to all 112, so none of the green ground shows through.
    int lit = count(7, 8, 14, 15, 27);
    EXPECT_GT(lit, 10);
    EXPECT_EQ(lit + count(0, 8, 14, 15, 27), 8 * 14);
    EXPECT_EQ(getpixel(16, 14), 2);
}

// A plain TEST, because the fixture's SetUp insists that the device opens.
TEST(DeviceStart, FailsWithTheHostsReasonWhenNoScreenOpens)
{
    class NoScreen : public StillHost {
        bool open_screen(std::string& reason) override
        {
            reason = "No available video device";
            return false;
        }
    } host;
    pc::set_host(&host);
    int driver = EGA64, mode = EGA64HI;
    initgraph(&driver, &mode, "");
    // Kept in a variable because reading the result resets it to grOk; the message is then looked
    // up from the saved code.
    int status = graphresult();
    EXPECT_EQ(status, grNotDetected);
    EXPECT_STREQ(grapherrormsg(status), "No available video device");
    EXPECT_EQ(graphresult(), grOk) << "reading the result clears it";
    // The host is a local object, so the pointer must be dropped before it goes out of scope.
    pc::set_host(nullptr);
}

}  // namespace
