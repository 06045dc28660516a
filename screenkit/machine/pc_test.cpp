// Tests of the PC services: keyboard queue, mouse driver counter, speaker, ticks, clock, generator, heap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics.h"
#include "pc.h"
#include "still_host.h"

namespace {

// Checks the services through their public calls, with a StillHost whose clock and epoch the tests
// set and whose speaker and warp records they read. Each test on this fixture starts from a reset
// machine with that host set, and resets it again afterwards so that queued keys, far blocks or a
// tick handler do not reach the next test. The parameterised suites run one body over a table:
// BiosTicks builds on the fixture for its clock, while Seeds needs only the generator.
class Services : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::reset_machine();
        pc::set_host(&host);
    }
    void TearDown() override
    {
        pc::reset_machine();
        // The host is a member of the fixture and dies with it, so the machine must not keep its
        // address.
        pc::set_host(nullptr);
    }
    StillHost host;
};

TEST_F(Services, PeekLeavesTheKeyQueuedAndGetchSplitsExtendedKeys)
{
    // Both calls poll, but the still host brings no key, so an empty queue reads as 0 and false.
    EXPECT_EQ(pc::bioskey(1), 0);
    EXPECT_FALSE(pc::kbhit());
    pc::push_key(0x1E61);  // a
    pc::push_key(0x3B00);  // F1
    // Peeking twice shows that the first peek removed nothing.
    EXPECT_EQ(pc::bioskey(1), 0x1E61);
    EXPECT_EQ(pc::bioskey(1), 0x1E61);
    // 0x1E61 has the low byte 0x61, so one call uses it up; 0x3B00 has 0 there and takes two.
    EXPECT_EQ(pc::getch(), 'a');
    EXPECT_EQ(pc::getch(), 0);
    EXPECT_TRUE(pc::kbhit()) << "the scan code of the extended key is still to come";
    EXPECT_EQ(pc::getch(), 0x3B);
    EXPECT_FALSE(pc::kbhit());
}

TEST_F(Services, TheBiosBufferHoldsFifteenKeysAndDropsTheRest)
{
    // Codes 0x1000 to 0x1013 are pushed. The first fifteen stay, so the last one read is 0x1000 +
    // 14 = 0x100E: a full queue drops the newest key and does not overwrite the oldest.
    for (int i = 0; i < 20; ++i)
        pc::push_key(static_cast<std::uint16_t>(0x1000 + i));
    std::vector<int> read;
    while (pc::kbhit())
        read.push_back(pc::bioskey(0));
    ASSERT_EQ(read.size(), 15u);
    EXPECT_EQ(read.front(), 0x1000);
    EXPECT_EQ(read.back(), 0x100E);
}

TEST_F(Services, TheDriverCounterNeedsAShowForEveryHide)
{
    // The counter goes -1 on reset, 0, still 0 on the second show, then -1, -2, -1 and at last 0.
    pc::mouse_reset();
    EXPECT_FALSE(pc::mouse_cursor_shown()) << "a reset driver starts hidden";
    pc::mouse_show();
    EXPECT_TRUE(pc::mouse_cursor_shown());
    pc::mouse_show();
    pc::mouse_hide();
    EXPECT_FALSE(pc::mouse_cursor_shown()) << "shows do not count above zero";
    pc::mouse_hide();
    pc::mouse_show();
    EXPECT_FALSE(pc::mouse_cursor_shown());
    pc::mouse_show();
    EXPECT_TRUE(pc::mouse_cursor_shown());
}

TEST_F(Services, MouseMovesAreClampedAndWarpThePointer)
{
    // The warp has to carry the clamped point, so that the host's pointer and the driver's agree.
    pc::mouse_move(700, -3);
    pc::MouseReading m = pc::mouse_read();
    EXPECT_EQ(m.x, 639);
    EXPECT_EQ(m.y, 0);
    ASSERT_FALSE(host.warps.empty());
    EXPECT_EQ(host.warps.back(), std::make_pair(639, 0));
}

// A host holding back a quick click's release waits for the program to read the press: only
// readings of the driver count, each after the poll that may change what it reads.
TEST_F(Services, OnlyReadingsOfTheDriverCountAsReads)
{
    std::uint64_t before = pc::mouse_reads();
    pc::kbhit();
    pc::bioskey(1);
    pc::mouse_show();
    pc::mouse_move(10, 10);
    EXPECT_EQ(pc::mouse_reads(), before);
    struct CountingHost : StillHost {
        // Notes the count as each poll sees it. Counting before the poll would give before + 1 and
        // before + 2 instead.
        void poll() override { reads_at_poll.push_back(pc::mouse_reads()); }
        std::vector<std::uint64_t> reads_at_poll;
    } counting;
    pc::set_host(&counting);
    pc::mouse_read();
    pc::mouse_read();
    // The counting host is a local, so the fixture's host goes back before it ends.
    pc::set_host(&host);
    EXPECT_EQ(pc::mouse_reads(), before + 2);
    EXPECT_EQ(counting.reads_at_poll, (std::vector<std::uint64_t>{before, before + 1}));
}

