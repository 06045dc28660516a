// zantor2 with each far-memory request of its main paths failing in turn: the notice, or the DEAL
// sign or the win box's background done without, and the game plays on to its goodbye.
#include <gtest/gtest.h>

#include "board.h"
#include "far_faults.h"
#include "graphics.h"
#include "poker.h"
#include "poker_game.h"
#include "sign_and_dancers.h"

namespace poker {

// After the menu and the notice (far_menu_paths): a deal with cards bought, STAND with the rows
// paid, the bet window, a second deal, PAUSE and RESUME, BOSS, a tune, STAND, EXIT and Exit.
static const std::string main_paths = std::string(far_menu_paths) + R"(click 335 65
wait 2600
click 34 42
wait 2600
click 83 98
wait 2600
click 132 154
wait 2600
click 570 42
wait 12000
click 570 70
wait 2600
click 443 137
wait 2600
click 160 217
wait 2600
click 420 217
wait 2600
click 335 65
wait 2600
click 570 126
wait 2600
click 570 126
wait 2600
click 570 154
wait 2600
key Space
wait 2600
key F4
wait 2600
click 570 42
wait 12000
click 570 182
wait 2600
key e
wait 20000
)";

TEST(FarMemoryFaults, EachRequestOfTheMainPathsFailingIsSurvived)
{
    auto fresh_game = [] {
        reset_records();
        play_state.paused = 0;
    };
    auto out_of_bounds = [] {
        const bool ok = game.account.bet >= 0 && game.account.bet <= MAX_BET && board.discard_count <= MAX_DISCARDS &&
            messages.message_depth >= 0 && messages.message_depth <= MESSAGE_STACK_SIZE;
        return std::string(ok ? "" : "bet, discards or message stack");
    };
    // The win box is 200 x 39 pixels wherever its row is (this path pays no hand big enough for it).
    const unsigned long win_box = imagesize(32, 23, 231, 61);
    const FaultTotals totals =
        fail_each_far_request(poker_program, main_paths, fresh_game, out_of_bounds, {SIGN_SAVE_BYTES, win_box});
    expect_far_faults_survived("zantor2", totals);
    EXPECT_GE(totals.game_handled, 2u) << "the DEAL sign's background was asked for at each deal";
}

}  // namespace poker
