// The speaker renderer offline: tone lengths to the sample, phase kept across changes, block sizes, volume, rest.
#include "speaker_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

#include "case_names.h"

namespace {

using pc::speaker::Renderer;
using pc::speaker::RenderSettings;
using pc::speaker::SampleClock;

constexpr int rate = 48000;
constexpr int block = 512;

// The bare gated wave: no ramp, no filter, so a sample is non-zero exactly while the gate is on.
RenderSettings bare()
{
    RenderSettings s;
    s.cutoff_hz = 0;
    s.ramp_samples = 0;
    return s;
}

std::vector<float> render_blocks(Renderer& r, std::int64_t frames, int size = block)
{
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (std::int64_t done = 0; done < frames; done += size)
        r.render(out.data() + done, static_cast<int>(std::min<std::int64_t>(size, frames - done)));
    return out;
}

struct ToneCase {
    const char* name;
    unsigned hz;
    int length;  // samples
};

void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.name; }

class ToneLength : public ::testing::TestWithParam<ToneCase> {};

// Wherever in a block a tone starts, it sounds from its first sample to its last and not one more.
TEST_P(ToneLength, LastsItsSamplesAtEveryOffsetInABlock)
{
    const ToneCase& c = GetParam();
    for (int offset = 0; offset < block; ++offset) {
        Renderer r(bare());
        std::int64_t on = 2 * block + offset;
        std::int64_t off = on + c.length;
        r.change(on, c.hz);
        r.change(off, 0);
        std::vector<float> out = render_blocks(r, off + 2 * block);
        auto first = std::find_if(out.begin(), out.end(), [](float v) { return v != 0; }) - out.begin();
        auto last = out.rend() - std::find_if(out.rbegin(), out.rend(), [](float v) { return v != 0; }) - 1;
        ASSERT_EQ(first, on) << "offset " << offset;
        ASSERT_EQ(last, off - 1) << "offset " << offset;
    }
}

// clang-format off
const ToneCase tone_cases[] = {
    {"a 15 ms beep", 1000, 720},
    {"a 60 ms jingle note", 440, 2880},
    {"a low note shorter than its period", 40, 300},
    {"a high note", 7000, 1000},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Tones, ToneLength, ::testing::ValuesIn(tone_cases), case_names::ByField<&ToneCase::name>());

// The lengths of the runs of one sign: half periods of the wave.
std::vector<int> half_periods(const std::vector<float>& out)
{
    std::vector<int> runs;
    int run = 0;
    bool high = out.front() > 0;
    for (float v : out) {
        if (v == 0)
            break;
        if ((v > 0) != high) {
            runs.push_back(run);
            run = 0;
            high = v > 0;
        }
        ++run;
    }
    return runs;
}

struct GlideCase {
    const char* name;
    unsigned from_hz;
    unsigned to_hz;
    int at;  // sample of the change
};

void PrintTo(const GlideCase& c, std::ostream* os) { *os << c.name; }

class PhaseKept : public ::testing::TestWithParam<GlideCase> {};

// A change of pitch while sounding continues the wave where it was: no half period across the
// change is shorter or longer than those of the two pitches (a restarted wave makes one).
TEST_P(PhaseKept, AcrossAChangeOfPitch)
{
    const GlideCase& c = GetParam();
    Renderer r(bare());
    r.change(0, c.from_hz);
    r.change(c.at, c.to_hz);
    std::vector<float> out = render_blocks(r, c.at * 2);
    std::vector<int> runs = half_periods(out);
    double a = rate / (2 * pc::speaker::pit_frequency(c.from_hz));
    double b = rate / (2 * pc::speaker::pit_frequency(c.to_hz));
    ASSERT_GT(runs.size(), 4u);
    for (std::size_t i = 1; i < runs.size(); ++i) {  // the first starts mid-crest
        EXPECT_GE(runs[i], std::floor(std::min(a, b)) - 1) << "half period " << i;
        EXPECT_LE(runs[i], std::ceil(std::max(a, b)) + 1) << "half period " << i;
    }
}

// clang-format off
const GlideCase glide_cases[] = {
    {"up an octave early in a crest", 500, 1000, 1000},
    {"down late in a crest", 1000, 600, 1040},
    {"a small step in a trough", 800, 750, 1010},
    {"a small step at a crest's end", 800, 850, 1017},
    {"down to a low note", 1200, 300, 1500},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Glides, PhaseKept, ::testing::ValuesIn(glide_cases), case_names::ByField<&GlideCase::name>());

// A note that follows another while it still fades continues its phase too.
TEST(PhaseKeptTest, ANoteStartedDuringTheFadeContinuesTheWave)
{
    RenderSettings s;
    s.cutoff_hz = 0;
    Renderer r(s);
    r.change(0, 1000);
    r.change(1000, 0);
    r.change(1010, 1000);  // the fade lasts 96 samples
    std::vector<float> out = render_blocks(r, 3000);
    std::vector<int> runs = half_periods(out);
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        EXPECT_GE(runs[i], 22) << "half period " << i;
        EXPECT_LE(runs[i], 26) << "half period " << i;
    }
}

