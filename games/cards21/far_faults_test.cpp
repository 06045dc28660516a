// zantor1 with each far-memory request of its main paths failing in turn: the notice, or the life
// taken without the tank, and the game plays on to its goodbye.
#include <gtest/gtest.h>

#include "cards21.h"
#include "cards21_game.h"
#include "far_faults.h"

namespace cards21 {

// After the menu and the notice (far_menu_paths): PAUSE and RESUME, BOSS, uncovered cards, and
// FINISHED without a 21 until the game is over (the tank takes each life), the menu again and Exit.
static const std::string main_paths = std::string(far_menu_paths) + R"(click 76 34
wait 2600
click 568 97
wait 2600
click 568 97
wait 2600
click 568 125
wait 2600
key Space
wait 2600
click 568 41
wait 13500
click 76 34
wait 2600
click 568 41
wait 13500
click 76 34
wait 2600
click 568 41
wait 13500
click 76 34
wait 2600
click 568 41
wait 13500
key Esc
wait 2600
key Esc
wait 2600
key e
wait 20000
)";

TEST(FarMemoryFaults, EachRequestOfTheMainPathsFailingIsSurvived)
{
    auto fresh_game = [] { reset_records(); };
    auto out_of_bounds = [] {
        return std::string(game.lives >= 0 && game.lives <= MAX_LIVES && messages.message_depth >= 0 &&
                                   messages.message_depth <= MESSAGE_STACK_SIZE
                               ? ""
                               : "lives or message stack");
    };
    const FaultTotals totals =
        fail_each_far_request(cards21_program, main_paths, fresh_game, out_of_bounds, {LOSE_LIFE_BUFFER_BYTES});
    expect_far_faults_survived("zantor1", totals);
    EXPECT_GE(totals.game_handled, 3u) << "the tank's work buffer was asked for at each life lost";
}

}  // namespace cards21
