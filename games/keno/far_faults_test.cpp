// zantor3 with each far-memory request of its main paths failing in turn: the notice, or the DONE
// sign done without, and the game plays on to its goodbye.
#include <gtest/gtest.h>

#include <cstdio>

#include "far_faults.h"
#include "keno.h"
#include "keno_game.h"
#include "sign_and_dancers.h"

// The menu's memory box, display panel, instructions and message; in play the instructions and the
// memory notice, seven marks, DONE, twenty picks with their uncovering, the bet window, PAUSE and
// RESUME, BOSS, a tune, EXIT and Exit. Each step waits long enough for a notice's pause, so that
// the next step is not lost in it (the marks and picks come quickly: no notice stops them).
static const char* const main_paths = R"(wait 300
key Space
wait 2600
key F2
wait 2600
key F3
wait 2600
key Space
wait 2600
key g
wait 2600
key Space
wait 2600
key m
wait 2600
key Space
wait 2600
key p
wait 2600
key F1
wait 2600
key Space
wait 2600
key F2
wait 2600
click 110 15
wait 300
click 238 35
wait 300
click 302 55
wait 300
click 142 95
wait 300
click 270 115
wait 300
click 78 135
wait 300
click 174 155
wait 300
click 414 66
wait 2600
move 600 330
wait 1500
click 46 15
wait 300
click 174 15
wait 300
click 302 15
wait 300
click 110 35
wait 300
click 238 35
wait 300
click 46 55
wait 300
click 174 55
wait 300
click 302 55
wait 300
click 110 75
wait 300
click 238 75
wait 300
click 46 95
wait 300
click 174 95
wait 300
click 302 95
wait 300
click 110 115
wait 300
click 238 115
wait 300
click 46 135
wait 300
click 174 135
wait 300
click 302 135
wait 300
click 110 155
wait 300
click 238 155
wait 300
wait 31000
click 556 28
wait 2600
click 432 137
wait 2600
click 290 217
wait 2600
click 418 217
wait 2600
click 556 84
wait 2600
click 556 84
wait 2600
click 556 112
wait 2600
key Space
wait 2600
key F4
wait 2600
click 556 140
wait 2600
key e
wait 20000
)";

TEST(FarMemoryFaults, EachRequestOfTheMainPathsFailingIsSurvived)
{
    auto out_of_bounds = [] {
        const bool ok = keno.marked_count >= 0 && keno.marked_count <= MOST_MARKS && keno.picked_count >= 0 &&
            keno.picked_count <= MOST_MARKS && message_depth >= 0 && message_depth <= MESSAGE_STACK_SIZE;
        return std::string(ok ? "" : "marks, picks or message stack");
    };
    const FaultTotals totals =
        fail_each_far_request(keno_program, main_paths, [] { keno = KenoGame{}; }, out_of_bounds, {SIGN_SAVE_BYTES});
    std::printf(
        "zantor3: %lu far requests in the main paths, each failed in turn: %lu with the notice, %lu as the "
        "game does without the block (*): %s\n",
        totals.requests, totals.with_notice, totals.game_handled, totals.sizes.c_str());
    EXPECT_EQ(totals.faults, "");
    EXPECT_GE(totals.game_handled, 1u) << "the DONE sign's background was asked for";
    EXPECT_GE(totals.with_notice, 10u);
}