// The result depends on the changes only, never on the sizes of the blocks asked for.
TEST(RendererTest, BlockSizesDoNotChangeTheSamples)
{
    auto rendering = [](int size) {
        Renderer r;
        r.change(100, 523);
        r.change(3000, 659);
        r.change(5000, 0);
        r.change(5050, 784);
        r.change(9000, 0);
        return render_blocks(r, 12000, size);
    };
    std::vector<float> whole = rendering(12000);
    for (int size : {512, 441, 37, 1})
        EXPECT_EQ(rendering(size), whole) << "blocks of " << size;
}

float peak(const std::vector<float>& out)
{
    float p = 0;
    for (float v : out)
        p = std::max(p, std::fabs(v));
    return p;
}

struct VolumeCase {
    int volume;
    float share;  // of the full level
};

class Volume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(Volume, ScalesThePeak)
{
    RenderSettings s = bare();
    s.volume = GetParam().volume;
    Renderer r(s);
    r.change(0, 440);
    float expected = s.level * GetParam().share;
    EXPECT_NEAR(peak(render_blocks(r, 4800)), expected, 0.02f * s.level + 1e-6f);
}

const VolumeCase volume_cases[] = {{100, 1.0f}, {50, 0.5f}, {10, 0.1f}, {0, 0.0f}, {250, 1.0f}, {-5, 0.0f}};
INSTANTIATE_TEST_SUITE_P(Volumes, Volume, ::testing::ValuesIn(volume_cases),
                         [](const auto& info) { return "volume_" + case_names::number(info.param.volume); });

// Once the speaker is off the filtered tail dies to exact silence, so the device may rest.
TEST(RendererTest, SilenceComesSoonAfterTheLastNote)
{
    Renderer r;
    r.change(0, 880);
    r.change(4800, 0);
    render_blocks(r, 4800);
    EXPECT_FALSE(r.silent());
    std::vector<float> tail = render_blocks(r, rate / 10);
    EXPECT_TRUE(r.silent());
    EXPECT_EQ(tail.back(), 0.0f);
}

// The filter takes the edge off the square: a gentle low-pass leaves a low note nearly whole
// and softens a high one.
TEST(RendererTest, TheLowPassSoftensHighNotesMore)
{
    auto filtered_peak = [](unsigned hz) {
        Renderer r;
        r.change(0, hz);
        std::vector<float> out = render_blocks(r, rate / 5);
        return peak(std::vector<float>(out.begin() + rate / 10, out.end()));
    };
    RenderSettings s;
    EXPECT_GT(filtered_peak(200), 0.9f * s.level);
    EXPECT_LT(filtered_peak(6000), 0.8f * s.level);
}

constexpr std::int64_t latency = 3 * block, least = 2 * block, most = 12 * block;

SampleClock device_clock() { return SampleClock(rate, latency, least, most); }

struct DeviceCase {
    const char* name;
    double pace;                        // the device's clock against the program's: 1.045 is 4.5 % slow
    std::uint64_t gap_us;               // silence between beeps
    std::vector<int> callback_late_us;  // how late each block's callback comes, in turn
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

// Sounding runs of the output, as (first sample, length).
std::vector<std::pair<std::size_t, int>> tones(const std::vector<float>& out)
{
    std::vector<std::pair<std::size_t, int>> found;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == 0)
            continue;
        std::size_t j = i;
        // A tone of the bare wave has no zero sample: it starts mid-crest and steps past zero.
        while (j < out.size() && out[j] != 0)
            ++j;
        found.push_back({i, static_cast<int>(j - i)});
        i = j;
    }
    return found;
}

class SampleClockTiming : public ::testing::TestWithParam<DeviceCase> {};

// Beeps of 15 ms, made at program times between callbacks that come early or late, on a device
// whose clock may run fast or slow: every beep is 720 samples. A device that far off the clock
// needs rests as long as a tune's (two ticks) to be caught up in silence.
TEST_P(SampleClockTiming, KeepsEveryBeepExact)
{
    const DeviceCase& c = GetParam();
    Renderer r(bare());
    SampleClock clock = device_clock();
    std::vector<std::pair<std::uint64_t, unsigned>> changes;
    for (std::uint64_t at = 30000; at < 6000000; at += 15000 + c.gap_us) {
        changes.push_back({at, 1000});
        changes.push_back({at + 15000, 0});
    }
    std::size_t given = 0;
    std::vector<float> out;
    for (int n = 0; given < changes.size(); ++n) {
        double due_us = n * block * 1e6 / rate * c.pace;
        std::uint64_t now = static_cast<std::uint64_t>(due_us) + 20000 +
            static_cast<std::uint64_t>(c.callback_late_us[n % c.callback_late_us.size()]);
        clock.sync(now, r.position(), r.silent() && (given == changes.size() || changes[given].first > now));
        // Everything made by now is handed over with this block.
        for (; given < changes.size() && changes[given].first <= now; ++given)
            r.change(clock.sample_at(changes[given].first), changes[given].second);
        std::vector<float> part(block);
        r.render(part.data(), block);
        out.insert(out.end(), part.begin(), part.end());
    }
    std::vector<float> tail(16 * block);  // a slow device holds the last beeps back
    r.render(tail.data(), static_cast<int>(tail.size()));
    out.insert(out.end(), tail.begin(), tail.end());
    std::vector<std::pair<std::size_t, int>> beeps = tones(out);
    ASSERT_EQ(beeps.size(), changes.size() / 2);
    for (const auto& beep : beeps)
        ASSERT_EQ(beep.second, 720) << "beep at sample " << beep.first;
}

