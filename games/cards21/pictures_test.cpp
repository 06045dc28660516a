// Every picture of the 21 game exists at its size and count, labelled, with frames that move.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "cards21.h"
#include "cards21_game.h"
#include "case_names.h"

namespace cards21 {

static PictureList all_pictures()
{
    PictureList list;
    cards21_pictures(list);
    return list;
}

struct Family {
    const char* prefix;  // labels start with it, then a frame number or a name
    int count, width, height;
};

class PictureFamily : public ::testing::TestWithParam<Family> {};

TEST_P(PictureFamily, HasItsCountAndSize)
{
    const Family& f = GetParam();
    int found = 0;
    for (const Picture& p : all_pictures())
        if (p.label.rfind(f.prefix, 0) == 0) {
            ++found;
            EXPECT_EQ(p.width, f.width) << p.label;
            EXPECT_EQ(p.height, f.height) << p.label;
            EXPECT_EQ(p.pixels.size(), static_cast<std::size_t>(f.width * f.height)) << p.label;
        }
    EXPECT_EQ(found, f.count) << f.prefix;
}

INSTANTIATE_TEST_SUITE_P(
    Cards21, PictureFamily,
    ::testing::Values(Family{"card back", 2, 32, 32}, Family{"spades number", 1, 32, 32}, Family{"ace of", 4, 32, 32},
                      Family{"jack of", 4, 32, 32}, Family{"queen of", 4, 32, 32}, Family{"king of", 4, 32, 32},
                      Family{"dark glyph", 11, 12, 7}, Family{"light glyph", 11, 12, 7}, Family{"balloon ", 12, 32, 32},
                      Family{"ace sparkle", 14, 32, 9}, Family{"grenade", 1, 32, 32}, Family{"explosion", 2, 32, 32},
                      Family{"debris", 6, 8, 8}, Family{"life sparkle", 4, 8, 8}, Family{"life vanishing", 10, 24, 24},
                      Family{"tank", 4, 24, 16}, Family{"shot", 15, 64, 16}, Family{"score panel", 1, 70, 32},
                      Family{"bank panel", 1, 70, 32}, Family{"deck label", 1, 28, 11}, Family{"credit", 11, 24, 24}),
    case_names::ByField<&Family::prefix>());

TEST(Cards21Pictures, AreLabelledOnceAndNeverOneFlatColour)
{
    std::set<std::string> labels;
    for (const Picture& p : all_pictures()) {
        EXPECT_TRUE(labels.insert(p.label).second) << "twice: " << p.label;
        ASSERT_FALSE(p.pixels.empty()) << p.label;
        std::set<std::uint8_t> colours(p.pixels.begin(), p.pixels.end());
        if (p.label != "life vanishing 10") {  // the life gone, all ground
            EXPECT_GE(colours.size(), 2u) << p.label;
        }
    }
}

struct Frames {
    const char* name;
    const Picture& (*frame)(int);
    int count;
};

class AnimationFrames : public ::testing::TestWithParam<Frames> {};

// Each frame differs from the one before it, the last from the first included where it loops.
TEST_P(AnimationFrames, EachFrameMoves)
{
    const Frames& f = GetParam();
    for (int i = 0; i < f.count; ++i) {
        const Picture& a = f.frame(i);
        const Picture& b = f.frame((i + 1) % f.count);
        EXPECT_NE(a.pixels, b.pixels) << f.name << " " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cards21, AnimationFrames,
                         ::testing::Values(Frames{"balloon", balloon_cell_picture, 12},
                                           Frames{"ace_sparkle", ace_sparkle_picture, 14},
                                           Frames{"life_sparkle", life_sparkle_picture, 4},
                                           Frames{"life_vanishing", life_vanish_picture, 10},
                                           Frames{"tank", tank_picture, 4}, Frames{"shot", shot_picture, 15},
                                           Frames{"credit", credit_picture, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cards21Pictures, LightGlyphsAreTheDarkFiguresInLightInk)
{
    for (int n = 0; n <= 10; ++n) {
        const Picture& dark = glyph_picture(n, false);
        const Picture& light = glyph_picture(n, true);
        for (std::size_t i = 0; i < dark.pixels.size(); ++i)
            ASSERT_EQ(dark.pixels[i] == 0, light.pixels[i] == 15) << n;
    }
}

// The last vanishing frame leaves nothing of the life, so the ground put after it does not jump.
TEST(Cards21Pictures, TheLifeVanishesToNothing)
{
    for (std::uint8_t v : life_vanish_picture(9).pixels)
        EXPECT_EQ(v, TRANSPARENT_PIXEL);
}

// The countdown's light figures are ORed onto the grenade: the place they go must be dark.
TEST(Cards21Pictures, TheGrenadeKeepsACalmDarkMiddleForTheCountdown)
{
    const Picture& grenade = grenade_picture();
    const Picture& ten = glyph_picture(10, true);
    for (int r = 0; r < ten.height; ++r)
        for (int c = 0; c < ten.width; ++c)
            if (ten.at(c, r) == 15) {
                EXPECT_EQ(grenade.at(7 + c, 15 + r), 2) << c << "," << r;
            }
}

}  // namespace cards21
