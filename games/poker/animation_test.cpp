// The animation tick: one step every second timer tick, nothing while paused, nothing made up.
#include "poker_test_machine.h"

#include "title_pictures.h"

namespace poker {

namespace {

using Animations = PokerMachine;

// Counts the steps of a slot between two program times.
struct StepCounter {
    const AnimationSlot* slot;
    double from_ms, to_ms;
    int steps = 0;
    std::int16_t last = -1;
    void see(double now)
    {
        if (now < from_ms || now > to_ms)
            return;
        if (last >= 0 && slot->frame != last)
            ++steps;
        last = slot->frame;
    }
};

constexpr double tick_ms = 65536.0 * 1000.0 / 1193182.0;

// The ace of spades lies face up on this clock's first deal (row 1, column 4).
TEST_F(Animations, SparkleStepsEverySecondTickAndStandsStillWhilePaused)
{
    StepCounter running_steps{&board.ace_anim, 3500, 5500};
    StepCounter paused_steps{&board.ace_anim, 5900, 7900};
    watch = [&] {
        running_steps.see(ms());
        paused_steps.see(ms());
    };
    ASSERT_TRUE(run(to_play + deal + "wait 2400\nclick 570 126\nwait 2500\n", 1700000058));
    EXPECT_EQ(play_state.paused, 1);
    EXPECT_NE(board.ace_anim.frame, 0);
    EXPECT_NEAR(running_steps.steps, 2000 / (2 * tick_ms), 1.5);
    EXPECT_EQ(paused_steps.steps, 0);
}

TEST_F(Animations, TitleBalloonsAndEmblemStepTogetherOnTheTitleScreen)
{
    StepCounter balloons{&title_loops.title_anim, 0, 2000};
    StepCounter emblem{&title_loops.emblem_anim, 0, 2000};
    watch = [&] {
        balloons.see(ms());
        emblem.see(ms());
    };
    ASSERT_TRUE(run("wait 2000\n"));
    EXPECT_NEAR(balloons.steps, 2000 / (2 * tick_ms), 1.5);
    EXPECT_EQ(emblem.steps, balloons.steps);
    // The balloons stand on the ground they were first drawn on: black around them.
    const Picture& frame = balloon_picture((title_loops.title_anim.frame + BALLOON_FRAMES - 2) % BALLOON_FRAMES);
    EXPECT_TRUE(shows(frame, 40, 144));
    EXPECT_EQ(pixel(40, 144), frame.pixels[0] == TRANSPARENT_PIXEL ? 0 : frame.pixels[0]);
}

}  // namespace

}  // namespace poker