// clang-format off
const DeviceCase device_cases[] = {
    {"on time", 1.0, 40777, {0}},
    {"late by up to 6 ms", 1.0, 40777, {0, 6000, 1000, 4000, 200}},
    {"two callbacks at once", 1.0, 40777, {0, 0, 10600, 0, 10600}},
    {"a sound card 0.1 % slow", 1.001, 40777, {0, 3000}},
    {"a device 4.5 % slow", 1.045, 109851, {0, 3000}},
    {"a device 4.5 % fast", 0.955, 109851, {0, 3000}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Devices, SampleClockTiming, ::testing::ValuesIn(device_cases),
                         case_names::ByField<&DeviceCase::name>());

struct DriftCase {
    const char* name;
    std::int64_t position;  // where the device is, at one second
    bool silent;
    std::int64_t latency;  // expected: what an event made then waits, in samples
};

void PrintTo(const DriftCase& c, std::ostream* os) { *os << c.name; }

class SampleClockDrift : public ::testing::TestWithParam<DriftCase> {};

// Anchored at 0, the clock sees the device at `position` one second later.
TEST_P(SampleClockDrift, StepsOnlyInSilenceOrOutOfRange)
{
    const DriftCase& c = GetParam();
    SampleClock clock = device_clock();
    clock.sync(0, 0, true);
    clock.sync(1000000, c.position, c.silent);
    EXPECT_EQ(clock.latency_at(1000000, c.position), c.latency);
}

// clang-format off
const DriftCase drift_cases[] = {
    {"sounding, a little slow: kept", 48000 - 2000, false, latency + 2000},
    {"sounding, far too slow: stepped", 48000 - 5000, false, latency},
    {"sounding, a little fast: kept", 48000 + 400, false, latency - 400},
    {"sounding, fast enough to be late: stepped", 48000 + 600, false, latency},
    {"silent, a little slow: stepped", 48000 - 100, true, latency},
    {"silent, within the slack: kept", 48000 - 50, true, latency + 50},
    {"a device that stood five seconds: stepped", 4 * block, false, latency},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Drifts, SampleClockDrift, ::testing::ValuesIn(drift_cases),
                         case_names::ByField<&DriftCase::name>());

}  // namespace

// Callbacks as a device makes them: the gaps between them (microseconds) and whether a tone sounded.
struct GrowthCase {
    const char* name;
    std::vector<std::pair<std::uint64_t, bool>> calls;
    int block;  // the block wanted after them
    int underruns;
};
static void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class Growth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(Growth, DoublesTheBlockAfterAnUnderrunWhileSounding)
{
    pc::speaker::BufferGrowth growth(48000, 512, 2048);  // a block of 512 lasts 10.67 ms; at most 2048 here
    growth.opened();
    std::uint64_t now = 1000000;
    for (const auto& call : GetParam().calls) {
        now += call.first;
        if (growth.callback(now, call.second))
            growth.opened();
    }
    EXPECT_EQ(growth.block(), GetParam().block);
    EXPECT_EQ(growth.underruns(), GetParam().underruns);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Devices, Growth, ::testing::Values(
    GrowthCase{"on time", {{0, true}, {10667, true}, {10667, true}, {10000, true}, {11500, true}, {10667, true}}, 512, 0},
    GrowthCase{"jitter within half a block", {{0, true}, {10667, true}, {10667, true}, {15900, true}, {5400, true}}, 512, 0},
    GrowthCase{"one late block", {{0, true}, {10667, true}, {10667, true}, {17000, true}, {10667, true}}, 1024, 1},
    GrowthCase{"late in silence: nothing heard", {{0, false}, {10667, false}, {10667, false}, {40000, false}}, 512, 0},
    GrowthCase{"the device's start is its own", {{0, true}, {60000, true}, {10667, true}}, 512, 0},
    GrowthCase{"late again at the larger block's pace",
               {{0, true}, {10667, true}, {10667, true}, {30000, true}, {0, true}, {21333, true}, {21333, true},
                {33000, true}}, 2048, 2},
    GrowthCase{"no more than the limit",
               {{0, true}, {10667, true}, {10667, true}, {30000, true}, {0, true}, {21333, true}, {21333, true},
                {40000, true}, {0, true}, {42667, true}, {42667, true}, {90000, true}}, 2048, 3}),
case_names::ByField<&GrowthCase::name>());
// clang-format on