TEST_F(Services, WithoutADriverTheMouseReadsNothing)
{
    pc::set_mouse_driver_present(false);
    // The buttons are stored even without a driver, so the 0 read below comes from the driver
    // check and not from an idle mouse.
    pc::set_mouse_buttons(3);
    EXPECT_EQ(pc::mouse_reset(), 0);
    pc::mouse_show();
    EXPECT_FALSE(pc::mouse_cursor_shown());
    EXPECT_EQ(pc::mouse_read().buttons, 0);
}

TEST_F(Services, SpeakerIgnoresFrequenciesUpTo18AndReportsOnlyChanges)
{
    pc::sound(0);
    pc::sound(18);
    EXPECT_EQ(pc::speaker_hz(), 0u);
    pc::sound(19);
    pc::sound(440);
    pc::sound(440);
    pc::nosound();
    pc::nosound();
    // Seven calls make three reports: 0 and 18 are ignored, and the second 440 and second nosound
    // change nothing.
    EXPECT_EQ(host.speaker, (std::vector<unsigned>{19, 440, 0}));
}

struct TickCase {
    std::uint64_t us;
    std::uint32_t ticks;
};

// Takes the fixture as a base so that bios_ticks has a host clock to read.
class BiosTicks : public Services, public ::testing::WithParamInterface<TickCase> {};

TEST_P(BiosTicks, FollowTheClockAt1193182Over65536Hertz)
{
    host.now = GetParam().us;
    EXPECT_EQ(pc::bios_ticks(), GetParam().ticks);
}

// A tick lasts 65536 / 1193182 s, about 54925.4 us, so the first falls between 54925 and 54926.
// The hour and day rows pass 65535 and show that the count is not cut to 16 bits.
INSTANTIATE_TEST_SUITE_P(Clock, BiosTicks,
                         ::testing::ValuesIn(std::vector<TickCase>{
                             {0, 0},
                             {54925, 0},
                             {54926, 1},
                             {1000000, 18},
                             {3600000000ull, 65543},
                             {86400000000ull, 1573042},
                         }),
                         [](const auto& info) { return "at_" + std::to_string(info.param.us) + "_us"; });

TEST_F(Services, TimeAndTimeOfDayFollowTheHostClock)
{
    host.epoch = 1700000000;  // 2023-11-14 22:13:20 UTC
    // 2.34 s after the start: two whole seconds go to the time, and the rest becomes 34
    // hundredths.
    host.now = 2'340'000;
    EXPECT_EQ(pc::time(nullptr), 1700000002);
    pc::TimeOfDay t{};
    // gettime gives local time, so the zone is fixed before the call; 22:13:22 holds only in UTC.
    setenv("TZ", "UTC", 1);
    tzset();
    pc::gettime(&t);
    EXPECT_EQ(t.hour, 22);
    EXPECT_EQ(t.minute, 13);
    EXPECT_EQ(t.second, 22);
    EXPECT_EQ(t.hundredths, 34);
}

TEST_F(Services, DelayLetsItsLengthPass)
{
    pc::delay(250);
    // delay takes milliseconds and the host microseconds: 250 x 1000.
    EXPECT_EQ(host.now, 250000u);
}

TEST_F(Services, GeneratorRepeatsTheRunTimesSequence)
{
    // state = state x 22695477 + 1, result bits 16..30; seed 1 is the start value.
    std::vector<int> first;
    for (int i = 0; i < 4; ++i)
        first.push_back(pc::rand());
    EXPECT_EQ(first, (std::vector<int>{346, 130, 10982, 1090}));
    // The reset left the state at 1, so seeding with 1 starts the same sequence over.
    pc::srand(1);
    EXPECT_EQ(pc::rand(), 346);
    pc::srand(1700000000 & 0xFFFF);
    // A second copy of the recurrence in the same 32-bit width, so both wrap alike and can be
    // compared step by step.
    std::uint32_t state = 1700000000 & 0xFFFF;
    for (int i = 0; i < 100; ++i) {
        state = state * 22695477u + 1u;
        ASSERT_EQ(pc::rand(), static_cast<int>((state >> 16) & 0x7FFF));
    }
}

struct SeedCase {
    std::int64_t seed;
    std::int64_t same_as;  // the 16-bit seed the PC's run time would have kept
};
// No fixture: srand sets the whole state that rand uses, and neither asks for a host.
class Seeds : public ::testing::TestWithParam<SeedCase> {};

TEST_P(Seeds, KeepTheLow16Bits)
{
    auto first_values = [](std::int64_t seed) {
        pc::srand(seed);
        std::vector<int> v;
        // Eight values are compared, since two different states could still share a first result.
        for (int i = 0; i < 8; ++i)
            v.push_back(pc::rand());
        return v;
    };
    // Each side seeds afresh, so the order of the two calls does not matter. 65541 keeps 5, and
    // 65536 keeps 0.
    EXPECT_EQ(first_values(GetParam().seed), first_values(GetParam().same_as)) << GetParam().seed;
}

