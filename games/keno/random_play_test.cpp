// Seeded random keys and clicks over zantor3's play screen: no report, no hang, the game's words in bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "host.h"
#include "keno.h"
#include "keno_game.h"
#include "random_play.h"

namespace keno {

// The largest round pays 416 % of the largest bet; a count-up may pass the limit by that much
// until the next full CASH drawing cuts it down.
static constexpr std::uint32_t MOST_MONEY = MONEY_LIMIT + 41595;

static std::string out_of_bounds()
{
    std::ostringstream why;
    const int marks =
        static_cast<int>(std::count_if(keno.marked, keno.marked + NUMBERS, [](std::uint8_t m) { return m != 0; }));
    const int picks =
        static_cast<int>(std::count_if(keno.picked, keno.picked + NUMBERS, [](std::uint8_t p) { return p != 0; }));
    if (keno.marked_count < 0 || keno.marked_count > MOST_MARKS || keno.marked_count != marks)
        why << "marked_count " << keno.marked_count << " with " << marks << " marks; ";
    if (keno.picked_count < 0 || keno.picked_count > MOST_MARKS || picks > MOST_MARKS)
        why << "picked_count " << keno.picked_count << " with " << picks << " picks; ";
    if (keno.hits < 0 || keno.hits > std::min<int>(keno.marked_count, MOST_MARKS))
        why << "hits " << keno.hits << " with " << keno.marked_count << " marked; ";
    if (keno.account.bet < 0 || keno.account.bet > 9999)
        why << "bet " << keno.account.bet << "; ";
    if (keno.account.money > MOST_MONEY)
        why << "money " << keno.account.money << "; ";
    if (keno.payoff > 41595)
        why << "payoff " << keno.payoff << "; ";
    return why.str();
}

struct Seed {
    std::uint32_t seed;
    int events;
    int x1, y1, x2, y2;  // where the pointer goes
    int escape_percent;
    int least_seconds;  // of program time the run must cover
    bool spot_round;    // the run must reach the spot round
};
class RandomPlayKeno : public ::testing::TestWithParam<Seed> {};

TEST_P(RandomPlayKeno, KeepsTheGameInBounds)
{
    const Seed& s = GetParam();
    RandomPlay play{s.seed, s.events, s.x1, s.y1, s.x2, s.y2, s.escape_percent};
    std::uint64_t last_us = 0;
    std::string first_fault;
    int spot_round_polls = 0, marking_polls = 0, rounds_seen = 0;
    std::int16_t last_hint_rounds = 0;
    reset_records();
    auto watch = [&] {
        if (keno.marking_round)
            ++marking_polls;
        else if (keno.eyes_on)
            ++spot_round_polls;
        if (keno.hint_rounds != last_hint_rounds)
            ++rounds_seen, last_hint_rounds = keno.hint_rounds;
        if (first_fault.empty())
            first_fault = out_of_bounds();
        last_us = pc::host().now_us();
    };
    run_random_play(keno_program, random_play_script(play), watch);
    EXPECT_EQ(first_fault, "");
    EXPECT_GT(marking_polls, 0);
    if (s.spot_round) {
        EXPECT_GT(spot_round_polls, 0) << "the run reached the spot round";
    }
    std::printf("seed %u: %llu s of program time, %d rounds started\n", s.seed,
                static_cast<unsigned long long>(last_us / 1000000), rounds_seen);
    EXPECT_GE(last_us / 1000000, static_cast<std::uint64_t>(s.least_seconds));
    RecordProperty("rounds", rounds_seen);
}

// Above the EXIT button, so that the run stays in one game for minutes; the board and DONE, where
// most clicks count; and the whole screen with Esc, which soon leaves the game and the program.
// clang-format off
static const Seed seeds[] = {
    {1, 4000, 0, 0, 639, 125, 0, 120, true},
    {2, 4000, 30, 5, 460, 164, 0, 120, true},
    {3, 4000, 30, 5, 460, 164, 1, 60, true},
    {4, 3000, 0, 0, 639, 349, 1, 0, false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayKeno, ::testing::ValuesIn(seeds),
                         [](const auto& info) { return "seed_" + std::to_string(info.param.seed); });

// The long run (tools/random-play.sh sets its length; the test command plays a short one): seed
// after seed above EXIT, over the board and DONE, and over the whole screen with Esc now and then,
// so that games end and new ones begin from the menu.
TEST(LongRandomPlay, KenoKeepsItsBoundsAndGivesBackWhatItHeld)
{
    const std::vector<RandomPlay> areas{RandomPlay{0, 0, 0, 0, 639, 125, 0}, RandomPlay{0, 0, 0, 0, 639, 349, 1},
                                        RandomPlay{0, 0, 30, 5, 460, 164, 0}, RandomPlay{0, 0, 30, 5, 460, 164, 1}};
    LongRunGame g;
    g.program = &keno_program;
    g.fresh_game = reset_records;
    g.out_of_bounds = out_of_bounds;
    g.areas = areas;
    g.kept_between_games = [] { return keno.done_sign.saved ? SIGN_SAVE_BYTES : 0ul; };
    const LongRunTotals totals = long_random_play(g, "LongRandomPlay.*");
    EXPECT_EQ(totals.failures, 0);
    if (!std::getenv("ZANTOR_RANDOM_PLAY_SEED")) {
        EXPECT_GT(totals.levels_checked, 0) << "games ended and began again from the menu";
    }
}

}  // namespace keno
