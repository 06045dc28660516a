// Tune player tests: lengths, silence, dropped requests, heard notes and the vector, on the headless clock.
#include "tune_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bios_keys.h"
#include "case_names.h"
#include "headless_host.h"
#include "pc.h"
#include "sound_switch.h"

namespace kit {

namespace {

// Comes to about 54,925 microseconds, the period of the 18.2 Hz tick; the heard-note tests
// multiply it by a count of ticks to get a time.
constexpr double tick_us = 65536.0 * 1e6 / 1193182.0;

// Chained to by tune_tick: counts the ticks and notes the one on which a tune ended.
struct TickLog {
    int ticks = 0;
    // Stays -1 until a tune ends, so a tune that never started or never ended gives a negative
    // length once the starting tick is subtracted.
    int ended_at = -1;
    std::uint64_t ended_us = 0;
    bool was_busy = false;
    pc::HeadlessHost* host = nullptr;
};
TickLog tick_log;

// tune_tick steps the tune before it chains here, so a tune that ends on this tick already shows
// tune_busy as 0 and is logged against the same tick. The end is seen as a fall from busy to idle
// between two calls, which is why was_busy is carried over.
void counting_handler()
{
    ++tick_log.ticks;
    const bool busy = tune_busy.load() == 1;
    if (tick_log.was_busy && !busy) {
        tick_log.ended_at = tick_log.ticks;
        tick_log.ended_us = tick_log.host->now_us();
    }
    tick_log.was_busy = busy;
}

class TunePlayerTest : public ::testing::Test {
protected:
    void SetUp() override { start_machine(host); }
    void TearDown() override
    {
        // The player's state outlives the fixture. If it stayed installed, the next test's
        // install_tune_player would return at once, leaving counting_handler in the vector and
        // tune_tick never called.
        remove_tune_player();
        sound_on.store(1);
        pc::set_host(nullptr);
    }

    void start_machine(pc::HeadlessHost& h)
    {
        pc::reset_machine();
        pc::set_host(&h);
        h.set_end_on_script_end(false);
        tick_log = TickLog{};
        tick_log.host = &h;
        // Must come before install_tune_player, which saves the current vector as the handler
        // tune_tick chains to. Installed the other way round, this would replace tune_tick and no
        // tune would advance.
        pc::set_tick_vector(counting_handler);
        sound_on.store(1);
    }

    // Ticks from start_tune(n) until tune_busy drops, waiting as the games do.
    int play_and_count(int n)
    {
        return count_until_quiet([n] { start_tune(n); }, n);
    }
    // Returns the ticks between the start and the logged end. The poll limit turns a tune that
    // never ends into a failed expectation instead of a hang.
    int count_until_quiet(const std::function<void()>& start, int n)
    {
        start();
        const int started = tick_log.ticks;
        // The start happens between ticks, so the handler has not seen it yet; seeding the flag
        // lets even an end on the very next tick be noticed.
        tick_log.was_busy = tune_busy.load() == 1;
        tick_log.ended_at = -1;
        for (int polls = 0; tune_busy.load() == 1 && polls < 60000; ++polls)
            pc::idle();
        EXPECT_EQ(tune_busy.load(), 0) << "tune " << n << " never ended";
        return tick_log.ended_at - started;
    }