// clang-format off
static const SeedCase seeds[] = {
    {1700000000, 1700000000 % 65536}, {65536 + 5, 5}, {65535, 65535}, {65536, 0}, {0x1234567890LL, 0x7890},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Services, Seeds, ::testing::ValuesIn(seeds),
                         [](const auto& info) { return "seed_" + std::to_string(info.param.seed); });

TEST_F(Services, FarHeapCountsAgainstItsBudget)
{
    pc::set_far_budget(1000);
    EXPECT_EQ(pc::farcoreleft(), 1000u);
    void* a = pc::farmalloc(600);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pc::farcoreleft(), 400u);
    // One byte more than is left is refused and costs nothing; the next request, for exactly 400,
    // still fits.
    EXPECT_EQ(pc::farmalloc(401), nullptr);
    void* b = pc::farmalloc(400);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pc::farcoreleft(), 0u);
    pc::farfree(a);
    pc::farfree(a);  // a second free is ignored, not a corruption
    // 600 is the size of the first block given back once, with the other 400 still held.
    EXPECT_EQ(pc::farcoreleft(), 600u);
    pc::farfree(b);
    EXPECT_EQ(pc::farcoreleft(), 1000u);
}

TEST_F(Services, TheChosenFarRequestFailsAndOnlyThatOne)
{
    pc::fail_far_request(2);
    void* first = pc::farmalloc(10);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(pc::failed_far_request_bytes(), 0u);
    EXPECT_EQ(pc::farmalloc(12), nullptr) << "the second request fails though memory is left";
    EXPECT_EQ(pc::failed_far_request_bytes(), 12u);
    void* third = pc::farmalloc(10);
    EXPECT_NE(third, nullptr);
    EXPECT_EQ(pc::far_requests(), 3u);
    // Only requests 1 and 3 are charged, 10 bytes each; the failed one still counts in
    // far_requests.
    EXPECT_EQ(pc::farcoreleft(), pc::default_far_budget - 20);
    pc::farfree(first);
    pc::farfree(third);
    pc::reset_machine();
    EXPECT_EQ(pc::far_requests(), 0u);
    EXPECT_NE(pc::farmalloc(10), nullptr);
    EXPECT_NE(pc::farmalloc(10), nullptr) << "a reset machine fails none";
}

// The block goes back when its holder is left by an exception, as a program ending in a wait is.
TEST_F(Services, AFarBlockHolderFreesOnEveryWayOut)
{
    pc::set_far_budget(1000);
    try {
        pc::FarBlock block(600);
        ASSERT_TRUE(block);
        EXPECT_EQ(pc::farcoreleft(), 400u);
        // Asks for 401 with 400 left, so this holder is null and its destructor has nothing to
        // give back.
        pc::FarBlock too_big(401);
        EXPECT_FALSE(too_big);
        // Leaving the block by the throw runs both destructors before the check after the catch.
        throw pc::ProgramExit{0};
    } catch (const pc::ProgramExit&) {
    }
    EXPECT_EQ(pc::farcoreleft(), 1000u);
}

// A tick handler is a plain function pointer and cannot carry state, so the count is global and
// the test sets it to 0 itself.
int ticks_seen = 0;
void count_tick() { ++ticks_seen; }

TEST_F(Services, TimerTicksCallTheInstalledVector)
{
    EXPECT_EQ(pc::get_tick_vector(), &pc::bios_tick_handler);
    ticks_seen = 0;
    pc::set_tick_vector(count_tick);
    pc::run_timer_tick();
    pc::run_timer_tick();
    pc::set_tick_vector(pc::bios_tick_handler);
    // Goes to the empty handler, so the count must stay at 2.
    pc::run_timer_tick();
    EXPECT_EQ(ticks_seen, 2);
}

TEST_F(Services, ConsoleTextStartsAtTheCursorAndScrollsAtTheBottom)
{
    int driver = EGA64, mode = EGA64HI;
    initgraph(&driver, &mode, "");
    pc::gotoxy(1, 1);
    pc::console_write("X\n");
    int lit_first = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 8; ++x)
            lit_first += getpixel(x, y) != 0;
    // A loose bound: it shows that a glyph was drawn in the first cell without fixing its shape.
    EXPECT_GT(lit_first, 10);
    // Row 25 counted from 1 is the last row, 24 inside, so one newline is enough to scroll.
    pc::gotoxy(1, 25);
    pc::console_write("\n");  // the last line feeds: everything moves up one row
    int lit_after = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 8; ++x)
            lit_after += getpixel(x, y) != 0;
    EXPECT_EQ(lit_after, 0);
    closegraph();
}

}  // namespace
