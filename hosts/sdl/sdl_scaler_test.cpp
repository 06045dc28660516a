// The CPU's enlargement: a changed rectangle sent alone gives the picture a whole redraw would.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "case_names.h"
#include "sdl_scaler.h"

namespace {

using pc::sdl::Box;
using pc::sdl::Scaler;

// Checks that the CPU's scaler can redraw just a changed rectangle and still match a full redraw.
// For several picture sizes, the first test changes parts of a noise page, asks output_span which
// output pixels they reach, rescales only those and compares with whole_picture. The second test
// looks at single pixels for whole factors and for the filtered last step.
struct ScaleCase {
    const char* name;
    Box picture;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

// Repeatable noise, so that a misplaced pixel shows up as a wrong colour. The unsigned arithmetic
// wraps by design; seed 1 gives 0xFF41C67E first.
std::vector<std::uint32_t> page_of(std::uint32_t seed)
{
    std::vector<std::uint32_t> page(640 * 350);
    for (std::uint32_t& p : page) {
        seed = seed * 1103515245u + 12345u;
        p = 0xFF000000u | (seed >> 8);
    }
    return page;
}

std::vector<std::uint32_t> whole_picture(const Scaler& s, const std::vector<std::uint32_t>& page)
{
    std::vector<std::uint32_t> out(static_cast<std::size_t>(s.picture.w) * s.picture.h);
    pc::sdl::scale_area(s, page.data(), 0, 0, s.picture.w, s.picture.h, out.data(), s.picture.w);
    return out;
}

// The parameterized tests register as Pictures/Scaling, apart from the plain TEST below.
class Scaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scaling, AChangedRectangleAloneGivesTheWholeRedrawsPicture)
{
    Scaler s = pc::sdl::make_scaler(GetParam().picture);
    std::vector<std::uint32_t> page = page_of(1);
    std::vector<std::uint32_t> shown = whole_picture(s, page);
    const Box changes[] = {{0, 0, 1, 1}, {639, 349, 1, 1}, {100, 57, 77, 6}, {300, 0, 1, 350}, {0, 200, 640, 3}};
    std::uint32_t seed = 2;
    for (const Box& c : changes) {
        std::vector<std::uint32_t> fresh = page_of(seed++);
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x)
                page[y * 640 + x] = fresh[y * 640 + x];
        int ox = 0, ow = 0, oy = 0, oh = 0;
        pc::sdl::output_span(s.x, c.x, c.w, ox, ow);
        pc::sdl::output_span(s.y, c.y, c.h, oy, oh);
        // Little more than the rectangle's own share of the picture.
        EXPECT_LE(ow, (c.w + 2) * s.picture.w / 640 + 2);
        // Without these bounds a span covering the whole picture would pass too. At 960 high, page
        // rows 57 to 62 reach 17 output rows, and the limit is 23.
        EXPECT_LE(oh, (c.h + 2) * s.picture.h / 350 + 2);
        pc::sdl::scale_area(s, page.data(), ox, oy, ow, oh, shown.data(), s.picture.w);
        // Stops at the first mismatch, since later changes build on the same picture.
        ASSERT_EQ(shown, whole_picture(s, page)) << "after the change at " << c.x << "," << c.y;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pictures, Scaling, ::testing::Values(
    ScaleCase{"4:3 at 1280 x 960", {0, 0, 1280, 960}},
    ScaleCase{"full screen 1920 x 1080", {240, 0, 1440, 1080}},
    ScaleCase{"whole factors 2 x 3", {320, 15, 1280, 1050}},
    ScaleCase{"the page itself", {0, 0, 640, 350}},
    ScaleCase{"below 1x", {0, 0, 400, 300}},
    ScaleCase{"odd size", {0, 0, 1001, 777}}),
case_names::ByField<&ScaleCase::name>());
// clang-format on

TEST(Scaling, WholeFactorsRepeatPixelsAndTheLastStepBlendsNeighbours)
{
    Scaler s = pc::sdl::make_scaler(Box{0, 0, 1280, 1050});
    std::vector<std::uint32_t> page(640 * 350, 0xFF000000u);
    page[0] = 0xFFFFFFFFu;
    std::vector<std::uint32_t> out = whole_picture(s, page);
    EXPECT_EQ(out[0], 0xFFFFFFFFu);
    EXPECT_EQ(out[1], 0xFFFFFFFFu);
    // The far corner of the white pixel's block, 2 wide and 3 high.
    EXPECT_EQ(out[2 * 1280 + 1], 0xFFFFFFFFu);
    EXPECT_EQ(out[2], 0xFF000000u);
    EXPECT_EQ(out[3 * 1280], 0xFF000000u);

    Scaler smooth = pc::sdl::make_scaler(Box{0, 0, 1280, 960});  // 700 lines filtered to 960
    std::vector<std::uint32_t> lines(640 * 350, 0xFF000000u);
    for (int x = 0; x < 640; ++x)
        lines[10 * 640 + x] = 0xFFC0C0C0u;
    std::vector<std::uint32_t> blended = whole_picture(smooth, lines);
    bool between = false;
    for (int y = 0; y < 960; ++y) {
        std::uint32_t c = blended[y * 1280] & 0xFF;
        between = between || (c > 0 && c < 0xC0);
    }
    EXPECT_TRUE(between) << "a line's edge is filtered, not cut";
}

}  // namespace
