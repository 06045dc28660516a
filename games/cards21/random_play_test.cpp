// Seeded random keys and clicks on zantor1's play screen: no hang, no report, every word within its bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cards21.h"
#include "cards21_game.h"
#include "random_play.h"

namespace cards21 {

struct Seen {
    int max_score = 0, max_money = 0, uncovered = 0, violations = 0;
    std::string first_violation;
};

// The name of the first word out of its bounds, or null.
static const char* word_out_of_bounds()
{
    struct Rule {
        bool ok;
        const char* what;
    };
    const Rule rules[] = {
        {game.lives >= 0 && game.lives <= MAX_LIVES, "lives"},
        {game.money >= 0 && game.money <= MAX_VALUE, "money"},
        {game.score >= 0 && game.score <= MAX_VALUE, "score"},
        {game.won == 0 || game.won == 1, "won"},
        {anim.countdown >= 0 && anim.countdown <= COUNTDOWN_START, "countdown"},
        {anim.balloon.frame >= 0 && anim.balloon.frame <= BALLOON_FRAMES, "balloon frame"},
        {anim.sparkle.frame >= 0 && anim.sparkle.frame <= SPARKLE_FRAMES, "sparkle frame"},
        {anim.life_frame >= 0 && anim.life_frame < LIFE_SPARKLE_FRAMES, "life sparkle frame"},
        {anim.tick_phase >= 0 && anim.tick_phase < 2, "tick phase"},
        {backdoor.typed_pos >= 0 && backdoor.typed_pos < 8, "typing position"},
        {backdoor.wrong_keys >= 0 && backdoor.backdoor_uses >= 0, "back-door counters"},
        {messages.message_depth >= 0 && messages.message_depth <= MESSAGE_STACK_SIZE, "message stack"},
    };
    for (const Rule& rule : rules)
        if (!rule.ok)
            return rule.what;
    for (int row = 0; row < GRID; ++row) {
        if (board.row_sum[row] > 50 || board.col_sum[row] > 50)
            return "line sums";
        for (int col = 0; col < GRID; ++col)
            if (board.cell_state[row][col] > BALLOON_SHOWN)
                return "cell state";
    }
    return nullptr;
}

static void watch_words(Seen& seen)
{
    if (const char* what = word_out_of_bounds())
        if (seen.violations++ == 0)
            seen.first_violation = what;
    for (int row = 0; row < GRID; ++row)
        for (int col = 0; col < GRID; ++col)
            seen.uncovered += board.cell_state[row][col] == CARD_SHOWN;
    seen.max_score = std::max<int>(seen.max_score, game.score);
    seen.max_money = std::max<int>(seen.max_money, game.money);
}

static void fresh_game()
{
    reset_records();  // as a fresh program has them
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
    fresh_game();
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
                                           RandomCase{1991, 0, 0, 639, 139}, RandomCase{4242, 0, 0, 639, 139}),
                         [](const auto& info) { return "seed_" + std::to_string(info.param.seed); });

// The long run (tools/random-play.sh sets its length; the test command plays a short one): seed
// after seed over the grid, the buttons above EXIT and the whole screen, with Esc now and then so
// that games end and new ones begin from the menu.
TEST(LongRandomPlay, Cards21KeepsItsBoundsAndGivesBackWhatItHeld)
{
    LongRunGame g;
    g.program = &cards21_program;
    g.fresh_game = fresh_game;
    g.out_of_bounds = [] {
        const char* what = word_out_of_bounds();
        return std::string(what ? what : "");
    };
    g.areas = {RandomPlay{0, 0, 0, 0, 500, 349}, RandomPlay{0, 0, 0, 0, 639, 139}, RandomPlay{0, 0, 0, 0, 639, 349}};
    const LongRunTotals totals = long_random_play(g, "LongRandomPlay.*");
    EXPECT_EQ(totals.failures, 0);
    if (!std::getenv("ZANTOR_RANDOM_PLAY_SEED")) {
        EXPECT_GT(totals.levels_checked, 0) << "games ended and began again from the menu";
    }
}

}  // namespace cards21
