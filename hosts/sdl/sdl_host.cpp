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

void feed_motion(State& s, int wx, int wy)
{
    PagePoint p = page_point(s.view, wx, wy);
    s.clicks.push(MouseState{p.x, p.y, s.buttons});
}

void feed_button(State& s, const SDL_MouseButtonEvent& b, bool down)
{
    int bit = b.button == SDL_BUTTON_LEFT ? 1 : b.button == SDL_BUTTON_RIGHT ? 2 : 0;
    if (!bit)
        return;
    PagePoint p = page_point(s.view, b.x, b.y);
    // A press in the letterbox is beside the picture: no click on its edge.
    if (down && !p.inside)
        return;
    s.buttons = down ? (s.buttons | bit) : (s.buttons & ~bit);
    s.clicks.push(MouseState{p.x, p.y, s.buttons});
}

// Hands the machine what the window brought: the mouse one click at a time, the keys, the repeat.
void deliver(State& s, std::uint64_t now)
{
    if (s.clicks.settle(mouse_reads(), now)) {
        const MouseState& m = s.clicks.shown();
        s.pointer_x = m.x;
        s.pointer_y = m.y;
        set_mouse_position(m.x, m.y);
        set_mouse_buttons(m.buttons);
    }
    for (std::uint16_t code : s.typematic.take(s.typed, now))
        push_key(code);
    s.typed.clear();
    for (int n = s.typematic.due(now); n > 0; --n)
        push_key(s.typematic.code());
}

void toggle_fullscreen(State& s)
{
    bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    measure_refresh(s);
    measure_view(s);
    s.must_present = true;
}

void take_key(State& s, const SDL_KeyboardEvent& k)
{
    SDL_Scancode key = k.keysym.scancode;
    bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
    if (key == SDL_SCANCODE_F11 || (enter && (k.keysym.mod & KMOD_ALT))) {
        if (!k.repeat)
            toggle_fullscreen(s);
        return;
    }
    if (s.scripted)
        return;
    // The desktop's repeats are dropped: held keys repeat at the BIOS's rate instead.
    s.keys.key_down(KeyDown{key, k.keysym.mod, k.keysym.sym, k.repeat != 0}, s.typed);
}

void take_window_event(State& s, const SDL_WindowEvent& w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A release outside the window never arrives; a stuck button would click forever.
        s.keys.key_up(TypedKey::every_key, s.typed);
        if (s.buttons && !s.scripted) {
            s.buttons = 0;
            s.clicks.push(MouseState{s.clicks.shown().x, s.clicks.shown().y, 0});
        }
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        measure_view(s);
        s.must_present = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: s.must_present = true; break;
    case SDL_WINDOWEVENT_MOVED: measure_refresh(s); break;
    default: break;
    }
}

// Takes one event in; false for those that change nothing the program waits on (motion).
bool take_event(State& s, const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: throw ProgramExit{0};
    case SDL_KEYDOWN: take_key(s, e.key); break;
    case SDL_KEYUP: s.keys.key_up(e.key.keysym.scancode, s.typed); break;
    case SDL_TEXTINPUT:
        if (!s.scripted)
            s.keys.text(e.text.text, s.typed);
        break;
    case SDL_MOUSEMOTION:
        if (!s.scripted)
            feed_motion(s, e.motion.x, e.motion.y);
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (s.scripted)
            break;
        feed_motion(s, e.button.x, e.button.y);
        feed_button(s, e.button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT: take_window_event(s, e.window); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: s.must_present = true; break;
    default: break;
    }
    return true;
}

// Takes in every pending event, first waiting up to wait_ms for one; true when any came.
// One pump a call: the games poll in tight loops, and each pump is a round of system calls.
bool take_events(State& s, std::uint32_t wait_ms)
{
    if (!s.video_up) {
        if (wait_ms)
            std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
        return false;
    }
    SDL_Event e;
    bool any = false;
    if (wait_ms) {
        if (SDL_WaitEventTimeout(&e, static_cast<int>(wait_ms)) != 0)
            any = take_event(s, e);
    } else {
        SDL_PumpEvents();
    }
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        any = take_event(s, e) || any;
    s.keys.end_batch(s.typed);
    s.last_pump_us = micros_since(s);
    deliver(s, s.last_pump_us);
    return any;
}

