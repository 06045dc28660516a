// zantor3 with each far-memory request of its main paths failing in turn: the notice, or the DONE
// sign done without, and the game plays on to its goodbye.
#include <gtest/gtest.h>

#include "far_faults.h"
#include "keno.h"
#include "keno_game.h"
#include "sign_and_dancers.h"

namespace keno {

// After the menu and the notice (far_menu_paths): seven marks, DONE, twenty picks with their
// uncovering, the bet window, PAUSE and RESUME, BOSS, a tune, EXIT and Exit (the marks and picks
// come quickly: no notice stops them).
static const std::string main_paths = std::string(far_menu_paths) + R"(click 110 15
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
            keno.picked_count <= MOST_MARKS && messages.message_depth >= 0 &&
            messages.message_depth <= MESSAGE_STACK_SIZE;
        return std::string(ok ? "" : "marks, picks or message stack");
    };
    const FaultTotals totals =
        fail_each_far_request(keno_program, main_paths, [] { reset_records(); }, out_of_bounds, {SIGN_SAVE_BYTES});
    expect_far_faults_survived("zantor3", totals);
    EXPECT_GE(totals.game_handled, 1u) << "the DONE sign's background was asked for";
}

}  // namespace keno