    pc::HeadlessHost host;
};

struct TuneLength {
    int tune;
    int ticks;
};

class TuneLengthTest : public TunePlayerTest, public ::testing::WithParamInterface<TuneLength> {};

TEST_P(TuneLengthTest, PlaysForItsLengthInTicks)
{
    const TuneLength c = GetParam();
    install_tune_player();
    // The length worked out from the table and the length actually played are each held against
    // the same literal, so an error common to both still shows.
    EXPECT_EQ(tune_length_ticks(c.tune), c.ticks);
    EXPECT_EQ(play_and_count(c.tune), c.ticks);
    EXPECT_EQ(pc::speaker_hz(), 0u) << "a finished tune leaves the speaker silent";
}

// With the sound off, play_next_pair silences the speaker but still loads each duration, so the
// length must not change. Polling could miss a short note between two idles; the host's list of
// changes covers that.
TEST_P(TuneLengthTest, RunsItsFullLengthSilentlyWithTheSoundOff)
{
    const TuneLength c = GetParam();
    install_tune_player();
    sound_on.store(0);
    start_tune(c.tune);
    const int started = tick_log.ticks;
    tick_log.was_busy = true;
    bool ever_sounded = false;
    for (int polls = 0; tune_busy.load() == 1 && polls < 60000; ++polls) {
        pc::idle();
        ever_sounded = ever_sounded || pc::speaker_hz() != 0;
    }
    EXPECT_EQ(tick_log.ended_at - started, c.ticks);
    EXPECT_FALSE(ever_sounded);
    EXPECT_TRUE(host.speaker_changes().empty());
}

// Tune 9, for example: its 0/0 pair takes 1 tick, six notes of 100 units take 2 each, and 1 more
// tick finds the last note over, giving 14. Numbers 0 and 1 share a tune and so a length.
const TuneLength tune_lengths[] = {
    {0, 69}, {1, 69}, {2, 49}, {3, 48}, {4, 179}, {5, 42}, {6, 40}, {7, 42}, {8, 24}, {9, 14},
};
INSTANTIATE_TEST_SUITE_P(AllTunes, TuneLengthTest, ::testing::ValuesIn(tune_lengths),
                         [](const auto& info) { return "tune_" + std::to_string(info.param.tune); });

// A tune of 0 marks a key that must start nothing, although start_tune(0) itself would play.
struct TuneKey {
    int code;
    int tune;  // 0: none
};
class TuneKeyTest : public TunePlayerTest, public ::testing::WithParamInterface<TuneKey> {};

TEST_P(TuneKeyTest, StartsItsTuneForItsLength)
{
    const TuneKey& c = GetParam();
    install_tune_player();
    if (c.tune == 0) {
        tune_key(c.code);
        EXPECT_EQ(tune_busy.load(), 0);
        return;
    }
    EXPECT_EQ(count_until_quiet([&c] { tune_key(c.code); }, c.tune), tune_length_ticks(c.tune));
}

const TuneKey tune_keys[] = {
    {key::F4, 1}, {key::F5, 2}, {key::F6, 3}, {key::F7, 4}, {key::F3, 0}, {key::extended(key::SCAN_F8), 0}, {'a', 0},
};
// F4 for a function key, else the code itself.
std::string tune_key_name(const ::testing::TestParamInfo<TuneKey>& info)
{
    const int code = info.param.code;
    // The high byte holds the scan code, counted here from F1 as 1. A plain character such as 'a'
    // (0x61) has a nonzero low byte and is named by its hex code.
    const int function = (code >> 8) - key::SCAN_F1 + 1;
    if ((code & 0xFF) == 0 && function >= 1 && function <= 10)
        return "F" + std::to_string(function);
    return "key_" + case_names::hex(static_cast<unsigned>(code));
}

INSTANTIATE_TEST_SUITE_P(FourKeys, TuneKeyTest, ::testing::ValuesIn(tune_keys), tune_key_name);

TEST_F(TunePlayerTest, NumbersOutsideTheTableSelectNothing)
{
    install_tune_player();
    // 10 and -1 lie just outside the valid range of 0 to 9.
    for (int n : {10, 11, 255, -1}) {
        EXPECT_EQ(tune_length_ticks(n), 0) << n;
        start_tune(n);
        EXPECT_EQ(tune_busy.load(), 0) << n;
        for (int i = 0; i < 200; ++i)
            pc::idle();
        EXPECT_EQ(tune_busy.load(), 0) << n;
    }
    EXPECT_TRUE(host.speaker_changes().empty());
    EXPECT_GT(tick_log.ticks, 0) << "the player ran meanwhile";
}

TEST_F(TunePlayerTest, ARequestWhileATunePlaysIsDropped)
{
    install_tune_player();
    start_tune(5);
    const int started = tick_log.ticks;
    tick_log.was_busy = true;
    for (int i = 0; i < 300; ++i)
        pc::idle();
    start_tune(4);
    while (tune_busy.load() == 1)
        pc::idle();
    EXPECT_EQ(tick_log.ended_at - started, 42) << "tune 5 ran on unchanged";
    std::vector<unsigned> heard;
    // Silences are skipped, so the list holds just the notes in order; a note from tune 4 would
    // show up among them.
    for (const pc::SpeakerChange& c : host.speaker_changes())
        if (c.hz)
            heard.push_back(c.hz);
    EXPECT_EQ(heard, (std::vector<unsigned>{294, 247, 196, 147, 196, 247, 294}));
    EXPECT_EQ(play_and_count(4), 179) << "once idle the player takes tune 4";
}

// A speaker change and how many ticks it holds until the next change (or the tune's end).
struct Heard {
    unsigned hz;
    int ticks;
};

struct HeardTune {
    int tune;
    std::vector<Heard> heard;
};

class HeardNotesTest : public TunePlayerTest, public ::testing::WithParamInterface<HeardTune> {};

TEST_P(HeardNotesTest, TheSpeakerPlaysTheTableAtTheTickRate)
{
    const HeardTune& c = GetParam();
    install_tune_player();
    play_and_count(c.tune);
    const std::vector<pc::SpeakerChange>& changes = host.speaker_changes();
    ASSERT_EQ(changes.size(), c.heard.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].hz, c.heard[i].hz) << "change " << i;
        // The last change has no successor and is measured to the tune's end. In tune 8 that
        // change is the closing silence, made on the ending tick itself, hence its 0 ticks.
        const std::uint64_t until = i + 1 < changes.size() ? changes[i + 1].time_us : tick_log.ended_us;
        // The allowance is under 4% of a tick, so a note held one tick too long or too short
        // fails.
        EXPECT_NEAR(double(until - changes[i].time_us), c.heard[i].ticks * tick_us, 2000.0) << "change " << i;
    }
}

