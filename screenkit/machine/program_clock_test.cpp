// How the program's clock keeps a host's wall time however the host behaves, and gains nothing by input.
#include "program_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "timer.h"

namespace {

// A wall clock that moves only when the program waits (by the wait and a lateness) or computes.
class FakePage : public pc::Pacer {
public:
    struct Ways {
        std::uint64_t late_us = 0;     // each wake comes this late
        std::uint64_t compute_us = 0;  // the program's time between two reads of the clock
        int stall_at_yield = -1;       // this yield lasts stall_us more
        std::uint64_t stall_us = 0;
        int news_at_yield = -1;  // input comes during this yield
        bool drawing = false;
        std::uint64_t news_every_us = 0;  // input comes this often on the wall clock (a moving pointer)
    };
    FakePage(pc::ProgramClock& clock, Ways ways) : clock_(clock), ways_(ways) {}

    std::uint64_t wall_us() override { return now += ways_.compute_us; }
    void wait(std::uint64_t wait_us) override
    {
        parks.push_back(clock_.parked_us());
        if (clock_.parked_us() <= call_start_us)
            ++parks_at_call_start;
        waits.push_back(wait_us);
        // Input wakes the program half a millisecond into the wait.
        if (yields == ways_.news_at_yield) {
            news_ = true;
            now += wait_us < 500 ? wait_us : 500;
        } else if (ways_.news_every_us && next_news_ <= now + wait_us) {
            now = std::max(now, next_news_);
            next_news_ += ways_.news_every_us;
            news_ = true;
        } else {
            now += wait_us + (wait_us ? ways_.late_us : 0);
        }
        if (yields == ways_.stall_at_yield)
            now += ways_.stall_us;
        ++yields;
    }
    bool take_news() override
    {
        bool news = news_;
        news_ = false;
        return news;
    }
    bool drawing() override { return ways_.drawing; }
    void tick() override
    {
        tick_program_us.push_back(clock_.now_us());
        tick_page_us.push_back(now);
    }

