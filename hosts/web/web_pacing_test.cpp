// When the browser host yields to the page, and how quick clicks reach the program.
#include "web_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PollCase {
    const char* what;
    bool news;
    std::uint64_t since_yield_us, since_news_us, until_tick_us;
    bool yield;
    std::uint64_t wait_us;
};

void PrintTo(const PollCase& c, std::ostream* os) { *os << c.what; }

class Polls : public ::testing::TestWithParam<PollCase> {};

TEST_P(Polls, YieldAsLongAsTheProgramCanWait)
{
    const PollCase& c = GetParam();
    web::PollChoice choice = web::choose_at_poll(c.news, c.since_yield_us, c.since_news_us, c.until_tick_us);
    EXPECT_EQ(choice.yield, c.yield);
    if (c.yield) {
        EXPECT_EQ(choice.wait_us, c.wait_us);
    }
}

constexpr std::uint64_t slice = web::busy_slice_us;
constexpr std::uint64_t drowsy = web::drowsy_after_us;

// clang-format off
const PollCase poll_cases[] = {
    {"drawing runs on within its slice", true, 0, 0, 40000, false, 0},
    {"drawing runs on until the slice ends", true, slice - 1, 0, 40000, false, 0},
    {"then the page gets one turn, no wait", true, slice, 0, 40000, true, 0},
    {"a long-drawing loop is still cut", true, 10 * slice, 0, 40000, true, 0},
    {"nothing new: a nap", false, 0, 0, 40000, true, web::nap_us},
    {"nothing new for a little while: still a nap", false, 0, drowsy - 1, 40000, true, web::nap_us},
    {"nothing new for long: until the next tick", false, 0, drowsy, 40000, true, 40000},
    {"a tick due now: one turn", false, 0, 5 * drowsy, 0, true, 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Host, Polls, ::testing::ValuesIn(poll_cases));

struct WaitCase {
    const char* what;
    std::uint64_t now, last_due, last_late, start;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.what; }

class Waits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(Waits, StartEarlierByTheLastOnesLateness)
{
    const WaitCase& c = GetParam();
    EXPECT_EQ(web::wait_start_us(c.now, c.last_due, c.last_late), c.start);
}

constexpr std::uint64_t kept = web::wait_lateness_kept_us;

// clang-format off
const WaitCase wait_cases[] = {
    {"woken late, asked again at once: from when it was due", 10700, 10000, 700, 10000},
    {"the time spent since still counts", 11700, 10000, 700, 11000},
    {"on time", 10000, 10000, 0, 10000},
    {"as long after as is kept", 10000 + kept, 10000, 700, 9300 + kept},
    {"later: a new run of waits starts now", 10001 + kept, 10000, 700, 10001 + kept},
    {"a lateness over the time since (a clock that left a stall out)", 10300, 10000, 900, 10000},
    {"a clock behind the last due time: now", 9000, 10000, 0, 9000},
    {"no wait before", 500000, 0, 0, 500000},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Host, Waits, ::testing::ValuesIn(wait_cases));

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
INSTANTIATE_TEST_SUITE_P(Host, Clicks, ::testing::ValuesIn(click_cases));

}  // namespace
