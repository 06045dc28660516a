// What the SDL host's files share: its record and the steps each file offers the others.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "away_clock.h"
#include "graphics.h"
#include "program_clock.h"
#include "sdl_geometry.h"
#include "sdl_host.h"
#include "sdl_input.h"
#include "sdl_scaler.h"
#include "speaker_render.h"

namespace pc {
namespace sdl {

using Clock = std::chrono::steady_clock;

constexpr int audio_rate = 48000;
constexpr int audio_block = 512;        // to start with; grown when the device runs dry
constexpr int audio_most_block = 4096;  // 85 ms a block, 256 ms from a change to its sound
// After this much silence the device is closed, and its thread stops waking; the next note opens it again.
constexpr std::uint64_t audio_rest_after_us = 2000000;
constexpr std::uint64_t settle_us = 30000;  // a hidden pointer and a still picture: drawing is over
constexpr std::uint64_t stale_us = 100000;  // drawing that never rests (a count-up with the pointer held hidden)
// While the window is away the program waits for it in waits this long.
constexpr std::uint32_t away_wait_ms = 250;
constexpr int fitted_decorations = 48;  // title bar and panels the desktop keeps

// The speaker the audio callback renders. Other threads only queue timed changes (under
// `queue`); opening and closing the device go under `device`, which the callback never takes.
struct Synth {
    std::mutex queue;
    std::vector<speaker::TimedChange> queued;
    std::mutex device;
    bool wanted = false;  // a display is up, so sound is wanted when the speaker sounds
    bool open = false;
    bool failed = false;  // no device could be had: silence, and no more tries
    bool paused = false;  // the program is stopped: the device plays silence
    int volume = 100;
    speaker::Renderer renderer;
    // A change is placed a latency after the program time it was made at: enough that the block
    // holding it is still to be rendered when the change is made, whatever the callback's
    // jitter; while a tone sounds the latency may drift from two blocks to twelve before the
    // clock steps (see SampleClock). Both follow the block, set when the device opens.
    speaker::SampleClock clock{audio_rate, 3 * audio_block, 2 * audio_block, 12 * audio_block};
    speaker::BufferGrowth growth{audio_rate, audio_block, audio_most_block};  // the callback's
    std::atomic<bool> grow{false};                  // the callback saw an underrun: reopen with the larger block
    std::atomic<std::uint64_t> silent_since_us{0};  // 0 while sounding
};

struct Shm;  // the Wayland compositor's buffers, where the window is drawn into them (sdl_wayland.cpp)

struct Presented {
    std::uint64_t generation = ~std::uint64_t{0};
    Box picture;               // where the page was drawn in the window
    bool arrow_drawn = false;  // the arrow in the picture itself, where no cursor can be set
    int x = -1;
    int y = -1;
    std::uint64_t at_us = 0;
    bool ever = false;
    std::uint64_t behind_since_us = 0;  // when the screen first lagged behind the page, if it does
    bool behind = false;
};

}  // namespace sdl

struct SdlHost::State {
    sdl::Clock::time_point start = sdl::Clock::now();
    mutable std::mutex wall_mutex;  // the audio thread reads the wall clock too
    sdl::AwayClock wall;            // under wall_mutex: microseconds since start, less the time away
    ProgramClock program;           // the program's own time, paced by the wall clock
    bool minimized = false;         // minimized or hidden
    bool unfocused = false;
    std::int64_t epoch = 0;
    std::string title;
    std::vector<std::uint32_t> icon;  // ARGB, icon_w x icon_h
    int icon_w = 0;
    int icon_h = 0;

    bool video_up = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* page_texture = nullptr;   // 640 x 350, the visual page and the pointer
    SDL_Texture* sharp_texture = nullptr;  // the page at whole multiples, scaled smoothly from there
    // Where the CPU draws, the page is enlarged into the window's own surface instead, and
    // only the changed parts are sent.
    bool surface_drawn = false;
    // On a Wayland compositor SDL has no window surface: the page is enlarged into buffers the
    // compositor shares with us, and only the changed parts are sent.
    sdl::Shm* shm = nullptr;
    sdl::Scaler scaler;
    std::vector<std::uint32_t> composed;  // the visual page and the drawn arrow in colours
    std::uint32_t colours[16] = {};       // the palette in the pixel format presented
    std::vector<gfx::Rect> changes;       // parts of the page not yet presented
    int sharp_w = 0;
    int sharp_h = 0;
    std::uint64_t present_interval_us = 16667;  // one display refresh
    std::uint64_t present_cost_us = 0;          // a running mean of what a present takes
    bool smooth = true;                         // the sharp-then-smooth scaling pass
    Options options;
    SdlHost::WindowState left;  // kept up to date while the window is open
    sdl::View view;             // the picture's place, as last measured

