// Every picture of the number hunt exists at its size and count, and the sheet lists each one by name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "case_names.h"
#include "keno.h"
#include "pictures.h"
#include "pointer.h"

namespace keno {

// Builds the picture sheet through keno_pictures and checks it against a table of label prefixes,
// each with the size and count its group must have. A set of labels then shows that no two
// pictures share a name. The digit and burst tests go on to the pixels, and the burst's expected
// frames are worked out from pointer_picture and background_dot instead of from stored copies. A
// picture added to a listed group must raise that group's count here.
struct Family {
    const char* prefix;
    int width, height, count;
};
class PictureFamilies : public ::testing::TestWithParam<Family> {};

TEST_P(PictureFamilies, AreAllThereAtTheirSize)
{
    PictureList sheet;
    keno_pictures(sheet);
    const Family& f = GetParam();
    int found = 0;
    for (const Picture& p : sheet) {
        // Asks for a match at position 0, so a label that holds the prefix further along is not
        // counted.
        if (p.label.rfind(f.prefix, 0) != 0)
            continue;
        ++found;
        EXPECT_EQ(p.width, f.width) << p.label;
        EXPECT_EQ(p.height, f.height) << p.label;
        EXPECT_EQ(p.pixels.size(), static_cast<std::size_t>(f.width * f.height)) << p.label;
    }
    // Without the count, a prefix that matched no label would pass, since the loop would have
    // checked nothing.
    EXPECT_EQ(found, f.count) << f.prefix;
}

// clang-format off
static const Family families[] = {
    {"blank tile", 32, 20, 1}, {"ticked tile", 32, 20, 1}, {"DONE sign", 70, 32, 1},
    {"PICKS panel", 70, 32, 1}, {"SPOTS panel", 70, 32, 1}, {"HITS panel", 70, 32, 1},
    {"BET panel", 70, 32, 1}, {"PAYOFF panel", 70, 32, 2}, {"CASH panel", 70, 32, 2},
    {"digit ", 12, 7, 10}, {"eyes ", 16, 5, 9}, {"dancer step ", 32, 20, 11}, {"burst ", 24, 24, 15},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sheet, PictureFamilies, ::testing::ValuesIn(families), case_names::ByField<&Family::prefix>());

TEST(PictureSheet, NamesEveryPictureOnce)
{
    PictureList sheet;
    keno_pictures(sheet);
    std::set<std::string> labels;
    for (const Picture& p : sheet)
        EXPECT_TRUE(labels.insert(p.label).second) << p.label;
}

TEST(Digits, AreWhiteOnBlack)
{
    for (int d = 0; d < 10; ++d) {
        int white = 0;
        for (std::uint8_t c : digit_picture(d).pixels) {
            EXPECT_TRUE(c == 0 || c == 15) << "digit " << d;
            white += c == 15;
        }
        // An all-black digit would pass the colour check above, so each must also hold more than
        // ten white pixels.
        EXPECT_GT(white, 10) << "digit " << d;
    }
}

TEST(Burst, EndsInThePlainGroundItStandsOn)
{
    const Picture& last = burst_picture(BURST_FRAMES - 1);
    for (int y = 0; y < BURST_SIZE; ++y)
        for (int x = 0; x < BURST_SIZE; ++x)
            ASSERT_EQ(last.at(x, y), background_dot(BURST_X + x, BURST_Y + y)) << x << ", " << y;
    EXPECT_NE(burst_picture(0).pixels, last.pixels) << "the first frame shows the pointer";
}

// The burst starts from the pointer the player sees: the mouse driver's arrow, its tip on the dot.
TEST(Burst, StartsFromTheMouseDriversArrow)
{
    const Picture& arrow = pointer_picture();
    const Picture& first = burst_picture(0);
    // The tip's screen place, (388, 58), becomes (8, 8) inside the frame, the same offset that
    // piece_place adds to each pointer pixel.
    const int tip_x = 388 - BURST_X, tip_y = 58 - BURST_Y;
    for (int y = 0; y < BURST_SIZE; ++y)
        for (int x = 0; x < BURST_SIZE; ++x) {
            const int ax = x - tip_x, ay = y - tip_y;
            const bool on_arrow =
                ax >= 0 && ay >= 0 && ax < arrow.width && ay < arrow.height && arrow.at(ax, ay) != TRANSPARENT_PIXEL;
            const int want = on_arrow ? arrow.at(ax, ay) : background_dot(BURST_X + x, BURST_Y + y);
            ASSERT_EQ(first.at(x, y), want) << x << ", " << y;
        }
}

}  // namespace keno