// clang-format off
const HeardTune heard_tunes[] = {
    // 0/0 and the first rest keep a silent speaker silent; the last rest is heard as 0.
    {2, {{523, 1}, {0, 3}, {523, 1}, {0, 1}, {523, 2}, {494, 2}, {440, 2}, {392, 6}, {494, 4},
         {587, 2}, {880, 6}, {0, 1}, {880, 6}, {0, 1}, {880, 6}, {0, 2}}},
    {8, {{330, 2}, {392, 2}, {494, 2}, {587, 4}, {0, 2}, {494, 2}, {587, 8}, {0, 0}}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Tunes, HeardNotesTest, ::testing::ValuesIn(heard_tunes),
                         [](const auto& info) { return "tune_" + std::to_string(info.param.tune); });

// Tick 1 plays the 0/0 pair, tick 2 starts 330 Hz and tick 4 the next note. The switch is read
// when a pair starts, so turning it off after tick 3 takes effect at tick 4, and the tune still
// ends on tick 14.
TEST_F(TunePlayerTest, SoundSwitchedOffMidTuneSilencesTheNextNote)
{
    install_tune_player();
    start_tune(9);
    const int started = tick_log.ticks;
    tick_log.was_busy = true;
    while (tick_log.ticks - started < 3)
        pc::idle();  // the first note, 330 Hz, sounds
    ASSERT_EQ(pc::speaker_hz(), 330u);
    sound_on.store(0);
    while (tick_log.ticks - started < 4)
        pc::idle();  // tick 4 starts the second note
    EXPECT_EQ(pc::speaker_hz(), 0u);
    bool sounded = false;
    while (tune_busy.load() == 1) {
        pc::idle();
        sounded = sounded || pc::speaker_hz() != 0;
    }
    EXPECT_FALSE(sounded);
    EXPECT_EQ(tick_log.ended_at - started, 14);
}

TEST_F(TunePlayerTest, RemovingPutsThePreviousHandlerBackAndStopsTheTune)
{
    install_tune_player();
    EXPECT_EQ(pc::get_tick_vector(), &tune_tick);
    start_tune(4);
    // Tune 4 is long, 179 ticks, so it is still playing after these polls and the removal cuts it
    // short.
    for (int i = 0; i < 500; ++i)
        pc::idle();
    ASSERT_EQ(tune_busy.load(), 1);
    const unsigned sounding = pc::speaker_hz();
    remove_tune_player();
    EXPECT_EQ(pc::get_tick_vector(), &counting_handler);
    EXPECT_EQ(tune_busy.load(), 0);
    const std::size_t changes = host.speaker_changes().size();
    const int ticks = tick_log.ticks;
    for (int i = 0; i < 1000; ++i)
        pc::idle();
    EXPECT_EQ(host.speaker_changes().size(), changes) << "no tick reaches the player any more";
    EXPECT_EQ(tick_log.ticks, ticks) << "the tick source was stopped";
    EXPECT_EQ(pc::speaker_hz(), sounding) << "removing leaves the speaker as it was";
}

// Refuses to start the ticks, which sends install_tune_player down its fallback: it restores the
// saved vector and leaves the player uninstalled, and start_tune then returns before setting
// tune_busy.
class NoTickHost : public pc::HeadlessHost {
public:
    bool start_ticks() override { return false; }
};

TEST_F(TunePlayerTest, WithoutATickSourceNoTuneStartsSoNoWaitHangs)
{
    NoTickHost silent_host;
    // Replaces the machine made by SetUp and clears the log, with counting_handler again the
    // vector to be restored.
    start_machine(silent_host);
    install_tune_player();
    EXPECT_EQ(pc::get_tick_vector(), &counting_handler) << "the vector is left as it was";
    start_tune(1);
    EXPECT_EQ(tune_busy.load(), 0);
    remove_tune_player();
    EXPECT_EQ(pc::get_tick_vector(), &counting_handler);
}

}  // namespace

}  // namespace kit