    // The mouse driver's arrow as the desktop's own cursor: moving it redraws nothing.
    SDL_Cursor* cursor = nullptr;
    int cursor_for_w = 0;  // the picture size it was drawn for
    int cursor_for_h = 0;
    bool cursor_unavailable = false;
    bool cursor_visible = false;

    SDL_AudioDeviceID audio = 0;
    sdl::Synth synth;

    int pointer_x = SCREEN_WIDTH / 2;  // PC pixels, as last fed to the mouse driver
    int pointer_y = SCREEN_HEIGHT / 2;
    int buttons = 0;  // as the window last reported them
    sdl::ClickKeeper clicks;
    sdl::KeyJoiner keys;
    sdl::Typematic typematic;
    std::vector<sdl::TypedKey> typed;

    sdl::Presented presented;
    bool must_present = false;
    std::uint64_t seen_generation = 0;
    bool seen_pointer_shown = false;
    std::uint64_t quiet_since_us = 0;
    bool news = false;                     // input came since the program's clock last asked
    std::uint64_t generation_at_wait = 0;  // the visual page's when the program last waited
    bool drawing_step = false;             // the poll now waiting came in the middle of drawing
    std::uint64_t input_arrived_us = 0;    // on the wall clock: the oldest input not yet fed, 0 for none

    std::function<void()> screenshot;  // the screenshot key's action
    bool screenshot_due = false;       // the key came; the picture is taken when the input is fed
    bool scripted = false;             // a script drives the keys and the mouse; the player's are ignored
    bool busy_poll = false;            // the naive reference of the benchmarks
};

namespace sdl {

using State = SdlHost::State;

// The wall clock the program's clock is paced by, the presents timed by and the sound played on.
std::uint64_t wall_micros(const State& s);
// Real microseconds since the host started.
std::uint64_t real_micros(const State& s);
// Stops or starts the program's time, the tick and the sound as the window goes and comes back.
void update_away(State& s);

// The screen (sdl_screen.cpp).
void measure_view(State& s);
bool create_window(State& s);
void show_icon(State& s);
bool stand_in_driver(const char* name);
bool fail(State& s, std::string& reason, const std::string& why);
void measure_refresh(State& s);
void note_activity(State& s, std::uint64_t now);
void present(State& s, std::uint64_t now);
// `waiting`: the program waits (a delay, or a poll with nothing drawn since the last).
void present_if_due(State& s, std::uint64_t now, bool waiting);
// When a present that is held back would be made; never when none is.
std::uint64_t present_due_us(const State& s, bool waiting);

// Drawing into the Wayland compositor's buffers (sdl_wayland.cpp; without libwayland-client,
// never begun). Begun on a window SDL made without OpenGL; false where the window is not on
// Wayland or the compositor offers no shared memory.
bool begin_shm(State& s);
void end_shm(State& s);
void shm_pixel_size(State& s, int& w, int& h);
// False when no buffer is free or the window is between two sizes: the next present sends all.
bool present_shm(State& s, const Box& box, bool whole);

// The pointer (sdl_cursor.cpp).
bool hardware_pointer(const State& s);
void fit_cursor(State& s, int picture_w, int picture_h);
void show_cursor(State& s, bool shown);
void free_cursor(State& s);

// The speaker (sdl_speaker.cpp).
void open_audio(State& s);
// The end of the run: the device falls silent at once and is left open to the process's end.
void leave_audio(State& s);
void queue_speaker_change(State& s, unsigned hz);
// Called while the program waits: closes the device after a while of silence.
void rest_idle_audio(State& s);
// Silences the device while the program is stopped, and lets it sound again after.
void pause_audio(State& s, bool paused);

// The libraries under SDL write their complaints about a missing display or sound card to
// stderr; to a player that is noise, and SDL reports the failure itself.
struct QuietStderr {
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    int saved;
};

}  // namespace sdl
}  // namespace pc
