// The picture's place in the window, its scaling steps and the pointer's mapping, at many sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "case_names.h"
#include "sdl_geometry.h"

namespace {

using pc::sdl::Box;
using pc::sdl::PictureShape;

// The braces set square_pixels, then integer_scale, so this one equals a default PictureShape and
// the four constants cover both choices in each combination.
constexpr PictureShape monitor{false, false};
constexpr PictureShape square{true, false};
constexpr PictureShape whole{false, true};
constexpr PictureShape whole_square{true, true};

// One output size and shape with the box it must give, in real pixels. For 1920 x 1080 in the
// monitor's shape the width is 1080 * 4 / 3 = 1440, and the 480 left over puts x at 240.
struct BoxCase {
    const char* name;
    int out_w, out_h;
    PictureShape shape;
    Box box;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BoxCase; without it a failure would show the case as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const BoxCase box_cases[] = {
    {"4:3 window fills", 1280, 960, monitor, {0, 0, 1280, 960}},
    {"wide screen: bars left and right", 1920, 1080, monitor, {240, 0, 1440, 1080}},
    {"tall window: bars above and below", 1000, 1000, monitor, {0, 125, 1000, 750}},
    {"below 1x", 400, 300, monitor, {0, 0, 400, 300}},
    {"square pixels in a 4:3 window", 1280, 960, square, {0, 130, 1280, 700}},
    {"square pixels on a wide screen", 1920, 1080, square, {0, 15, 1920, 1050}},
    {"whole factors 2 x 3 on a wide screen", 1920, 1080, whole, {320, 15, 1280, 1050}},
    {"whole factors 3 x 4 at 2560 x 1440", 2560, 1440, whole, {320, 20, 1920, 1400}},
    {"whole factors: no pair near 4:3 fits, square ones do", 1280, 960, whole, {0, 130, 1280, 700}},
    {"whole factors at exactly the page", 640, 350, whole, {0, 0, 640, 350}},
    {"whole factors smaller than the page: fitted", 500, 300, whole, {50, 0, 400, 300}},
    {"whole square factors", 1920, 1080, whole_square, {0, 15, 1920, 1050}},
    {"whole square factors, odd room", 1900, 1100, whole_square, {310, 200, 1280, 700}},
};
// clang-format on

class PictureBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(PictureBox, SitsWhereExpected)
{
    const BoxCase& c = GetParam();
    // With whole factors at 1280 x 960 at most 2 x 2 fits. Neither 1 x 1 nor 1 x 2 is within 15%
    // of the monitor's pixel shape, so picture_box falls back to square factors: 1280 x 700, with
    // y = (960 - 700) / 2 = 130.
    Box b = pc::sdl::picture_box(c.out_w, c.out_h, c.shape);
    EXPECT_EQ(b.x, c.box.x);
    EXPECT_EQ(b.y, c.box.y);
    EXPECT_EQ(b.w, c.box.w);
    EXPECT_EQ(b.h, c.box.h);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PictureBox, ::testing::ValuesIn(box_cases), case_names::ByField<&BoxCase::name>());

// Every size a window can take: the picture inside it, centred, of its shape, as large as it may be.
class EverySize : public ::testing::TestWithParam<PictureShape> {};

TEST_P(EverySize, PictureIsCentredInsideAndOfItsShape)
{
    const PictureShape shape = GetParam();
    // The odd steps of 37 and 41 mix even and odd sizes, so the halving of the borders meets both
    // kinds of remainder. The walk starts at 320 x 240, the least room default_window_size works
    // with.
    for (int w = 320; w <= 3840; w += 37) {
        for (int h = 240; h <= 2160; h += 41) {
            Box b = pc::sdl::picture_box(w, h, shape);
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            ASSERT_GE(b.x, 0);
            ASSERT_GE(b.y, 0);
            ASSERT_LE(b.x + b.w, w);
            ASSERT_LE(b.y + b.h, h);
            // An odd remainder cannot be split evenly: with 5 pixels to spare x is 2, and the sum
            // comes to -1. The extra pixel lies right of or below the picture.
            ASSERT_LE(std::abs(2 * b.x + b.w - w), 1);
            ASSERT_LE(std::abs(2 * b.y + b.h - h), 1);
            // Below the page's size on either axis the whole factor is 0 and picture_box fits the
            // picture instead, so those sizes are held to the rules of the other branch even with
            // integer_scale set.
            bool fits_page = w >= 640 && h >= 350;
            if (shape.integer_scale && fits_page) {
                ASSERT_EQ(b.w % 640, 0);
                ASSERT_EQ(b.h % 350, 0);
                // One tight axis is enough, as the factors are tied together by the pixel shape: 2
                // x 3 at 1920 x 1080 leaves 640 pixels across but only 30 down.
                ASSERT_TRUE(w - b.w < 640 || h - b.h < 350) << "a larger factor would fit";
            } else {
                double ratio = shape.square_pixels ? 640.0 / 350 : 4.0 / 3;
                // Fitting cuts off less than one pixel on one side. A lost part of the width moves
                // the ratio by under 1 / h, a lost part of the height by under about ratio / h, at
                // most 1.83 / h, so 2 / h covers both.
                ASSERT_NEAR(double(b.w) / b.h, ratio, 2.0 / b.h);
                ASSERT_TRUE(b.w == w || b.h == h) << "the fitted picture touches two edges";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EverySize, ::testing::Values(monitor, square, whole, whole_square),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and they must differ.
                             return std::string(info.param.square_pixels ? "square" : "monitor") +
                                 (info.param.integer_scale ? "_whole" : "");
                         });

// The usable desktop area, the player's shape and the window size that must come out.
struct WindowCase {
    const char* name;
    int usable_w, usable_h;
    PictureShape shape;
    int w, h;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const WindowCase window_cases[] = {
    {"a full HD desktop", 1920, 1032, monitor, 1280, 960},
    {"a laptop's short desktop", 1366, 720, monitor, 960, 720},
    {"a small desktop", 800, 552, monitor, 736, 552},
    {"smaller than the least window", 300, 200, monitor, 320, 240},
    {"square pixels", 1920, 1032, square, 1280, 700},
    {"whole factors where 2 x 3 fits", 2560, 1392, whole, 1280, 1050},
    {"whole factors where it does not", 1920, 1032, whole, 1280, 700},
    {"whole square factors", 1920, 1032, whole_square, 1280, 700},
};
// clang-format on

class DefaultWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(DefaultWindow, IsTwiceThePageOrWhatFits)
{
    const WindowCase& c = GetParam();
    int w = 0;
    int h = 0;
    // On 1366 x 720 the room is cut to 1280 x 720 and the 4:3 picture in it is 960 x 720. A 300 x
    // 200 desktop is raised to 320 x 240, so the window may be larger than the desktop.
    pc::sdl::default_window_size(c.usable_w, c.usable_h, c.shape, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
}

INSTANTIATE_TEST_SUITE_P(Desktops, DefaultWindow, ::testing::ValuesIn(window_cases),
                         case_names::ByField<&WindowCase::name>());

struct PlanCase {
    int w, h;
    int kx, ky;
    bool smooth;
};

// The fixture shares its name with pc::sdl::ScalePlan, which is why the test body must spell out
// the namespace for the plan itself.
class ScalePlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(ScalePlan, EnlargesByWholeFactorsAtOrAboveThePicture)
{
    const PlanCase& c = GetParam();
    // Factors round up: 1600 x 1200 gives (1600 + 639) / 640 = 3 and (1200 + 349) / 350 = 4. The
    // enlargement is then 1920 x 1400, not the picture's size, so a filtered step follows. The
    // box's position plays no part.
    pc::sdl::ScalePlan plan = pc::sdl::scale_plan(Box{0, 0, c.w, c.h});
    EXPECT_EQ(plan.kx, c.kx);
    EXPECT_EQ(plan.ky, c.ky);
    EXPECT_EQ(plan.smooth_last_step, c.smooth);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScalePlan,
    ::testing::Values(PlanCase{1280, 960, 2, 3, true},   // rows would be 2 and 3 pixels
                      PlanCase{1600, 1200, 3, 4, true},  // columns 2 and 3, rows 3 and 4
                      PlanCase{1440, 1080, 3, 4, true}, PlanCase{640, 350, 1, 1, false},  // the page itself
                      PlanCase{1280, 1050, 2, 3, false},                                  // whole factors: no filter
                      PlanCase{1920, 1400, 3, 4, false}, PlanCase{400, 300, 1, 1, true},  // below 1x: filtered
                      PlanCase{640, 480, 1, 2, true}),
    [](const auto& info) { return case_names::numbers({info.param.w}) + "x" + case_names::numbers({info.param.h}); });

struct ViewCase {
    const char* name;
    pc::sdl::View view;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

// The box is worked out from the output's pixels, never from window points; a HiDPI view passes an
// output twice the window's size.
pc::sdl::View view_of(int out_w, int out_h, int win_w, int win_h, PictureShape shape)
{
    return pc::sdl::View{pc::sdl::picture_box(out_w, out_h, shape), out_w, out_h, win_w, win_h};
}

// clang-format off
const ViewCase view_cases[] = {
    {"1x", view_of(640, 350, 640, 350, square)},
    {"4:3 window", view_of(1280, 960, 1280, 960, monitor)},
    {"letterboxed", view_of(1920, 1080, 1920, 1080, monitor)},
    {"odd size", view_of(1013, 777, 1013, 777, monitor)},
    {"HiDPI: two pixels a point", view_of(2560, 1920, 1280, 960, monitor)},
    {"HiDPI letterboxed", view_of(3840, 2160, 1920, 1080, monitor)},
    {"whole factors", view_of(1920, 1080, 1920, 1080, whole)},
    {"square pixels", view_of(1280, 960, 1280, 960, square)},
};
// clang-format on

class PointerMapping : public ::testing::TestWithParam<ViewCase> {};

// This holds only where a PC pixel is at least one window point wide and high. At 1280 x 960,
// pixel x = 1 has its middle at 3, and point 3 maps back as 3.5 * 640 / 1280 = 1.75, which floors
// to 1.
TEST_P(PointerMapping, EveryPcPixelMapsBackToItself)
{
    const pc::sdl::View& v = GetParam().view;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            int wx = 0;
            int wy = 0;
            pc::sdl::window_point(v, x, y, wx, wy);
            pc::sdl::PagePoint p = pc::sdl::page_point(v, wx, wy);
            ASSERT_TRUE(p.inside) << x << "," << y;
            ASSERT_EQ(p.x, x) << "window " << wx << "," << wy;
            ASSERT_EQ(p.y, y) << "window " << wx << "," << wy;
        }
    }
}

TEST_P(PointerMapping, TheLetterboxIsOutsideAndClampsToTheEdge)
{
    const pc::sdl::View& v = GetParam().view;
    // The points just beyond each corner of the picture, in window points.
    int left = v.picture.x * v.win_w / v.out_w - 1;
    int top = v.picture.y * v.win_h / v.out_h - 1;
    // Rounded up, so that the point starts at or past the picture's edge even when the edge falls
    // inside a point. Without a border the probes lie outside the window itself, at -1 or at its
    // width or height.
    int right = ((v.picture.x + v.picture.w) * v.win_w + v.out_w - 1) / v.out_w;
    int bottom = ((v.picture.y + v.picture.h) * v.win_h + v.out_h - 1) / v.out_h;
    struct Probe {
        int wx, wy, x, y;
    } probes[] = {{left, top, 0, 0}, {right, top, 639, 0}, {left, bottom, 0, 349}, {right, bottom, 639, 349}};
    for (const Probe& probe : probes) {
        pc::sdl::PagePoint p = pc::sdl::page_point(v, probe.wx, probe.wy);
        EXPECT_FALSE(p.inside) << probe.wx << "," << probe.wy;
        EXPECT_EQ(p.x, probe.x);
        EXPECT_EQ(p.y, probe.y);
    }
    // And the picture's own corner points are inside.
    EXPECT_TRUE(pc::sdl::page_point(v, left + 1, top + 1).inside);
    EXPECT_TRUE(pc::sdl::page_point(v, right - 1, bottom - 1).inside);
}

INSTANTIATE_TEST_SUITE_P(Views, PointerMapping, ::testing::ValuesIn(view_cases),
                         case_names::ByField<&ViewCase::name>());

// At 400 x 300 points are 1.6 PC pixels apart, so some pixels have no point of their own and the
// round trip cannot hold. Points 0 to 3 give pixels 0, 2, 4 and 5.
TEST(PointerMappingBelow1x, NeighbouringPixelsShareAPointButStayInOrder)
{
    pc::sdl::View v = view_of(400, 300, 400, 300, monitor);
    // Starts below the first pixel so that x = 0 passes the strict comparison.
    int last = -1;
    for (int wx = 0; wx < 400; ++wx) {
        pc::sdl::PagePoint p = pc::sdl::page_point(v, wx, 150);
        ASSERT_TRUE(p.inside);
        ASSERT_GT(p.x, last);
        ASSERT_LE(p.x - last, 2) << "a point covers at most two PC pixels at 0.625x";
        last = p.x;
    }
    EXPECT_EQ(last, 639);
}

struct SpanCase {
    int extent, pixels;
};

class PixelSpans : public ::testing::TestWithParam<SpanCase> {};

// Each span must begin where the one before ended; a gap would leave a transparent line in the
// drawn arrow. For 25 over 11 the counts are 2 or 3; for 6 over 11 they are 0 or 1, so a shrunken
// arrow drops some pixels.
TEST_P(PixelSpans, CoverTheExtentWithoutGapsAndEvenly)
{
    const SpanCase& c = GetParam();
    int next = 0;
    for (int i = 0; i < c.pixels; ++i) {
        int first = 0;
        int count = 0;
        pc::sdl::pixel_span(i, c.extent, c.pixels, first, count);
        ASSERT_EQ(first, next) << i;
        ASSERT_GE(count, c.extent / c.pixels);
        ASSERT_LE(count, (c.extent + c.pixels - 1) / c.pixels);
        next = first + count;
    }
    EXPECT_EQ(next, c.extent);
}

// Names are built from the extent alone, so two cases with the same extent would clash.
INSTANTIATE_TEST_SUITE_P(Arrow, PixelSpans,
                         ::testing::Values(SpanCase{11, 11}, SpanCase{22, 11}, SpanCase{25, 11}, SpanCase{44, 16},
                                           SpanCase{49, 16}, SpanCase{6, 11}),
                         [](const auto& info) { return "across_" + case_names::numbers({info.param.extent}); });

}  // namespace
