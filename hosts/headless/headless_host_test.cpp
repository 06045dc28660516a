// Tests of the headless host: its virtual clock, timer ticks, script timing and end, shots and speaker log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics.h"
#include "headless_host.h"
#include "pc.h"
#include "png_file.h"

namespace {

// What the tick handler saw: how many ticks ran, how many fell off their exact boundary.
struct TickWatch {
    pc::HeadlessHost* host = nullptr;
    std::uint64_t ticks = 0;
    // Ticks whose clock reading was not within the microsecond after the exact boundary.
    std::uint64_t off_boundary = 0;
    // Ticks at which the BIOS count differed from the handler's own.
    std::uint64_t count_mismatch = 0;
    std::vector<int> keys_waiting;  // queue length at each tick
};
// The tick vector takes a plain function without arguments, so the handler leaves its findings in
// this global. SetUp clears it, or one test's counts would run into the next.
TickWatch watch;

void watching_handler()
{
    // Counted first, so that the first tick is compared with boundary 1 and not with boundary 0.
    ++watch.ticks;
    // The timer runs at 1193182 Hz and ticks every 65536 counts. Tick 1 is due at about 54925.4
    // us, tick 2 at about 109850.8 us.
    long double exact_us = static_cast<long double>(watch.ticks) * 65536.0L * 1e6L / 1193182.0L;
    long double late = static_cast<long double>(watch.host->now_us()) - exact_us;
    // The clock holds whole microseconds, so a boundary is met at the next whole one: tick 1 at
    // 54926 is about 0.6 late and passes, while 54925 would be early and 54927 a full step too
    // late.
    if (late < 0 || late >= 1)
        ++watch.off_boundary;
    if (pc::bios_ticks() != watch.ticks)
        ++watch.count_mismatch;
    // Notes 1 or 0 for whether a key waits, and leaves the key in the queue. It comes last because
    // the key query polls the host, and the clock must be read before that.
    watch.keys_waiting.push_back(pc::bioskey(1) ? 1 : 0);
}

class Headless : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::reset_machine();
        pc::set_host(&host);
        watch = TickWatch{};
        watch.host = &host;
    }
    // The tick source is stopped while the host is still installed, and the host is taken out
    // before the fixture destroys it, so the machine is not left pointing at a dead object.
    void TearDown() override
    {
        pc::stop_tick_source();
        pc::set_host(nullptr);
        pc::reset_machine();
    }
    void start_watching()
    {
        // The vector is set before the source starts, so the first tick already reaches the
        // watching handler.
        pc::set_tick_vector(watching_handler);
        ASSERT_TRUE(pc::start_tick_source());
    }

    pc::HeadlessHost host;
};

TEST_F(Headless, PollAndSleepMoveTheClockByTheirSteps)
{
    EXPECT_EQ(host.now_us(), 0u);
    // Keeps the script in use for 100 s; with no script the first poll would throw ScriptEnded.
    host.load_script("wait 100000");
    host.poll();
    EXPECT_EQ(host.now_us(), pc::HeadlessHost::poll_step_us);
    host.sleep_us(2500);
    EXPECT_EQ(host.now_us(), 3500u);
    // 3500 us plus 20 ms makes 23500; the kbhit after it adds one poll step of 1000.
    pc::delay(20);
    EXPECT_EQ(host.now_us(), 23500u);
    pc::kbhit();
    EXPECT_EQ(host.now_us(), 24500u);
    EXPECT_EQ(pc::bios_ticks(), 0u);  // reading the count lets no time pass
    EXPECT_EQ(host.now_us(), 24500u);
}

// Ways of letting an amount of program time pass: in polls, or in sleeps of one length.
struct PassCase {
    const char* name;
    // The longest single sleep; the last one of a run may be shorter.
    std::uint64_t sleep_us;  // 0: polls
    std::uint64_t total_s;
};

void PrintTo(const PassCase& c, std::ostream* out) { *out << c.name; }