// While a script drives the mouse, the arrow goes where the script put the driver's pointer.
bool follow_script(State& s)
{
    if (!s.scripted)
        return false;
    int x = 0;
    int y = 0;
    mouse_position(x, y);
    if (x == s.pointer_x && y == s.pointer_y)
        return false;
    s.pointer_x = x;
    s.pointer_y = y;
    return true;
}

std::string program_name() { return program_invocation_short_name ? program_invocation_short_name : "zantor"; }

}  // namespace
}  // namespace sdl

using namespace sdl;

SdlHost::SdlHost(const Options& options) : state_(new State)
{
    state_->options = options;
    state_->epoch =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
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
    if (state_->window)
        SDL_SetWindowTitle(state_->window, title.c_str());
}

void SdlHost::set_volume(int percent) { state_->synth.volume = std::clamp(percent, 0, 100); }

void SdlHost::set_busy_poll(bool busy) { state_->busy_poll = busy; }

SdlHost::Presentation SdlHost::last_presentation() const
{
    const State& s = *state_;
    return Presentation{s.presented.at_us, s.presented.generation, s.present_interval_us, s.present_cost_us};
}

void SdlHost::set_scripted(bool scripted)
{
    state_->scripted = scripted;
    state_->typematic.stop();
}

bool SdlHost::open_screen(std::string& reason)
{
    State& s = *state_;
    if (s.video_up)
        return true;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    bool started = false;
    {
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!started)
        return fail(s, reason, SDL_GetError());
    s.video_up = true;
    if (stand_in_driver(SDL_GetCurrentVideoDriver()))
        return fail(s, reason, "No available video device");
    if (!create_window(s))
        return fail(s, reason, SDL_GetError());
    SDL_ShowCursor(SDL_DISABLE);
    // The layout's characters come as text; the keys' places come with the key events.
    SDL_StartTextInput();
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
    free_cursor(s);
    if (s.sharp_texture)
        SDL_DestroyTexture(s.sharp_texture);
    if (s.page_texture)
        SDL_DestroyTexture(s.page_texture);
    if (s.renderer)
        SDL_DestroyRenderer(s.renderer);
    if (s.window)
        SDL_DestroyWindow(s.window);
    s.sharp_texture = s.page_texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
    if (s.video_up)
        SDL_Quit();
    s.video_up = false;
}

std::string SdlHost::driver_name()
{
    const char* video = state_->video_up ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!video)
        return "SDL";
    std::string name = std::string("SDL ") + video;
    return name.size() <= 10 ? name : std::string(video).substr(0, 10);
}

std::uint64_t SdlHost::now_us() { return micros_since(*state_); }

std::int64_t SdlHost::epoch_at_start() { return state_->epoch; }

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
        if (now - s.last_pump_us >= pump_interval_us)
            take_events(s, 0);
        else
            deliver(s, now);
        present_if_due(s, now, false);
        return;
    }
    // Nothing changed since the last poll: a busy wait for a key must not burn a core.
    present_if_due(s, now, false);
    bool drowsy = now - s.last_news_us >= drowsy_after_us;
    if (take_events(s, drowsy ? drowsy_wait_ms : 1))
        s.last_news_us = now;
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
        if (now >= end)
            return;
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

void SdlHost::speaker_changed(unsigned hz) { queue_speaker_change(*state_, hz); }

void SdlHost::warp_pointer(int x, int y)
{
    State& s = *state_;
    s.pointer_x = clamp_x(x);
    s.pointer_y = clamp_y(y);
    if (!s.window || s.scripted)
        return;
    // Only a window the player is using may take the desktop's pointer.
    if (SDL_GetMouseFocus() != s.window && SDL_GetKeyboardFocus() != s.window)
        return;
    int wx = 0;
    int wy = 0;
    window_point(s.view, s.pointer_x, s.pointer_y, wx, wy);
    SDL_WarpMouseInWindow(s.window, wx, wy);
}

}  // namespace pc
