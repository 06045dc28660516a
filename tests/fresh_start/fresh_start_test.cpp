// The three games in one program: a run that follows runs of its own game and the others plays as the first.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cards21.h"
#include "cards21_game.h"
#include "graphics.h"
#include "keno.h"
#include "keno_game.h"
#include "poker.h"
#include "poker_game.h"
#include "random_play.h"

namespace kit {
namespace {

struct GameUnderTest {
    const char* name;
    const Program* program;
    void (*reset_records)();
};

const GameUnderTest games[] = {
    {"zantor1", &cards21::cards21_program, cards21::reset_records},
    {"zantor2", &poker::poker_program, poker::reset_records},
    {"zantor3", &keno::keno_program, keno::reset_records},
};

void PrintTo(const GameUnderTest& game, std::ostream* out) { *out << game.name; }

// What a run showed and played: the page's checksum every 50 ms of program time, and the speaker.
struct Trace {
    std::vector<std::uint32_t> pages;
    std::vector<std::uint64_t> speaker;  // time in us and frequency, one after the other
};

std::uint32_t page_checksum()
{
    const std::uint8_t* p = gfx::page_pixels(0);
    std::uint32_t h = 2166136261u;
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i)
        h = (h ^ p[i]) * 16777619u;
    return h;
}

Trace run_once(const GameUnderTest& game, std::uint32_t seed)
{
    Trace trace;
    std::uint64_t next_us = 0;
    game.reset_records();
    const RandomPlay play{seed, 300, 0, 0, 639, 349, 2};
    run_program_on_script(*game.program, random_play_script(play), [&] {
        auto& host = static_cast<pc::HeadlessHost&>(pc::host());
        if (host.now_us() < next_us)
            return;
        for (; host.now_us() >= next_us; next_us += 50000)
            trace.pages.push_back(gfx::is_open() ? page_checksum() : 0);
        trace.speaker.clear();
        for (const pc::SpeakerChange& c : host.speaker_changes()) {
            trace.speaker.push_back(c.time_us);
            trace.speaker.push_back(c.hz);
        }
    });
    return trace;
}

class FreshStart : public ::testing::TestWithParam<GameUnderTest> {};

TEST_P(FreshStart, ARunAfterOthersPlaysAsTheFirst)
{
    const GameUnderTest& game = GetParam();
    const Trace first = run_once(game, 7);
    ASSERT_GT(first.pages.size(), 100u);
    // Runs that leave every record somewhere else: the same game on other seeds, then the others.
    run_once(game, 8);
    for (const GameUnderTest& other : games)
        run_once(other, 9);
    run_once(game, 10);
    const Trace again = run_once(game, 7);
    ASSERT_EQ(again.pages.size(), first.pages.size());
    for (std::size_t i = 0; i < first.pages.size(); ++i)
        ASSERT_EQ(again.pages[i], first.pages[i]) << "the page differs first at " << i * 50 << " ms";
    EXPECT_EQ(again.speaker, first.speaker);
}

INSTANTIATE_TEST_SUITE_P(Games, FreshStart, ::testing::ValuesIn(games),
                         [](const ::testing::TestParamInfo<GameUnderTest>& info) { return info.param.name; });

}  // namespace
}  // namespace kit
