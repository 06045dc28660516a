// Tests of the title screen's looping pictures: sizes, colours, and loops that move without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "case_names.h"
#include "title_pictures.h"

namespace kit {

struct LoopCase {
    const char* family;
    const Picture& (*frame)(int index);
    int frames;
    int width;
    int height;
};

static void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.family; }

// clang-format off
static const LoopCase loops[] = {
    {"balloons", balloon_picture, BALLOON_FRAMES, 32, 32},
    {"emblem", emblem_picture, EMBLEM_FRAMES, 40, 13},
};
// clang-format on

static int pixels_changed(const Picture& a, const Picture& b)
{
    int changed = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        changed += a.pixels[i] != b.pixels[i];
    return changed;
}

class TitleLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TitleLoop, EveryFrameHasItsSizeAndDrawsInTheSixteenColours)
{
    const LoopCase& c = GetParam();
    for (int i = 0; i < c.frames; ++i) {
        const Picture& picture = c.frame(i);
        SCOPED_TRACE(picture.label);
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(c.width * c.height));
        int opaque = 0;
        for (std::uint8_t colour : picture.pixels) {
            EXPECT_TRUE(colour < 16 || colour == TRANSPARENT_PIXEL) << int(colour);
            opaque += colour != TRANSPARENT_PIXEL;
        }
        EXPECT_GT(opaque, c.width * c.height / 4);
    }
}

// Each step moves something, and the step from the last frame back to the first is no bigger
// than the largest step inside the loop, so the repeat shows no jump.
TEST_P(TitleLoop, MovesEveryStepAndClosesWithoutAJump)
{
    const LoopCase& c = GetParam();
    int largest_step = 0;
    for (int i = 0; i + 1 < c.frames; ++i) {
        int step = pixels_changed(c.frame(i), c.frame(i + 1));
        EXPECT_GT(step, 0) << "frames " << i + 1 << " and " << i + 2 << " are the same";
        largest_step = std::max(largest_step, step);
    }
    int closing = pixels_changed(c.frame(c.frames - 1), c.frame(0));
    EXPECT_GT(closing, 0);
    EXPECT_LE(closing, largest_step);
}

INSTANTIATE_TEST_SUITE_P(Title, TitleLoop, ::testing::ValuesIn(loops), case_names::ByField<&LoopCase::family>());

TEST(TitlePictures, ListsAllFramesLabelledInOrder)
{
    PictureList list;
    title_pictures(list);
    ASSERT_EQ(list.size(), static_cast<std::size_t>(BALLOON_FRAMES + EMBLEM_FRAMES));
    for (int i = 0; i < BALLOON_FRAMES; ++i)
        EXPECT_EQ(list[static_cast<std::size_t>(i)].label, "balloons " + std::to_string(i + 1));
    for (int i = 0; i < EMBLEM_FRAMES; ++i)
        EXPECT_EQ(list[static_cast<std::size_t>(BALLOON_FRAMES + i)].label, "emblem " + std::to_string(i + 1));
}

}  // namespace kit
