// The PC speaker as samples: timed frequency and gate changes in, a filtered square wave out; no SDL.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {
namespace speaker {

struct RenderSettings {
    int rate = 48000;
    float level = 0.18f;      // peak of a sounding tone at full volume
    int volume = 100;         // 0..100, a share of the level
    double cutoff_hz = 4500;  // of each of the two gentle low-pass stages; 0 leaves the wave unfiltered
    int ramp_samples = 96;    // from silence to full and back, so gates do not click; 0 switches at once
};

// The frequency the PIT really makes for a requested one: its input divided by a whole divisor.
double pit_frequency(unsigned hz);

// Renders blocks of samples from changes placed at absolute sample positions. Deterministic:
// the same changes give the same samples whatever the block sizes.
class Renderer {
public:
    explicit Renderer(const RenderSettings& settings = RenderSettings{});

    void set_volume(int percent);
    // The speaker turns to hz (0: gate off) at absolute sample `at`; one already past plays at
    // once. Changes must come in time order.
    void change(std::int64_t at, unsigned hz);
    void render(float* out, int frames);
    // Absolute position of the next sample render gives.
    std::int64_t position() const { return position_; }
    // Nothing sounds, nothing fades and no change waits.
    bool silent() const;

private:
    struct Change {
        std::int64_t at;
        unsigned hz;
    };
    void apply(unsigned hz);
    float next_sample();

    RenderSettings settings_;
    std::vector<Change> pending_;
    std::size_t next_ = 0;
    std::int64_t position_ = 0;
    double phase_ = 0;  // 0..1 through one period; carried across changes
    double step_ = 0;   // phase per sample of the sounding (or fading) tone
    float gain_ = 0;    // where the envelope heads
    float amp_ = 0;
    float ramp_ = 1;
    double pole_ = 0;  // the low-pass stages' feedback coefficient
    double stage1_ = 0;
    double stage2_ = 0;
};

// Places program times on the audio device's sample clock with a fixed latency: an event at
// program time t plays at sample t * rate + offset. A device's clock wanders from the program's
// (a paused device, a slow start, a sound card a little fast or slow); the offset follows it only
// in silence, where the step cannot be heard, or when the latency left leaves the range
// [least, most] while a tone sounds. Between those moves every duration is exact to the sample.
class SampleClock {
public:
    SampleClock(int rate, std::int64_t latency, std::int64_t least, std::int64_t most);
    // At the start of a block: the device now asks for the sample at `position`, at program
    // time now_us; `silent` while nothing sounds or fades.
    void sync(std::uint64_t now_us, std::int64_t position, bool silent);
    std::int64_t sample_at(std::uint64_t us) const;
    // Samples from now to where an event made now would play.
    std::int64_t latency_at(std::uint64_t now_us, std::int64_t position) const;

private:
    int rate_;
    std::int64_t latency_;
    std::int64_t least_;
    std::int64_t most_;
    std::int64_t offset_ = 0;
    bool anchored_ = false;
};

// The device's buffer, grown when the device runs dry: a sound server may hold as little as one
// block besides the one being filled, so a block asked for more than one and a half blocks after
// the last shows an underrun while a tone sounds; each one doubles the block, up to a limit, and the latency of every
// note follows the block (three of them) so that onsets stay at their stamped times plus one constant.
class BufferGrowth {
public:
    BufferGrowth(int rate, int block, int most_block);
    // A callback at real time now_us; sounding: a tone was playing in the block before.
    // True when it asks for a larger block.
    bool callback(std::uint64_t now_us, bool sounding);
    // The device was (re)opened with the current block: its first callbacks come at their own pace.
    void opened();
    int block() const { return block_; }
    int underruns() const { return underruns_; }
    // The latency of a note with this block, in samples.
    static std::int64_t latency_for(int block) { return 3 * static_cast<std::int64_t>(block); }

private:
    int rate_;
    int block_;
    int most_block_;
    int underruns_ = 0;
    int calls_since_open_ = 0;
    std::uint64_t last_us_ = 0;
};

// Renders a whole recorded speaker (program time in microseconds, Hz) offline, from time 0 to
// `tail_us` past the last change.
struct TimedChange {
    std::uint64_t at_us;
    unsigned hz;
};
std::vector<float> render_offline(const std::vector<TimedChange>& changes, const RenderSettings& settings,
                                  std::uint64_t tail_us);

// A digest of samples at 16-bit precision (FNV-1a), to compare a rendering with a stored one.
std::uint64_t sample_digest(const std::vector<float>& samples);

}  // namespace speaker
}  // namespace pc
