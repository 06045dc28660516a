// The host for players: SDL's events as the keyboard and the mouse, the clock, the host's calls.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "graphics.h"
#include "pc.h"
#include "sdl_state.h"

namespace pc {
namespace sdl {

std::uint64_t micros_since(const State& s)
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - s.start).count());
}

namespace {


int clamp_x(int x) { return std::clamp(x, 0, SCREEN_WIDTH - 1); }
int clamp_y(int y) { return std::clamp(y, 0, SCREEN_HEIGHT - 1); }

void feed_pointer(State& s, int wx, int wy)
{
    SDL_Rect r = window_picture(s);
    s.pointer_x = clamp_x(static_cast<int>(std::floor((wx - r.x) * double(SCREEN_WIDTH) / r.w)));
    s.pointer_y = clamp_y(static_cast<int>(std::floor((wy - r.y) * double(SCREEN_HEIGHT) / r.h)));
    set_mouse_position(s.pointer_x, s.pointer_y);
}

void feed_button(State& s, std::uint8_t sdl_button, bool down)
{
    int bit = sdl_button == SDL_BUTTON_LEFT ? 1 : sdl_button == SDL_BUTTON_RIGHT ? 2 : 0;
    if (!bit) return;
    s.buttons = down ? (s.buttons | bit) : (s.buttons & ~bit);
    set_mouse_buttons(s.buttons);
}

void toggle_fullscreen(State& s)
{
    bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    measure_refresh(s);
    s.must_present = true;
}

void take_key(State& s, const SDL_KeyboardEvent& k)
{
    SDL_Scancode key = k.keysym.scancode;
    bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
    if (key == SDL_SCANCODE_F11 || (enter && (k.keysym.mod & KMOD_ALT))) {
        if (!k.repeat) toggle_fullscreen(s);
        return;
    }
    if (s.scripted) return;
    // Repeats arrive at the desktop's typematic rate and queue like the BIOS's own.
    std::uint16_t code = bios_code(key, k.keysym.mod);
    if (code) push_key(code);
}

void take_window_event(State& s, const SDL_WindowEvent& w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A release outside the window never arrives; a stuck button would click forever.
        if (s.buttons && !s.scripted) {
            s.buttons = 0;
            set_mouse_buttons(0);
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        s.must_present = true;
        break;
    case SDL_WINDOWEVENT_MOVED:
        measure_refresh(s);
        break;
    default:
        break;
    }
}

void take_event(State& s, const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: throw ProgramExit{0};
    case SDL_KEYDOWN: take_key(s, e.key); break;
    case SDL_MOUSEMOTION:
        if (!s.scripted) feed_pointer(s, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (s.scripted) break;
        feed_pointer(s, e.button.x, e.button.y);
        feed_button(s, e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT: take_window_event(s, e.window); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: s.must_present = true; break;
    default: break;
    }
}

// Takes in every pending event, first waiting up to wait_ms for one; true when any came.
// One pump a call: the games poll in tight loops, and each pump is a round of system calls.
bool take_events(State& s, std::uint32_t wait_ms)
{
    if (!s.video_up) {
        if (wait_ms) std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
        return false;
    }
    SDL_Event e;
    bool any = false;
    if (wait_ms) {
        any = SDL_WaitEventTimeout(&e, static_cast<int>(wait_ms)) != 0;
        if (any) take_event(s, e);
    } else {
        SDL_PumpEvents();
    }
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        any = true;
        take_event(s, e);
    }
    s.last_pump_us = micros_since(s);
    return any;
}

// While a script drives the mouse, the arrow goes where the script put the driver's pointer.
bool follow_script(State& s)
{
    if (!s.scripted) return false;
    int x = 0;
    int y = 0;
    mouse_position(x, y);
    if (x == s.pointer_x && y == s.pointer_y) return false;
    s.pointer_x = x;
    s.pointer_y = y;
    return true;
}

std::string program_name()
{
    return program_invocation_short_name ? program_invocation_short_name : "zantor";
}

}  // namespace
}  // namespace sdl

using namespace sdl;


SdlHost::SdlHost() : state_(new State)
{
    state_->epoch = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    state_->title = program_name();
}

SdlHost::~SdlHost()
{
    stop_ticks();
    close_screen();
}

