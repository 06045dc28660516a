// Seeded random play of ZANTOR II: thousands of keys and clicks on the play screen and in the bet
// window, with the game's words kept within their bounds and the far heap level at every deal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "board.h"
#include "hands.h"
#include "message_box.h"
#include "poker.h"
#include "poker_game.h"
#include "random_play.h"

namespace poker {

namespace {

struct Bounds {
    std::ostringstream faults;
    int fault_count = 0;
    long long heap_at_deal = -1;
    int deals_seen = 0;
    std::uint8_t last_deck_first = 0;

    void check()
    {
        if (fault_count > 5)
            return;  // the first faults tell the story
        const std::size_t before = faults.str().size();
        const BetAccount& a = game.account;
        if (a.money > MONEY_LIMIT + 5u * 9999u)  // a settlement may pass the limit until the board is redrawn
            faults << "money " << a.money << "\n";
        if (a.bet < 0 || a.bet > MAX_BET)
            faults << "bet " << a.bet << "\n";
        if (board.discard_count > MAX_DISCARDS)
            faults << "discards " << int(board.discard_count) << "\n";
        if (hands.deck_next > 52)
            faults << "deck_next " << int(hands.deck_next) << "\n";
        for (std::uint8_t h : hands.row_hand)
            if (h >= HAND_CODES)
                faults << "row_hand " << int(h) << "\n";
        if (messages.message_depth < 0 || messages.message_depth > MESSAGE_STACK_SIZE)
            faults << "message depth " << messages.message_depth << "\n";
        check_heap_at_deal();
        fault_count += faults.str().size() != before;
    }

    // A fresh face-down deal holds only the DEAL sign's background.
    void check_heap_at_deal()
    {
        const bool at_deal = play_state.running && !mouse.cursor_hold && game.face_down && hands.deck_next == 25 &&
            board.deal_sign.saved && !play_state.paused && messages.message_depth == 0 && !board.win_saved &&
            !window_record(BET_WINDOW).saved_image && !window_record(3).saved_image && !menu_record(0).saved_image;
        if (!at_deal)
            return;
        const long long heap = static_cast<long long>(pc::farcoreleft());
        if (hands.deck[0] != last_deck_first || deals_seen == 0) {
            ++deals_seen;
            last_deck_first = hands.deck[0];
        }
        if (heap_at_deal < 0)
            heap_at_deal = heap;
        else if (heap != heap_at_deal)
            faults << "far heap " << heap << " at a deal, was " << heap_at_deal << "\n";
    }
};

struct Area {
    const char* name;
    std::uint32_t seed;
    int x1, y1, x2, y2;
    int least_deals;
};
class RandomPlayOfPoker : public ::testing::TestWithParam<Area> {};

TEST_P(RandomPlayOfPoker, StaysWithinBoundsWithoutHangOrLeak)
{
    const Area& area = GetParam();
    RandomPlay play{area.seed, 4000, area.x1, area.y1, area.x2, area.y2, 0};
    Bounds bounds;
    std::uint32_t ticks = 0;
    reset_records();  // a fresh machine holds none of the last run's blocks
    play_state.paused = 0;
    const RandomPlayEnd end = run_random_play(poker_program, random_play_script(play), [&bounds, &ticks] {
        bounds.check();
        ticks = pc::bios_ticks();
    });
    EXPECT_EQ(bounds.faults.str(), "");
    EXPECT_EQ(end, RandomPlayEnd::script_used_up) << "the whole script was played";
    EXPECT_GE(bounds.deals_seen, area.least_deals);
    std::cout << area.name << ": " << bounds.deals_seen << " deals, " << ticks / 1092 << " program minutes, money "
              << game.account.money << "\n";
}

// No Esc, and the pointer stays off EXIT (513..632 x 168..195): either would end the game and
// leave the random keys to the main menu. The board left of the buttons (one deal, many cards
// bought); the bet window with the buttons that open and close it; everything above EXIT.
// clang-format off
const Area areas[] = {
    {"board", 1, 0, 0, 512, 349, 1},
    {"board_again", 7, 0, 0, 512, 349, 1},
    {"bet_window", 2, 120, 0, 639, 167, 3},
    {"bet_window_again", 11, 120, 0, 639, 167, 3},
    {"above_exit", 3, 0, 0, 639, 167, 3},
    {"above_exit_again", 5, 0, 0, 639, 167, 3},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayOfPoker, ::testing::ValuesIn(areas),
                         [](const auto& info) { return std::string(info.param.name); });

// The long run (tools/random-play.sh sets its length; the test command plays a short one): seed
// after seed over the areas above and the whole screen with Esc, so that games end and new ones
// begin from the menu. The heap level at a deal is one run's own: each run starts a fresh watch.
Bounds long_run_bounds;

TEST(LongRandomPlay, PokerKeepsItsBoundsAndGivesBackWhatItHeld)
{
    auto fresh_game = [] {
        reset_records();
        play_state.paused = 0;
    };
    auto out_of_bounds = [] {
        long_run_bounds.check();
        return long_run_bounds.faults.str();
    };
    // The board, the whole screen with Esc now and then, the bet window, above EXIT.
    const std::vector<RandomPlay> areas{RandomPlay{0, 0, 0, 0, 512, 349, 0}, RandomPlay{0, 0, 0, 0, 639, 349, 1},
                                        RandomPlay{0, 0, 120, 0, 639, 167, 0}, RandomPlay{0, 0, 0, 0, 639, 167, 0}};
    LongRunGame g;
    g.program = &poker_program;
    g.fresh_game = fresh_game;
    g.out_of_bounds = out_of_bounds;
    g.areas = areas;
    g.start_run = [](std::uint32_t) { long_run_bounds = Bounds{}; };
    g.kept_between_games = [] { return board.deal_sign.saved ? SIGN_SAVE_BYTES : 0ul; };
    const LongRunTotals totals = long_random_play(g, "LongRandomPlay.*");
    EXPECT_EQ(totals.failures, 0);
    if (!std::getenv("ZANTOR_RANDOM_PLAY_SEED")) {
        EXPECT_GT(totals.levels_checked, 0) << "games ended and began again from the menu";
    }
}

}  // namespace

}  // namespace poker
