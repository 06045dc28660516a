// The sign's saved background and far memory, the dancers' steps and box, the shared pictures.
#include <gtest/gtest.h>

#include "shell_test_machine.h"
#include "sign_and_dancers.h"

namespace poker_shared {

using namespace kit;

namespace {

// Runs the sign and the dancers on a headless screen and compares pixels, hit regions and free far
// memory with what they should be. The fixture brings up the screen and hides the cursor before
// each test. The sign tests depend on the order of showing and removing, because each showing
// saves whatever is on the screen at that moment. The dancer tests work out the expected steps
// from the same five starting numbers that start_dancers uses. The picture test needs no screen
// and reads the list alone.
class SignAndDancers : public ShellMachine {
protected:
    void SetUp() override
    {
        ShellMachine::SetUp();
        start_screen();
        hide_cursor();
    }
};

TEST_F(SignAndDancers, SignComesAndGoesLeavingTheScreenAndHeapAsTheyWere)
{
    const auto before = screen_pixels();
    const unsigned long heap = pc::farcoreleft();
    SignSlot sign{300, 50};
    show_sign(sign, SignWord::deal, 10);
    EXPECT_NE(screen_pixels(), before);
    EXPECT_EQ(mouse.hit_regions[10].x1, 300);
    EXPECT_EQ(mouse.hit_regions[10].y1, 50);
    // Both far corners are inclusive: 300 + 70 - 1 and 50 + 32 - 1.
    EXPECT_EQ(mouse.hit_regions[10].x2, 369);
    EXPECT_EQ(mouse.hit_regions[10].y2, 81);
    show_sign(sign, SignWord::deal, 10);  // shown again over itself: one background held, not two
    EXPECT_EQ(pc::farcoreleft(), heap - SIGN_SAVE_BYTES);
    remove_sign(sign);
    // The second call has nothing to put back; the heap check below would show a block released
    // twice or not at all.
    remove_sign(sign);
    EXPECT_EQ(pc::farcoreleft(), heap);
    EXPECT_EQ(sign.saved, nullptr);
    // The second showing saved the sign itself, so what returns is the sign, not the ground.
    show_sign(sign, SignWord::done, 10);
    remove_sign(sign);
    EXPECT_NE(screen_pixels(), before);
}

TEST_F(SignAndDancers, WithoutFarMemoryNoSignIsDrawnAndTheRegionStays)
{
    mouse.hit_regions[10] = HitRegion{1, 2, 3, 4};
    // The default budget less what is free is what is already in use, so adding 100 leaves 100
    // bytes free. That is too few for the 1200 of a sign's background, and farmalloc must fail.
    pc::set_far_budget(pc::default_far_budget - pc::farcoreleft() + 100);
    const auto before = screen_pixels();
    SignSlot sign{380, 50};
    show_sign(sign, SignWord::done, 10);
    EXPECT_EQ(screen_pixels(), before);
    EXPECT_EQ(sign.saved, nullptr);
    EXPECT_EQ(mouse.hit_regions[10].x1, 1);
    EXPECT_EQ(mouse.hit_regions[10].y2, 4);
}

TEST_F(SignAndDancers, DancersStartStaggeredAndWrapAfterTheEleventhStep)
{
    DancerRow row;
    start_dancers(row, 32, 23);
    const std::int16_t first[DANCERS] = {0, 9, 5, 7, 2};
    for (int i = 0; i < DANCERS; ++i)
        EXPECT_EQ(row.frame[i], first[i]);
    // 22 steps take every dancer twice round the walk, so each one wraps wherever it began. The
    // second dancer starts at 9, reaches 10 and is at 0 after two steps.
    for (int k = 1; k <= 2 * DANCER_STEPS; ++k) {
        step_dancers(row);
        for (int i = 0; i < DANCERS; ++i)
            ASSERT_EQ(row.frame[i], (first[i] + k) % DANCER_STEPS) << "dancer " << i << " after " << k;
    }
}

// Every dancer is drawn whole at its place in the box: the pixels there are the step's own.
TEST_F(SignAndDancers, EachDancerLandsAtItsPlaceInTheBox)
{
    draw_dancer_box(32, 23, 231, 61);
    DancerRow row;
    start_dancers(row, 32, 23);
    // step_dancers draws before it moves on, so the screen now shows the starting steps while
    // row.frame already holds the next ones.
    step_dancers(row);
    const std::int16_t first[DANCERS] = {0, 9, 5, 7, 2};
    for (int i = 0; i < DANCERS; ++i) {
        const Picture& p = dancer_picture(first[i]);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const std::uint8_t want = p.at(x, y);
                // The offsets repeat those of step_dancers: the fifth dancer starts at x 32 + 15 +
                // 132 = 179. Transparent pixels are expected as colour 0, the black of the box.
                ASSERT_EQ(pixel(32 + 15 + 33 * i + x, 23 + 9 + y), want == TRANSPARENT_PIXEL ? 0 : want);
            }
    }
}

TEST_F(SignAndDancers, BoxHasGreyRingBlackInsideAndLitEdges)
{
    draw_dancer_box(236, 266, 435, 304);
    // The probes sit on the borders of the ring: 244,274 is the first black pixel inside (corner +
    // 8), 427,296 the last, and 243 and 297 are the white inner lines at 7 from the edge.
    struct Probe {
        int x, y, colour;
    } probes[] = {{240, 270, 7},  {300, 280, 0},  {244, 274, 0}, {427, 296, 0}, {300, 266, 15}, {435, 280, 15},
                  {243, 280, 15}, {300, 297, 15}, {236, 280, 0}, {300, 304, 0}, {430, 300, 7}};
    for (const Probe& p : probes)
        EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(SharedPictures, EveryPictureHasItsSizeAndIsNotBlank)
{
    PictureList pictures;
    poker_shared_pictures(pictures);
    ASSERT_EQ(pictures.size(), 2u + DANCER_STEPS + 6u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        // The list has no field for the kind of a picture, so its index tells it: signs first,
        // then steps, then buttons.
        const bool sign = i < 2, dancer = i >= 2 && i < 2 + DANCER_STEPS;
        EXPECT_EQ(p.width, sign ? 70 : dancer ? 32 : 56) << p.label;
        EXPECT_EQ(p.height, sign ? 32 : dancer ? 20 : 11) << p.label;
        int colours[16] = {};
        // Counts pixels for each of the 16 colours, leaving out transparent ones. A picture passes
        // when at least three different colours occur in it.
        for (std::uint8_t v : p.pixels)
            if (v != TRANSPARENT_PIXEL)
                ++colours[v];
        EXPECT_GE(std::count_if(colours, colours + 16, [](int n) { return n > 0; }), 3) << p.label;
    }
    // Each step differs from the one before: the dancer moves.
    for (int i = 0; i < DANCER_STEPS; ++i)
        EXPECT_NE(dancer_picture(i).pixels, dancer_picture((i + 1) % DANCER_STEPS).pixels) << i;
}

}  // namespace

}  // namespace poker_shared
