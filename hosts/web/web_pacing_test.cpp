// How the browser host's program clock keeps the page's time, and how quick clicks reach the program.
#include "web_pacing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "case_names.h"
#include "timer.h"

namespace {

// A page whose clock moves only when the program yields (by the wait and a lateness) or computes.
class FakePage : public web::Page {
public:
    struct Ways {
        std::uint64_t late_us = 0;     // each wake comes this late
        std::uint64_t compute_us = 0;  // the program's time between two reads of the clock
        int stall_at_yield = -1;       // this yield lasts stall_us more
        std::uint64_t stall_us = 0;
        int news_at_yield = -1;  // input comes during this yield
        bool drawing = false;
    };
    FakePage(web::ProgramClock& clock, Ways ways) : clock_(clock), ways_(ways) {}

    std::uint64_t clock_us() override { return now += ways_.compute_us; }
    void yield(std::uint64_t wait_us) override
    {
        parks.push_back(clock_.parked_us());
        if (clock_.parked_us() <= call_start_us)
            ++parks_at_call_start;
        waits.push_back(wait_us);
        // Input wakes the program half a millisecond into the wait.
        if (yields == ways_.news_at_yield) {
            news_ = true;
            now += wait_us < 500 ? wait_us : 500;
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
    web::ProgramClock& clock_;
    Ways ways_;
    bool news_ = false;
};

struct PaceCase {
    const char* what;
    FakePage::Ways ways;
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.what; }

class Pacing : public ::testing::TestWithParam<PaceCase> {};

// Two seconds of a loop that polls and sleeps, as a game's does.
void play_two_seconds(web::ProgramClock& clock, FakePage& page)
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
    web::ProgramClock clock;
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
    // Drawing, the program stays close to the page's time, so each frame is shown near its own.
    if (GetParam().ways.stall_at_yield < 0 && GetParam().ways.news_at_yield < 0) {
        EXPECT_LE(page.most_ahead_us,
                  (GetParam().ways.drawing ? web::drawing_lead_us : web::idle_lead_us) + web::poll_step_us);
    }
}

// Ticks follow one another on the page's clock as on the program's, within the page's lateness
// and without drift, so tunes keep time: a stall, or input while the program was ahead (which
// takes the page's clock along), may shift one of them.
TEST_P(Pacing, TicksKeepThePagesTime)
{
    web::ProgramClock clock;
    FakePage page(clock, GetParam().ways);
    play_two_seconds(clock, page);
    int shifted = 0;
    for (std::size_t i = 1; i < page.tick_page_us.size(); ++i) {
        std::int64_t on_page = static_cast<std::int64_t>(page.tick_page_us[i] - page.tick_page_us[i - 1]);
        std::int64_t in_program = static_cast<std::int64_t>(page.tick_program_us[i] - page.tick_program_us[i - 1]);
        if (std::llabs(on_page - in_program) > static_cast<std::int64_t>(1000 + GetParam().ways.late_us))
            ++shifted;
    }
    if (GetParam().ways.stall_at_yield < 0 && GetParam().ways.news_at_yield < 0) {
        std::uint64_t on_page = page.tick_page_us.back() - page.tick_page_us.front();
        std::uint64_t in_program = page.tick_program_us.back() - page.tick_program_us.front();
        EXPECT_LE(on_page, in_program + 1000 + GetParam().ways.late_us) << "drift";
        EXPECT_GE(on_page + 1000 + GetParam().ways.late_us, in_program) << "drift";
    }
    EXPECT_LE(shifted, GetParam().ways.stall_at_yield >= 0 || GetParam().ways.news_at_yield >= 0 ? 1 : 0);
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
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Host, Pacing, ::testing::ValuesIn(pace_cases), case_names::ByField<&PaceCase::what>());

// After a stall the ticks go on one by one from where they were, never in a burst.
TEST(Pacing, AStallIsGivenUp)
{
    web::ProgramClock clock;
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
    web::ProgramClock clock;
    FakePage ahead(clock, {0, 0, -1, 0, 0});
    for (int p = 0; p < 100 && ahead.yields == 0; ++p)
        clock.poll(ahead);
    EXPECT_EQ(ahead.yields, 1) << "the poll waited on after the input";
    EXPECT_EQ(clock.now_us(), web::idle_lead_us + web::poll_step_us);
    EXPECT_LT(ahead.now, web::poll_step_us);

    web::ProgramClock sleeper;
    FakePage asleep(sleeper, {0, 0, -1, 0, 0});
    sleeper.sleep(asleep, 30000);
    EXPECT_EQ(sleeper.now_us(), 30000u);
    EXPECT_GT(asleep.yields, 1);
    EXPECT_GE(asleep.now, 30000u);
}

// A beep that starts while the program is ahead of the page still lasts its length on the page.
TEST(Pacing, ABeepKeepsItsLength)
{
    web::ProgramClock clock;
    FakePage page(clock, {});
    for (int p = 0; p < 40; ++p)
        clock.poll(page);
    ASSERT_LT(page.now, 40000u) << "the polls did not run ahead";
    clock.catch_page_up(page);
    std::uint64_t start = page.now;
    clock.sleep(page, 80000);
    EXPECT_EQ(page.now - start, 80000u);
}

// A program behind the page still hands it a turn every slice, to paint and take input.
TEST(Pacing, CatchingUpStillPaints)
{
    web::ProgramClock clock;
    FakePage page(clock, {0, 3000, -1, 0, -1});
    for (int p = 0; p < 400; ++p)
        clock.poll(page);
    EXPECT_GE(page.yields, 400 * 3000 / 2 / static_cast<int>(web::busy_slice_us));
}

// What happens to the buttons, in order, and what the program must see after each step.
enum Step { PRESS_LEFT, RELEASE_LEFT, PRESS_RIGHT, RELEASE_RIGHT, PROGRAM_POLLS, BLUR };

struct ClickCase {
    const char* what;
    std::vector<Step> steps;
    int seen_at_polls[3];  // the buttons at the first three polls
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class Clicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Clicks, ReachTheProgram)
{
    web::ButtonLatch latch;
    std::vector<int> seen;
    for (Step step : GetParam().steps) {
        switch (step) {
        case PRESS_LEFT: latch.press(1); break;
        case RELEASE_LEFT: latch.release(1); break;
        case PRESS_RIGHT: latch.press(2); break;
        case RELEASE_RIGHT: latch.release(2); break;
        case BLUR: latch.release_all(); break;
        case PROGRAM_POLLS:
            latch.program_saw();
            seen.push_back(latch.buttons());
            break;
        }
    }
    ASSERT_EQ(seen.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(seen[i], GetParam().seen_at_polls[i]) << "poll " << i;
}

// clang-format off
const ClickCase click_cases[] = {
    {"a slow click", {PRESS_LEFT, PROGRAM_POLLS, RELEASE_LEFT, PROGRAM_POLLS, PROGRAM_POLLS}, {1, 0, 0}},
    {"a click within one wait is seen once", {PRESS_LEFT, RELEASE_LEFT, PROGRAM_POLLS, PROGRAM_POLLS, PROGRAM_POLLS}, {1, 0, 0}},
    {"a held button stays down", {PRESS_LEFT, PROGRAM_POLLS, PROGRAM_POLLS, PROGRAM_POLLS}, {1, 1, 1}},
    {"a second press cancels the held release", {PRESS_LEFT, RELEASE_LEFT, PRESS_LEFT, PROGRAM_POLLS, PROGRAM_POLLS, PROGRAM_POLLS}, {1, 1, 1}},
    {"two quick clicks of two buttons", {PRESS_LEFT, RELEASE_LEFT, PRESS_RIGHT, RELEASE_RIGHT, PROGRAM_POLLS, PROGRAM_POLLS, PROGRAM_POLLS}, {3, 0, 0}},
    {"a quick right click while left is held", {PRESS_LEFT, PROGRAM_POLLS, PRESS_RIGHT, RELEASE_RIGHT, PROGRAM_POLLS, PROGRAM_POLLS}, {1, 3, 1}},
    {"leaving the window lets go of everything", {PRESS_LEFT, RELEASE_LEFT, BLUR, PROGRAM_POLLS, PROGRAM_POLLS, PROGRAM_POLLS}, {0, 0, 0}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Host, Clicks, ::testing::ValuesIn(click_cases), case_names::ByField<&ClickCase::what>());

}  // namespace