void SdlHost::set_title(const std::string& title)
{
    state_->title = title;
    if (state_->window) SDL_SetWindowTitle(state_->window, title.c_str());
}

void SdlHost::set_volume(int percent)
{
    state_->synth.volume = std::clamp(percent, 0, 100);
}

void SdlHost::set_busy_poll(bool busy)
{
    state_->busy_poll = busy;
}

SdlHost::Presentation SdlHost::last_presentation() const
{
    const State& s = *state_;
    return Presentation{s.presented.at_us, s.presented.generation, s.present_interval_us, s.present_cost_us};
}

void SdlHost::set_scripted(bool scripted)
{
    state_->scripted = scripted;
}

bool SdlHost::open_screen(std::string& reason)
{
    State& s = *state_;
    if (s.video_up) return true;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    bool started = false;
    {
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!started) return fail(s, reason, SDL_GetError());
    s.video_up = true;
    if (stand_in_driver(SDL_GetCurrentVideoDriver())) return fail(s, reason, "No available video device");
    if (!create_window(s)) return fail(s, reason, SDL_GetError());
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StopTextInput();
    measure_refresh(s);
    s.must_present = true;
    open_audio(s);
    present(s, now_us());
    return true;
}

void SdlHost::close_screen()
{
    State& s = *state_;
    close_audio(s);
    if (s.sharp_texture) SDL_DestroyTexture(s.sharp_texture);
    if (s.page_texture) SDL_DestroyTexture(s.page_texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.sharp_texture = s.page_texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
    if (s.video_up) SDL_Quit();
    s.video_up = false;
}

std::string SdlHost::driver_name()
{
    const char* video = state_->video_up ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!video) return "SDL";
    std::string name = std::string("SDL ") + video;
    return name.size() <= 10 ? name : std::string(video).substr(0, 10);
}

std::uint64_t SdlHost::now_us()
{
    return micros_since(*state_);
}

std::int64_t SdlHost::epoch_at_start()
{
    return state_->epoch;
}

void SdlHost::poll()
{
    State& s = *state_;
    std::uint64_t now = now_us();
    bool news = follow_script(s);
    bool drawing = gfx::visual_generation() != s.seen_generation;
    note_activity(s, now);
    if (s.busy_poll) {
        take_events(s, 0);
        present_if_due(s, now, false);
        return;
    }
    if (news || drawing) {
        s.last_news_us = now;
        // While the picture keeps changing (a count-up) pumping every poll would only slow it.
        if (now - s.last_pump_us >= pump_interval_us) take_events(s, 0);
        present_if_due(s, now, false);
        return;
    }
    // Nothing changed since the last poll: a busy wait for a key must not burn a core.
    present_if_due(s, now, false);
    bool drowsy = now - s.last_news_us >= drowsy_after_us;
    if (take_events(s, drowsy ? drowsy_wait_ms : 1)) s.last_news_us = now;
}

void SdlHost::sleep_us(std::uint64_t us)
{
    State& s = *state_;
    std::uint64_t end = now_us() + us;
    for (;;) {
        std::uint64_t now = now_us();
        follow_script(s);
        note_activity(s, now);
        present_if_due(s, now, true);
        if (now >= end) return;
        if (s.busy_poll) {
            take_events(s, 0);
            continue;
        }
        std::uint64_t left = end - now;
        if (left >= 1000) {
            take_events(s, std::min<std::uint32_t>(static_cast<std::uint32_t>(left / 1000), longest_slice_ms));
        } else {
            take_events(s, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(left));
        }
    }
}

void SdlHost::speaker_changed(unsigned hz)
{
    queue_speaker_change(*state_, hz);
}

void SdlHost::warp_pointer(int x, int y)
{
    State& s = *state_;
    s.pointer_x = clamp_x(x);
    s.pointer_y = clamp_y(y);
    if (!s.window || s.scripted) return;
    // Only a window the player is using may take the desktop's pointer.
    if (SDL_GetMouseFocus() != s.window && SDL_GetKeyboardFocus() != s.window) return;
    SDL_Rect r = window_picture(s);
    int wx = r.x + (2 * s.pointer_x + 1) * r.w / (2 * SCREEN_WIDTH);
    int wy = r.y + (2 * s.pointer_y + 1) * r.h / (2 * SCREEN_HEIGHT);
    SDL_WarpMouseInWindow(s.window, wx, wy);
}

}  // namespace pc
