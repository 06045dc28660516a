// The PC speaker as samples: a band-limited square, gated with a short ramp, through a gentle low-pass.
#include "speaker_render.h"

#include <algorithm>
#include <cmath>

#include "timer.h"

namespace pc {
namespace speaker {

namespace {

constexpr double pi = 3.14159265358979323846;
// Below this a filter stage's memory is noise; clearing it lets silence be exactly zero.
constexpr double negligible = 1e-9;

// PolyBLEP: the correction that rounds a square's jump into a band-limited step.
double blep(double t, double dt)
{
    // Just after a jump, t / dt runs from 0 to 1 and the correction from -1 to 0; just before one,
    // the branch below climbs from 0 towards 1. At phase 0 the naive 1 plus -1 gives 0, the middle
    // of the edge.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// The wave rises at phase 0 and falls at 0.5. Shifting the phase by half a period puts the falling
// edge at 0 too, so one blep serves both, subtracted for the fall.
double square(double phase, double dt)
{
    double naive = phase < 0.5 ? 1 : -1;
    double half = phase + 0.5;
    if (half >= 1)
        half -= 1;
    return naive + blep(phase, dt) - blep(half, dt);
}

// Rounds down from absolute time, so rounding errors never add up over a run of notes. At 48000
// Hz, 15000 us gives 720.
std::int64_t samples_at(std::uint64_t us, int rate)
{
    return static_cast<std::int64_t>(us * static_cast<std::uint64_t>(rate) / 1000000u);
}

}  // namespace

double pit_frequency(unsigned hz)
{
    if (hz == 0)
        return 0;
    // The whole-number division rounds down, so the pitch comes out at or above the request; a
    // request above PIT_HZ would give divisor 0, hence the floor of 1.
    std::uint64_t divisor = std::max<std::uint64_t>(1, timer::PIT_HZ / hz);
    return static_cast<double>(timer::PIT_HZ) / static_cast<double>(divisor);
}

Renderer::Renderer(const RenderSettings& settings) : settings_(settings)
{
    settings_.volume = std::clamp(settings_.volume, 0, 100);
    // With no cutoff pole_ stays 0, which next_sample takes as "no filter".
    if (settings_.cutoff_hz > 0)
        pole_ = 1 - std::exp(-2 * pi * settings_.cutoff_hz / settings_.rate);
    set_volume(settings_.volume);
}

void Renderer::set_volume(int percent)
{
    settings_.volume = std::clamp(percent, 0, 100);
    float full = settings_.level * static_cast<float>(settings_.volume) / 100.0f;
    // The ramp is a step per sample, scaled with the volume so a full fade takes ramp_samples at
    // any setting: 0.18 / 96 is about 0.0019.
    ramp_ = settings_.ramp_samples > 0 ? full / static_cast<float>(settings_.ramp_samples) : full;
    // A gain of 0 means a closed gate, which a volume change must not open.
    if (gain_ > 0)
        gain_ = full;
}

void Renderer::change(std::int64_t at, unsigned hz)
{
    if (next_ == pending_.size()) {
        pending_.clear();
        next_ = 0;
    }
    // render looks only at the front of the queue, so positions must not decrease. With 3000
    // waiting, a change at 2990 moves to 3000 and applies after it.
    if (!pending_.empty())
        at = std::max(at, pending_.back().at);
    pending_.push_back(Change{at, hz});
}

void Renderer::apply(unsigned hz)
{
    // Past what the wave can hold the PC's speaker is inaudible anyway.
    if (hz == 0 || hz >= static_cast<unsigned>(settings_.rate / 2 - 2000)) {
        gain_ = 0;  // a fading note keeps its pitch
        return;
    }
    // A tone out of silence starts mid-crest; one that follows another keeps its phase.
    if (amp_ == 0)
        phase_ = 0.25;
    step_ = pit_frequency(hz) / settings_.rate;
    gain_ = settings_.level * static_cast<float>(settings_.volume) / 100.0f;
}

float Renderer::next_sample()
{
    // The last step is cut to the exact difference, so a fade lands on exactly 0, which the tests
    // of amp_ against 0 rely on.
    if (settings_.ramp_samples > 0)
        amp_ += std::clamp(gain_ - amp_, -ramp_, ramp_);
    else
        amp_ = gain_;
    double x = 0;
    if (amp_ > 0) {
        x = amp_ * square(phase_, step_);
        phase_ += step_;
        // One subtraction is enough because apply refuses pitches near half the rate, keeping
        // step_ below 1.
        if (phase_ >= 1)
            phase_ -= 1;
    }
    if (pole_ == 0)
        return static_cast<float>(x);
    stage1_ += pole_ * (x - stage1_);
    stage2_ += pole_ * (stage1_ - stage2_);
    // The stages decay exponentially and would linger at tiny values, while silent() needs exact
    // zeros.
    if (amp_ == 0 && std::fabs(stage1_) < negligible && std::fabs(stage2_) < negligible)
        stage1_ = stage2_ = 0;
    return static_cast<float>(stage2_);
}

void Renderer::render(float* out, int frames)
{
    for (int i = 0; i < frames; ++i) {
        // Overdue changes are caught up here before the sample is made; when several share a
        // position they apply in order and the last wins.
        while (next_ < pending_.size() && pending_[next_].at <= position_)
            apply(pending_[next_++].hz);
        out[i] = next_sample();
        ++position_;
    }
}

bool Renderer::silent() const
{
    return next_ == pending_.size() && gain_ == 0 && amp_ == 0 && stage1_ == 0 && stage2_ == 0;
}

SampleClock::SampleClock(int rate, std::int64_t latency, std::int64_t least, std::int64_t most)
    : rate_(rate), latency_(latency), least_(least), most_(most)
{
}

std::int64_t SampleClock::latency_at(std::uint64_t now_us, std::int64_t position) const
{
    return sample_at(now_us) - position;
}

void SampleClock::sync(std::uint64_t now_us, std::int64_t position, bool silent)
{
    // In silence a small drift is corrected at once; a step there moves no edge of a tone.
    constexpr std::int64_t silent_slack = 64;
    std::int64_t left = latency_at(now_us, position);
    // Adding latency_ - left makes the latency exactly latency_ again. With latency 1536 and least
    // 1024, a left of 936 while sounding moves the offset by 600. Changes already placed in a
    // Renderer keep their samples.
    bool off = silent ? std::llabs(left - latency_) > silent_slack : left < least_ || left > most_;
    if (!anchored_ || off)
        offset_ += latency_ - left;
    anchored_ = true;
}

std::int64_t SampleClock::sample_at(std::uint64_t us) const { return samples_at(us, rate_) + offset_; }

BufferGrowth::BufferGrowth(int rate, int block, int most_block) : rate_(rate), block_(block), most_block_(most_block) {}

void BufferGrowth::opened() { calls_since_open_ = 0; }

bool BufferGrowth::callback(std::uint64_t now_us, bool sounding)
{
    std::uint64_t gap = now_us - last_us_;
    last_us_ = now_us;
    std::uint64_t block_us = static_cast<std::uint64_t>(block_) * 1000000 / rate_;
    // The first two calls after opening are exempt, which also covers the very first gap, measured
    // from 0. For 512 samples at 48000 Hz the threshold is 15999 us: a gap of 15900 passes, 17000
    // is late.
    bool late = ++calls_since_open_ > 2 && gap > block_us + block_us / 2;
    if (!late || !sounding)
        return false;
    ++underruns_;
    // At the limit the underrun is still counted, but no reopening is asked for.
    if (block_ >= most_block_)
        return false;
    block_ *= 2;
    return true;
}

std::vector<float> render_offline(const std::vector<TimedChange>& changes, const RenderSettings& settings,
                                  std::uint64_t tail_us)
{
    Renderer renderer(settings);
    std::uint64_t end_us = tail_us;
    for (const TimedChange& c : changes) {
        renderer.change(samples_at(c.at_us, settings.rate), c.hz);
        // The last change in the list sets the end, so the list must be in time order; an empty
        // one renders just the tail.
        end_us = c.at_us + tail_us;
    }
    std::vector<float> out(static_cast<std::size_t>(samples_at(end_us, settings.rate)));
    // In device-sized blocks, as the callback would: the result must not depend on them.
    constexpr int block = 512;
    for (std::size_t done = 0; done < out.size(); done += block)
        renderer.render(out.data() + done, static_cast<int>(std::min<std::size_t>(block, out.size() - done)));
    return out;
}

std::uint64_t sample_digest(const std::vector<float>& samples)
{
    std::uint64_t h = 14695981039346656037ull;
    for (float s : samples) {
        // Clamping first keeps the scaled value within ±32767, so it fits 16 bits.
        auto q = static_cast<std::int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        auto u = static_cast<std::uint16_t>(q);
        for (int byte = 0; byte < 2; ++byte) {
            // Bytes are taken low first by shifting, so the digest does not depend on the
            // machine's byte order.
            h ^= (u >> (8 * byte)) & 0xFFu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace speaker
}  // namespace pc
