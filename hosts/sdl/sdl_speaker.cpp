// The SDL host's speaker: timed changes rendered on the audio device, which rests in silence.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

#include "pc.h"
#include "sdl_state.h"

namespace pc {
namespace sdl {

namespace {

// Maps the changes queued since the last block onto the samples of this one, then renders it.
void SDLCALL fill_audio(void* user, Uint8* stream, int len)
{
    State& s = *static_cast<State*>(user);
    Synth& y = s.synth;
    if (y.growth.callback(real_micros(s), !y.renderer.silent()))
        y.grow.store(true);
    std::uint64_t now = wall_micros(s);
    {
        std::lock_guard<std::mutex> lock(y.queue);
        y.clock.sync(now, y.renderer.position(), y.renderer.silent() && y.queued.empty());
        for (const speaker::TimedChange& c : y.queued)
            y.renderer.change(y.clock.sample_at(c.at_us), c.hz);
        y.queued.clear();
    }
    y.renderer.render(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
    if (!y.renderer.silent())
        y.silent_since_us.store(0);
    else if (y.silent_since_us.load() == 0)
        y.silent_since_us.store(std::max<std::uint64_t>(now, 1));
}

// Under synth.device.
void open_device(State& s)
{
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = audio_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    int block = s.synth.growth.block();
    want.samples = static_cast<Uint16>(block);
    want.callback = fill_audio;
    want.userdata = &s;
    SDL_AudioSpec have;
    // The rate is fixed: SDL converts, so that the renderer's clock is the device's.
    s.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    s.synth.open = s.audio != 0;
    if (!s.synth.open)
        return;
    // The callback does not run yet: what it reads may be set.
    s.synth.clock = speaker::SampleClock(audio_rate, speaker::BufferGrowth::latency_for(block), 2 * block, 12 * block);
    s.synth.growth.opened();
    s.synth.grow.store(false);
    s.synth.silent_since_us.store(0);
    SDL_PauseAudioDevice(s.audio, s.synth.paused ? 1 : 0);
}

// Under synth.device.
void close_device(State& s)
{
    if (s.synth.open)
        SDL_CloseAudioDevice(s.audio);
    s.audio = 0;
    s.synth.open = false;
}

}  // namespace

void open_audio(State& s)
{
    std::lock_guard<std::mutex> lock(s.synth.device);
    if (s.synth.wanted)
        return;
    QuietStderr quiet;
    s.synth.renderer.set_volume(s.synth.volume);
    s.synth.failed = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;  // no device: the program runs silent
    open_device(s);
    if (!s.synth.open) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // its hot-plug watcher would wake for nothing
        return;
    }
    s.synth.failed = false;
    s.synth.wanted = true;
    queue_speaker_change(s, speaker_hz());
}

// Closing a device joins its thread, which under PulseAudio waits in the server's loop until the
// server first asks for sound (a second and more after the device opened), and SDL does not wake
// it: a window closed early would take that long to go. Pausing takes the device's lock, so the
// callback has returned and never runs again; the process's end takes the device with it.
void leave_audio(State& s)
{
    std::lock_guard<std::mutex> lock(s.synth.device);
    if (s.synth.open)
        SDL_PauseAudioDevice(s.audio, 1);
    s.audio = 0;
    s.synth.open = false;
    s.synth.wanted = false;
}

// A change plays where its program time falls on the wall clock, plus the device's latency: so
// a beep lasts its length in program time, however far ahead of the wall the program ran.
void queue_speaker_change(State& s, unsigned hz)
{
    std::uint64_t now = s.program.wall_at(s.program.now_us());
    {
        std::lock_guard<std::mutex> lock(s.synth.queue);
        s.synth.queued.push_back(speaker::TimedChange{now, hz});
    }
    if (!hz)
        return;
    s.synth.silent_since_us.store(0);
    std::lock_guard<std::mutex> lock(s.synth.device);
    if (s.synth.wanted && !s.synth.open) {
        QuietStderr quiet;
        open_device(s);
        if (!s.synth.open)
            s.synth.wanted = false;  // the device went away: silence from here on
    }
}

void pause_audio(State& s, bool paused)
{
    std::lock_guard<std::mutex> lock(s.synth.device);
    s.synth.paused = paused;
    if (s.synth.open)
        SDL_PauseAudioDevice(s.audio, paused ? 1 : 0);
}

void rest_idle_audio(State& s)
{
    std::lock_guard<std::mutex> lock(s.synth.device);
    if (s.synth.open && s.synth.grow.load()) {
        // One gap now instead of one at every late callback from here on.
        close_device(s);
        QuietStderr quiet;
        open_device(s);
        return;
    }
    std::uint64_t since = s.synth.silent_since_us.load();
    if (!s.synth.open || since == 0 || wall_micros(s) - since < audio_rest_after_us)
        return;
    {
        std::lock_guard<std::mutex> queue(s.synth.queue);
        if (!s.synth.queued.empty())
            return;
    }
    // Not under the queue's lock: closing waits for the callback, which takes it.
    close_device(s);
}

QuietStderr::QuietStderr() : saved(dup(STDERR_FILENO))
{
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDERR_FILENO);
        close(null);
    }
}

QuietStderr::~QuietStderr()
{
    if (saved < 0)
        return;
    dup2(saved, STDERR_FILENO);
    close(saved);
}

}  // namespace sdl
}  // namespace pc