class TickCount : public Headless, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TickCount, TicksRunOnTheirBoundariesWithoutDrift)
{
    // No script is loaded, so the first wait would otherwise end the run.
    host.set_end_on_script_end(false);
    start_watching();
    const PassCase& c = GetParam();
    const std::uint64_t total_us = c.total_s * 1000000;
    while (host.now_us() < total_us) {
        // The last sleep is cut to what remains, so that sleeping runs stop exactly at total_us
        // and the expected count holds for the clock's real end.
        if (c.sleep_us == 0)
            host.poll();
        else
            host.sleep_us(std::min(c.sleep_us, total_us - host.now_us()));
    }
    // 1193182 / 65536 ticks a second, counted exactly over the whole run.
    std::uint64_t expected =
        static_cast<std::uint64_t>(std::floor(static_cast<long double>(total_us) * 1193182.0L / 65536.0L / 1e6L));
    // Ten minutes give 10923.9 periods, so 10923 ticks; a day gives 1573042. An error of a
    // microsecond in each tick would add up to more than a second and a half over the day.
    EXPECT_EQ(watch.ticks, expected);
    EXPECT_EQ(watch.off_boundary, 0u);
    EXPECT_EQ(watch.count_mismatch, 0u);
}

// A period is about 54925.4 us: the first sleep of 54925 ends just short of tick 1, the first of
// 54926 ends on it. The single sleep of a day has to run more than a million and a half ticks
// inside one wait.
INSTANTIATE_TEST_SUITE_P(Table, TickCount,
                         // clang-format off
    ::testing::ValuesIn(std::vector<PassCase>{
        {"polls_10_minutes", 0, 600},
        {"sleeps_of_1_us_for_5_s", 1, 5},
        {"sleeps_of_54925_us_just_under_a_tick", 54925, 3600},
        {"sleeps_of_54926_us_just_over_a_tick", 54926, 3600},
        {"sleeps_of_1_s_for_a_day", 1000000, 86400},
        {"one_sleep_of_a_day", 86400000000ull, 86400},
    }),
                         // clang-format on
                         [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

TEST_F(Headless, NoTicksRunBeforeStartOrAfterStop)
{
    host.set_end_on_script_end(false);
    pc::set_tick_vector(watching_handler);
    host.sleep_us(1000000);
    EXPECT_EQ(watch.ticks, 0u);
    // One second holds 18.2 periods, of which 18 are complete.
    EXPECT_EQ(pc::bios_ticks(), 18u);  // the count itself follows the clock all along

    ASSERT_TRUE(pc::start_tick_source());
    // Without this the next tick, number 19, would be checked against boundary 1 and counted as
    // off.
    watch.ticks = pc::bios_ticks();  // the handler numbers ticks from the program's start
    host.sleep_us(1000000);
    // Two seconds hold 36.4 periods, so the handler has run for ticks 19 to 36.
    EXPECT_EQ(watch.ticks, 36u);
    EXPECT_EQ(watch.off_boundary, 0u);

    pc::stop_tick_source();
    host.sleep_us(1000000);
    // A third second has passed, but with the source stopped the handler is no longer called.
    EXPECT_EQ(watch.ticks, 36u);
}

TEST_F(Headless, ScriptKeysArriveAtTheirTime)
{
    // The key falls at 60 ms, both typed characters at 100 ms. The last wait holds the script open
    // to 105 ms, leaving polls in which to read the second one.
    host.load_script("wait 60\nkey a\nwait 40\ntype Z!\nwait 5\n");
    std::vector<std::pair<std::uint64_t, int>> seen;
    while (seen.size() < 3) {
        // The braces evaluate from left to right, so the time is noted before bioskey takes the
        // key.
        if (pc::kbhit())
            seen.push_back({host.now_us(), pc::bioskey(0)});
    }
    ASSERT_EQ(seen.size(), 3u);
    // A BIOS key word has the scan code in the high byte and the character in the low one: 0x1E is
    // the A key, 0x61 is 'a'.
    EXPECT_EQ(seen[0], (std::pair<std::uint64_t, int>{60000, 0x1E61}));
    EXPECT_EQ(seen[1], (std::pair<std::uint64_t, int>{100000, 0x2C5A}));
    EXPECT_EQ(seen[2].second, 0x0221);  // typed in the same instant, read by the next call
}

TEST_F(Headless, ScriptCommandsFallBetweenTicksInOneLongSleep)
{
    // Tick 1 at 54.9 ms, the key at 60 ms, tick 2 at 109.9 ms: one sleep over all of them.
    host.load_script("wait 60\nkey a\nwait 1000\n");
    start_watching();
    host.sleep_us(200000);
    // Stops the test here if too few ticks ran, since the next lines index the first two. In 200
    // ms there should be three.
    ASSERT_GE(watch.keys_waiting.size(), 2u);
    EXPECT_EQ(watch.keys_waiting[0], 0);
    EXPECT_EQ(watch.keys_waiting[1], 1);
}

TEST_F(Headless, MouseCommandsKeepTheOtherButton)
{
    // The right button goes down at 0, the click presses left at 10 ms and lets go at 110 ms, and
    // the right button comes up at 120 ms. The last wait runs to 130 ms, so the script is still in
    // use at the final check.
    host.load_script("move 100 200\npress right\nwait 10\nclick 5 6\nwait 10\nrelease right\nwait 10\n");
    pc::mouse_reset();
    host.sleep_us(1);
    EXPECT_EQ(pc::mouse_read().x, 100);
    EXPECT_EQ(pc::mouse_read().buttons, 2);
    host.sleep_us(10000);  // the click has pressed left
    pc::MouseReading during = pc::mouse_read();
    EXPECT_EQ(during.x, 5);
    EXPECT_EQ(during.y, 6);
    // Left is bit 1 and right is bit 2, so both held read as 3.
    EXPECT_EQ(during.buttons, 3);
    host.sleep_us(100000);  // 100 ms later it lets go
    EXPECT_EQ(pc::mouse_read().buttons, 2);
    host.sleep_us(10000);
    EXPECT_EQ(pc::mouse_read().buttons, 0);
}

TEST_F(Headless, UsedUpScriptEndsTheNextWait)
{
    host.load_script("key a\nwait 10\n");
    int polls = 0;
    try {
        // The limit keeps a script that fails to end from hanging the test.
        for (; polls < 1000; ++polls)
            host.poll();
    } catch (const pc::ScriptEnded&) {
    }
    EXPECT_EQ(polls, 10);  // from 0 to 10 ms; the poll after that throws
    // The throwing poll checks for the end before it moves the clock, so no eleventh step is
    // added.
    EXPECT_EQ(host.now_us(), 10000u);
    EXPECT_TRUE(host.script_used_up());
    EXPECT_THROW(host.sleep_us(5), pc::ScriptEnded);
    EXPECT_THROW(pc::bioskey(1), pc::ScriptEnded);  // the program's own polls end it too
}

TEST_F(Headless, EmptyScriptIsUsedUpAtOnceUnlessEndingIsOff)
{
    // With no commands the script's end is at 0, which the clock has already reached.
    EXPECT_TRUE(host.script_used_up());
    EXPECT_THROW(host.poll(), pc::ScriptEnded);
    host.set_end_on_script_end(false);
    host.poll();
    host.sleep_us(5000);
    EXPECT_EQ(host.now_us(), 6000u);
}

TEST_F(Headless, LaterScriptIsCountedFromNow)
{
    host.set_end_on_script_end(false);
    host.sleep_us(5000000);
    host.load_script("wait 3\nkey x\n");
    // The key is due at 5003000. This sleep ends at 5001999, the first kbhit polls to 5002999 and
    // the second to 5003999, past the key.
    host.sleep_us(1999);
    EXPECT_FALSE(pc::kbhit());  // its poll ends 1 us before the key
    EXPECT_TRUE(pc::kbhit());
    EXPECT_EQ(pc::bioskey(0), 0x2D78);
}

TEST_F(Headless, WithoutDisplayTheScreenCannotOpen)
{
    pc::HeadlessHost::Options options;
    options.display_available = false;
    pc::HeadlessHost bare(options);
    std::string reason;
    EXPECT_FALSE(bare.open_screen(reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(host.open_screen(reason));
    EXPECT_EQ(host.driver_name(), "HEADLESS");
}

// Binary mode keeps PNG and raw picture bytes unchanged. A file that cannot be opened gives an
// empty string.
std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(HeadlessSpeaker, LogsEveryRealChangeInProgramTime)
{
    std::string path = ::testing::TempDir() + "speaker_log_test.txt";
    {
        // The inner block destroys the host before the file is read back, so the log has been
        // written out by then.
        pc::HeadlessHost::Options options;
        options.speaker_log_path = path;
        pc::HeadlessHost host(options);
        host.set_end_on_script_end(false);
        pc::reset_machine();
        pc::set_host(&host);
        pc::sound(698);
        host.sleep_us(54925);
        pc::sound(440);
        pc::sound(440);  // no change
        // 54925 plus 1179642 is 1234567 us, which the log shows as 1234.6 ms.
        host.sleep_us(1179642);
        pc::nosound();
        pc::nosound();  // silent already
        // The speaker is already silent, so a tone that counts as silence is no change either.
        pc::sound(18);  // too low to sound
        host.sleep_us(100);
        pc::sound(1000);
        pc::set_host(nullptr);
        ASSERT_TRUE(host.speaker_log_ok());
        EXPECT_EQ(host.speaker_changes().size(), 4u);
    }
    EXPECT_EQ(read_all(path), "0.0 698\n54.9 440\n1234.6 0\n1234.7 1000\n");
    std::remove(path.c_str());
}

// A long run's speaker changes go to its log; memory keeps no more than a few thousand of them,
// while without a log every one is kept for the caller.
TEST(HeadlessSpeaker, WithALogMemoryStaysBoundedHoweverLongTheRun)
{
    std::string path = ::testing::TempDir() + "speaker_log_long.txt";
    for (bool logged : {true, false}) {
        pc::HeadlessHost::Options options;
        if (logged)
            options.speaker_log_path = path;
        pc::HeadlessHost host(options);
        host.set_end_on_script_end(false);
        pc::reset_machine();
        pc::set_host(&host);
        constexpr int changes = 100000;
        for (int i = 0; i < changes; ++i) {
            // Each tone differs from the one before, so every call counts as a change. The last i
            // is 99999, which is odd, so the run ends on 440.
            pc::sound(i % 2 ? 440 : 880);
            host.sleep_us(1000);
        }
        pc::set_host(nullptr);
        ASSERT_TRUE(host.flush_speaker_log());
        if (logged) {
            // The host trims on reaching 8192 entries, so the list can never be longer than that
            // between calls.
            EXPECT_LE(host.speaker_changes().size(), 8192u);
            EXPECT_EQ(host.speaker_changes().back().hz, 440u) << "the latest are the ones kept";
            std::string log = read_all(path);
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), changes) << "the log lost changes";
        } else {
            EXPECT_EQ(host.speaker_changes().size(), static_cast<std::size_t>(changes));
        }
    }
    std::remove(path.c_str());
}

TEST(HeadlessSpeaker, UnwritableLogIsReported)
{
    pc::HeadlessHost::Options options;
    options.speaker_log_path = "/nonexistent-folder/log.txt";
    pc::HeadlessHost host(options);
    // The constructor does not throw for a bad path; the failure shows only through this call and
    // later waits.
    EXPECT_FALSE(host.speaker_log_ok());
}

// Reads a PNG back through ImageMagick, which knows nothing of how it was written.
bool decode_with_imagemagick(const std::string& path, std::string& rgb, std::string& size)
{
    std::string ppm = path + ".rgb";
    // The first tool writes bare 8-bit RGB bytes to a file and the second prints the size. Joined
    // by &&, they give exit status 0 only when both succeed.
    std::string command =
        "convert '" + path + "' -depth 8 rgb:'" + ppm + "' 2>/dev/null && identify -format '%wx%h' '" + path + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    char buffer[64] = {};
    size = std::fgets(buffer, sizeof buffer, pipe) ? buffer : "";
    // pclose waits for the commands to finish, so the RGB file is complete before it is read.
    bool ok = pclose(pipe) == 0;
    rgb = read_all(ppm);
    std::remove(ppm.c_str());
    return ok;
}

bool have_imagemagick() { return std::system("command -v convert >/dev/null && command -v identify >/dev/null") == 0; }

std::uint32_t rgb_at(const std::string& rgb, std::size_t i)
{
    // Each byte is made unsigned before the shift; where char is signed, a byte such as 0xAA would
    // extend its sign over the higher colours.
    return static_cast<std::uint8_t>(rgb[3 * i]) << 16 | static_cast<std::uint8_t>(rgb[3 * i + 1]) << 8 |
        static_cast<std::uint8_t>(rgb[3 * i + 2]);
}

TEST(HeadlessShot, PngHoldsThePageInTheEgaPalette)
{
    if (!have_imagemagick())
        GTEST_SKIP() << "ImageMagick is not installed";
    std::vector<std::uint8_t> page(SCREEN_WIDTH * SCREEN_HEIGHT);
    // Blocks 40 wide and 7 high: 640 / 40 gives 16 columns, so each row holds all 16 colours, and
    // the shift from band to band would show rows that changed places.
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            page[y * SCREEN_WIDTH + x] = static_cast<std::uint8_t>((x / 40 + y / 7) % 16);
    std::string path = ::testing::TempDir() + "headless_shot_test.png";
    ASSERT_TRUE(pc::write_page_png(path, page.data()));

    std::string rgb;
    std::string size;
    ASSERT_TRUE(decode_with_imagemagick(path, rgb, size));
    EXPECT_EQ(size, "640x350");
    ASSERT_EQ(rgb.size(), page.size() * 3);
    // Mismatches are counted and checked once, so a broken picture gives one failure instead of up
    // to 224000.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < page.size(); ++i)
        wrong += rgb_at(rgb, i) != gfx::ega_palette[page[i]];
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(gfx::ega_palette[6], 0xAA5500u);  // brown, not dark yellow
    std::remove(path.c_str());
}

TEST(HeadlessShot, ScriptShotWritesTheVisualPageAtItsTime)
{
    if (!have_imagemagick())
        GTEST_SKIP() << "ImageMagick is not installed";
    std::string path = ::testing::TempDir() + "headless_script_shot.png";
    // A file left by an earlier run would make the early check below fail.
    std::remove(path.c_str());
    pc::reset_machine();
    pc::HeadlessHost host;
    pc::set_host(&host);
    int driver = EGA64, mode = EGA64HI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    // Page 1 is filled yellow and shown while page 0 becomes the drawing page, so a shot of the
    // wrong page can be told apart.
    setactivepage(1);
    setfillstyle(SOLID_FILL, 14);
    bar(0, 0, 639, 349);
    setvisualpage(1);
    setactivepage(0);
    putpixel(3, 0, 12);  // on the page not shown
    host.load_script("wait 5\nshot " + path + "\nwait 1\n");
    // One microsecond before the shot, which is due at 5000.
    host.sleep_us(4999);
    std::ifstream early(path);
    EXPECT_FALSE(early.good());
    host.sleep_us(1);
    closegraph();
    pc::set_host(nullptr);

    std::string rgb;
    std::string size;
    ASSERT_TRUE(decode_with_imagemagick(path, rgb, size));
    EXPECT_EQ(size, "640x350");
    ASSERT_EQ(rgb.size(), 640u * 350u * 3u);
    // Pixel 3 is the one drawn in colour 12 on the hidden page; yellow here shows that the visible
    // page was written.
    EXPECT_EQ(rgb_at(rgb, 3), 0xFFFF55u);
    EXPECT_EQ(rgb_at(rgb, 640 * 350 - 1), 0xFFFF55u);
    std::remove(path.c_str());
}

}  // namespace
