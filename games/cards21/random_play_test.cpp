// Seeded random keys and clicks on zantor1's play screen: no hang, no report, every word within its bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "cards21.h"
#include "cards21_game.h"
#include "random_play.h"

struct Seen {
    int max_score = 0, max_money = 0, uncovered = 0, violations = 0;
    std::string first_violation;
};

static void check(bool ok, const char* what, Seen& seen)
{
    if (ok)
        return;
    if (seen.violations++ == 0)
        seen.first_violation = what;
}

static void watch_words(Seen& seen)
{
    check(game.lives >= 0 && game.lives <= MAX_LIVES, "lives", seen);
    check(game.money >= 0 && game.money <= MAX_VALUE, "money", seen);
    check(game.score >= 0 && game.score <= MAX_VALUE, "score", seen);
    check(game.won == 0 || game.won == 1, "won", seen);
    check(anim.countdown >= 0 && anim.countdown <= COUNTDOWN_START, "countdown", seen);
    check(anim.balloon.frame >= 0 && anim.balloon.frame <= BALLOON_FRAMES, "balloon frame", seen);
    check(anim.sparkle.frame >= 0 && anim.sparkle.frame <= SPARKLE_FRAMES, "sparkle frame", seen);
    check(anim.life_frame >= 0 && anim.life_frame < LIFE_SPARKLE_FRAMES, "life sparkle frame", seen);
    check(anim.tick_phase >= 0 && anim.tick_phase < 2, "tick phase", seen);
    check(backdoor.typed_pos >= 0 && backdoor.typed_pos < 8, "typing position", seen);
    check(backdoor.wrong_keys >= 0 && backdoor.backdoor_uses >= 0, "back-door counters", seen);
    check(message_depth >= 0 && message_depth <= MESSAGE_STACK_SIZE, "message stack", seen);
    for (int row = 0; row < GRID; ++row) {
        check(board.row_sum[row] <= 50 && board.col_sum[row] <= 50, "line sums", seen);
        for (int col = 0; col < GRID; ++col) {
            check(board.cell_state[row][col] <= BALLOON_SHOWN, "cell state", seen);
            seen.uncovered += board.cell_state[row][col] == CARD_SHOWN;
        }
    }
    seen.max_score = std::max<int>(seen.max_score, game.score);
    seen.max_money = std::max<int>(seen.max_money, game.money);
}

struct RandomCase {
    std::uint32_t seed;
    int x1, y1, x2, y2;  // where the pointer goes
};

class RandomPlay21 : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomPlay21, StaysWithinBounds)
{
    const RandomCase& c = GetParam();
    RandomPlay play{c.seed, 4000};
    play.x1 = c.x1, play.y1 = c.y1, play.x2 = c.x2, play.y2 = c.y2;
    Seen seen;
    pc::set_far_budget(pc::default_far_budget);
    game = GameState{};  // as a fresh program has them
    anim = Animations{};
    backdoor_restart();
    backdoor_new_game();
    std::uint32_t ticks = 0;
    const RandomPlayEnd end = run_random_play(cards21_program, random_play_script(play), [&] {
        watch_words(seen);
        ticks = pc::bios_ticks();
    });
    std::printf("seed %u: %s after %u ticks, best score %d, best money %d\n", c.seed,
                end == RandomPlayEnd::program_exited ? "program ended" : "script used up", ticks, seen.max_score,
                seen.max_money);
    EXPECT_EQ(seen.violations, 0) << "first: " << seen.first_violation;
    EXPECT_GT(seen.uncovered, 0) << "the run reached the play screen";
}

// The whole grid without the buttons, and the buttons above EXIT with the top of the grid, so
// that most of a run stays in one game.
INSTANTIATE_TEST_SUITE_P(Cards21, RandomPlay21,
                         ::testing::Values(RandomCase{1, 0, 0, 500, 349}, RandomCase{21, 0, 0, 500, 349},
                                           RandomCase{1991, 0, 0, 639, 139}, RandomCase{4242, 0, 0, 639, 139}));
