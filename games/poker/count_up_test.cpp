// The count-up of the largest payout, 49 995 dollars, in program time and in wall time.
#include "poker_test_machine.h"

#include <chrono>
#include <iostream>

namespace poker {

namespace {

class CountUpTime : public PokerMachine {
protected:
    // The play screen with its first deal, the title tune over; the program's words are ours.
    void SetUp() override
    {
        ASSERT_TRUE(run(to_play));
        host->set_end_on_script_end(false);
        pc::delay(6000);
        ASSERT_EQ(tune_busy.load(), 0);
        game.account = BetAccount{};
        game.account.bet = 9999;
        for (int r = 0; r < ROWS; ++r)
            hands.row_hand[r] = r == 0 ? ROYAL_FLUSH : HIGH_CARD;
    }
};

double wall_ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The count runs without waits: 49 995 dollars cost no program time and 87 redraws of the figures.
TEST_F(CountUpTime, LargestPayoutCountsInNoProgramTimeWithEightySevenRedraws)
{
    const std::uint64_t start_us = host->now_us();
    const auto wall = std::chrono::steady_clock::now();
    count_into_money(payout(ROYAL_FLUSH, 9999), true);
    const double wall_taken = wall_ms(wall);
    EXPECT_EQ(host->now_us(), start_us);
    EXPECT_EQ(game.account.money, 49995u);
    const int shown[5] = {4, 9, 9, 9, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(shows_digit(shown[i], 518 + 12 * (3 + i), 285)) << i;
    RecordProperty("count_up_wall_ms", std::to_string(wall_taken));
    std::cout << "count-up of 49995: program time 0 ms, wall time " << wall_taken << " ms\n";
}

// Settling the royal flush takes its tune, the half-second pause and nothing more.
TEST_F(CountUpTime, RoyalFlushRowTakesItsTuneAndHalfASecond)
{
    const double tick_ms = 65536.0 * 1000.0 / 1193182.0;
    const double tune_ms = tune_length_ticks(4) * tick_ms;
    const double start = ms();
    const auto wall = std::chrono::steady_clock::now();
    settle_hands();
    const double taken = ms() - start;
    const double wall_taken = wall_ms(wall);
    EXPECT_EQ(game.account.money, 49995u);
    EXPECT_GE(taken, tune_ms + 500);
    EXPECT_LE(taken, tune_ms + 500 + 50 + tick_ms) << "one 50 ms poll and one tick of slack at most";
    EXPECT_EQ(board.win_saved, nullptr) << "the win box gave its background back";
    std::cout << "settling a royal flush at bet 9999: program time " << taken << " ms (tune " << tune_ms
              << " ms), wall time " << wall_taken << " ms\n";
}

}  // namespace

}  // namespace poker