    std::uint64_t now = 0;
    std::uint64_t call_start_us = 0;  // the program's clock when the call now waiting began
    int parks_at_call_start = 0;
    std::uint64_t most_ahead_us = 0;  // of the program's clock over the page's after a poll
    int yields = 0;
    std::vector<std::uint64_t> parks, waits, tick_program_us, tick_page_us;

private:
    pc::ProgramClock& clock_;
    Ways ways_;
    bool news_ = false;
    std::uint64_t next_news_ = 0;
};

struct PaceCase {
    const char* what;
    FakePage::Ways ways;
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.what; }

class Pacing : public ::testing::TestWithParam<PaceCase> {};

// Two seconds of a loop that polls and sleeps, as a game's does.
void play_two_seconds(pc::ProgramClock& clock, FakePage& page)
{
    clock.start_ticks();
    for (int i = 0; i < 20; ++i) {
        for (int p = 0; p < 50; ++p) {
            page.call_start_us = clock.now_us();
            clock.poll(page);
            if (clock.now_us() > page.now + page.most_ahead_us)
                page.most_ahead_us = clock.now_us() - page.now;
        }
        page.call_start_us = clock.now_us();
        clock.sleep(page, 50000);
    }
}

// However the page keeps time, the program's clock and its ticks go as on the headless host.
TEST_P(Pacing, ProgramTimeAsOnTheHeadlessHost)
{
    pc::ProgramClock clock;
    FakePage page(clock, GetParam().ways);
    play_two_seconds(clock, page);
    EXPECT_EQ(clock.now_us(), 2000000u);
    ASSERT_EQ(page.tick_program_us.size(), timer::ticks_at_us(2000000));
    for (std::size_t i = 0; i < page.tick_program_us.size(); ++i)
        EXPECT_EQ(page.tick_program_us[i], timer::tick_start_us(i + 1)) << "tick " << i + 1;
    // Every stop can be named in a script, and none is at the start of the call that waits for it.
    for (std::uint64_t parked : page.parks)
        EXPECT_EQ(parked % 1000, 0u);
    EXPECT_EQ(page.parks_at_call_start, 0);
    // Drawing, the program stays close to the page's time, so each frame is shown near its own;
    // input never takes it further ahead than the bound.
    const FakePage::Ways& w = GetParam().ways;
    if (w.stall_at_yield < 0) {
        bool input = w.news_at_yield >= 0 || w.news_every_us;
        std::uint64_t lead = input ? pc::pace::most_lead_us
            : w.drawing            ? pc::pace::drawing_lead_us
                                   : pc::pace::idle_lead_us;
        EXPECT_LE(page.most_ahead_us, lead + pc::pace::poll_step_us);
    }
}

// Ticks follow one another on the page's clock as on the program's, within the page's lateness
// and without drift, so tunes keep time: a stall may shift one of them, and input that comes
// while the program waits at a tick lets that tick run early, never more than the bound.
TEST_P(Pacing, TicksKeepThePagesTime)
{
    pc::ProgramClock clock;
    FakePage page(clock, GetParam().ways);
    play_two_seconds(clock, page);
    int shifted = 0;
    for (std::size_t i = 1; i < page.tick_page_us.size(); ++i) {
        std::int64_t on_page = static_cast<std::int64_t>(page.tick_page_us[i] - page.tick_page_us[i - 1]);
        std::int64_t in_program = static_cast<std::int64_t>(page.tick_program_us[i] - page.tick_program_us[i - 1]);
        if (std::llabs(on_page - in_program) > static_cast<std::int64_t>(1000 + GetParam().ways.late_us))
            ++shifted;
    }
    const FakePage::Ways& w = GetParam().ways;
    std::uint64_t early = w.news_at_yield >= 0 || w.news_every_us ? pc::pace::most_lead_us : 0;
    if (w.stall_at_yield < 0) {
        std::uint64_t on_page = page.tick_page_us.back() - page.tick_page_us.front();
        std::uint64_t in_program = page.tick_program_us.back() - page.tick_program_us.front();
        EXPECT_LE(on_page, in_program + 1000 + w.late_us + early) << "drift";
        EXPECT_GE(on_page + 1000 + w.late_us + early, in_program) << "drift";
    }
    if (!w.news_every_us) {
        EXPECT_LE(shifted, w.stall_at_yield >= 0 ? 1 : w.news_at_yield >= 0 ? 2 : 0);
    }
}

// clang-format off
const PaceCase pace_cases[] = {
    {"a punctual page", {}},
    {"each wake 3 ms late", {3000, 0, -1, 0, -1}},
    {"each wake 20 ms late", {20000, 0, -1, 0, -1}},
    {"a busy program: 200 us between two looks at the clock", {0, 200, -1, 0, -1}},
    {"a stall of a second", {0, 0, 30, 1000000, -1}},
    {"input during a wait", {0, 0, -1, 0, 40}},
    {"a loop that draws", {0, 0, -1, 0, -1, true}},
    {"a loop that draws, each wake 3 ms late", {3000, 0, -1, 0, -1, true}},
    {"a pointer moving 60 times a second", {0, 0, -1, 0, -1, false, 16667}},
    {"a pointer moving 60 times a second over a loop that draws", {0, 0, -1, 0, -1, true, 16667}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Host, Pacing, ::testing::ValuesIn(pace_cases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// However often input comes (a pointer moving, a mouse that reports 4000 times a second), the
// program's clock keeps the page's: a countdown of 9.3 s lasts 9.3 s on the page.
TEST(Pacing, AMovingPointerGainsNothing)
{
    for (std::uint64_t every_us : {0u, 111111u, 32258u, 16667u, 1000u, 250u}) {
        pc::ProgramClock clock;
        FakePage page(clock, {0, 0, -1, 0, -1, false, every_us});
        clock.start_ticks();
        while (clock.now_us() < 9300000)
            clock.poll(page);
        EXPECT_GE(page.now + pc::pace::most_lead_us, 9300000u) << "input every " << every_us << " us";
        EXPECT_LE(page.now, 9300000u + pc::pace::poll_step_us) << "input every " << every_us << " us";
    }
}

// After a stall the ticks go on one by one from where they were, never in a burst.
TEST(Pacing, AStallIsGivenUp)
{
    pc::ProgramClock clock;
    FakePage page(clock, {0, 0, 30, 1000000, -1});
    play_two_seconds(clock, page);
    ASSERT_GT(page.tick_page_us.size(), 2u);
    for (std::size_t i = 1; i < page.tick_page_us.size(); ++i)
        EXPECT_GE(page.tick_page_us[i] - page.tick_page_us[i - 1], 40000u) << "tick " << i + 1;
    EXPECT_GE(page.now, 2900000u);
}

// Input ends a poll's wait, so the program answers it at once; a sleep goes on to its end.
TEST(Pacing, InputEndsAPollsWaitOnly)
{
    pc::ProgramClock clock;
    FakePage ahead(clock, {0, 0, -1, 0, 0});
    for (int p = 0; p < 100 && ahead.yields == 0; ++p)
        clock.poll(ahead);
    EXPECT_EQ(ahead.yields, 1) << "the poll waited on after the input";
    EXPECT_EQ(clock.now_us(), pc::pace::idle_lead_us + pc::pace::poll_step_us);
    EXPECT_LT(ahead.now, pc::pace::poll_step_us);

    pc::ProgramClock sleeper;
    FakePage asleep(sleeper, {0, 0, -1, 0, 0});
    sleeper.sleep(asleep, 30000);
    EXPECT_EQ(sleeper.now_us(), 30000u);
    EXPECT_GT(asleep.yields, 1);
    EXPECT_GE(asleep.now, 30000u);
}

// A beep that starts while the program is ahead of the page is placed ahead on the page's clock
// too, and lasts its length there; after a stall sounds are placed where the page is now.
TEST(Pacing, ABeepKeepsItsLengthAndItsPlace)
{
    pc::ProgramClock clock;
    FakePage page(clock, {0, 0, 2, 700000, -1});
    for (int p = 0; p < 40; ++p)
        clock.poll(page);
    ASSERT_LT(page.now, 40000u) << "the polls did not run ahead";
    std::uint64_t start = clock.wall_at(clock.now_us());
    EXPECT_EQ(start, 40000u) << "the beep belongs where the program is";
    clock.sleep(page, 80000);
    EXPECT_EQ(clock.wall_at(clock.now_us()) - start, 80000u);
    clock.sleep(page, 1000);  // the stall
    clock.poll(page);
    EXPECT_GE(clock.wall_at(clock.now_us()) + pc::pace::most_behind_us, page.now)
        << "a sound after a stall is not late";
    EXPECT_LE(clock.wall_at(clock.now_us()), page.now + pc::pace::most_lead_us);
}

// A program that polls without a tick handler (zantor1's menu) wakes about once an idle lead, and
// drawing about once a drawing lead, not at every poll.
TEST(Pacing, PollingWithoutTicksWakesOnceALead)
{
    for (bool drawing : {false, true}) {
        pc::ProgramClock clock;
        FakePage page(clock, {0, 0, -1, 0, -1, drawing});
        while (clock.now_us() < 2000000)
            clock.poll(page);
        std::uint64_t lead = drawing ? pc::pace::drawing_lead_us : pc::pace::idle_lead_us;
        EXPECT_LE(page.yields, static_cast<int>(2000000 / lead + 2)) << (drawing ? "drawing" : "idle");
        EXPECT_GE(page.now + lead, 2000000u);
    }
}

// A program behind the page still hands it a turn every slice, to paint and take input.
TEST(Pacing, CatchingUpStillPaints)
{
    pc::ProgramClock clock;
    FakePage page(clock, {0, 3000, -1, 0, -1});
    for (int p = 0; p < 400; ++p)
        clock.poll(page);
    EXPECT_GE(page.yields, 400 * 3000 / 2 / static_cast<int>(pc::pace::busy_slice_us));
}

// A kept game brought back: the clock jumps to its time, ahead of the wall or behind it, and goes
// on from there at the wall's pace, its ticks from the first boundary after the jump.
struct JumpCase {
    const char* what;
    std::uint64_t from_us, to_us;
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.what; }

class GoingOn : public ::testing::TestWithParam<JumpCase> {};

TEST_P(GoingOn, FromAnotherTimeAtTheWallsPace)
{
    pc::ProgramClock clock;
    FakePage page(clock, {0, 0, -1, 0, -1});
    clock.start_ticks();
    while (clock.now_us() < GetParam().from_us)
        clock.poll(page);
    const std::uint64_t wall = page.now;
    clock.go_on_from(GetParam().to_us, wall);
    EXPECT_EQ(clock.wall_at(GetParam().to_us), wall);
    page.tick_program_us.clear();
    while (clock.now_us() < GetParam().to_us + 1000000)
        clock.poll(page);
    ASSERT_FALSE(page.tick_program_us.empty());
    const std::uint64_t first = timer::tick_start_us(timer::ticks_at_us(GetParam().to_us) + 1);
    EXPECT_EQ(page.tick_program_us.front(), first);
    EXPECT_GE(page.now + pc::pace::most_lead_us, wall + 1000000) << "the program ran ahead of the wall";
    EXPECT_LE(page.now, wall + 1000000 + pc::pace::poll_step_us) << "the program waited for its own time";
}

INSTANTIATE_TEST_SUITE_P(Jumps, GoingOn,
                         ::testing::Values(JumpCase{"ahead_ten_minutes", 2000000, 600000000},
                                           JumpCase{"back_to_the_start", 2000000, 100000},
                                           JumpCase{"onto_a_tick", 1000000, 54925}),
                         [](const ::testing::TestParamInfo<JumpCase>& info) { return info.param.what; });

}  // namespace
