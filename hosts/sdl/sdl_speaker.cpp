// The SDL host's speaker: a square wave on the audio device, band-limited, silent without one.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "pc.h"
#include "sdl_state.h"

namespace pc {
namespace sdl {


double blep(double t, double dt)
{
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

double square(double phase, double dt)
{
    double naive = phase < 0.5 ? 1 : -1;
    double half = phase + 0.5;
    if (half >= 1) half -= 1;
    return naive + blep(phase, dt) - blep(half, dt);
}

void SDLCALL fill_audio(void* user, Uint8* stream, int len)
{
    Synth& synth = *static_cast<Synth*>(user);
    unsigned hz = synth.hz.load(std::memory_order_relaxed);
    if (hz >= audio_rate / 2 - 2000) hz = 0;  // inaudible, and beyond what the wave can hold
    if (hz) synth.sounding_hz = hz;           // a fading note keeps its pitch
    float target = hz ? speaker_volume : 0.0f;
    double dt = synth.sounding_hz / audio_rate;
    auto* out = reinterpret_cast<float*>(stream);
    int frames = len / static_cast<int>(sizeof(float));
    for (int i = 0; i < frames; ++i) {
        synth.amp += std::clamp(target - synth.amp, -ramp_step, ramp_step);
        out[i] = synth.amp > 0 ? synth.amp * static_cast<float>(square(synth.phase, dt)) : 0.0f;
        synth.phase += dt;
        if (synth.phase >= 1) synth.phase -= 1;
    }
}

void open_audio(State& s)
{
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no device: the program runs silent
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = audio_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fill_audio;
    want.userdata = &s.synth;
    SDL_AudioSpec have;
    s.synth.hz.store(speaker_hz());
    s.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s.audio) {
        SDL_PauseAudioDevice(s.audio, 0);
    } else {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // its hot-plug watcher would wake for nothing
    }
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
    if (saved < 0) return;
    dup2(saved, STDERR_FILENO);
    close(saved);
}

}  // namespace sdl
}  // namespace pc
