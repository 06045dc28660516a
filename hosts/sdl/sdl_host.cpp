// The host for players: SDL's events as the keyboard and the mouse, the clock, the host's calls.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "graphics.h"
#include "pc.h"
#include "sdl_state.h"
#include "timer.h"

namespace pc {
namespace sdl {

std::uint64_t real_micros(const State& s)
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - s.start).count());
}

std::uint64_t micros_since(const State& s)
{
    std::lock_guard<std::mutex> lock(s.ticker.mutex);
    return s.clock.at(real_micros(s));
}

// While the window is away the program, its tick and its speaker stand still.
void update_away(State& s)
{
    bool away = s.minimized || (s.unfocused && s.options.pause_on_focus_loss);
    {
        std::lock_guard<std::mutex> lock(s.ticker.mutex);
        if (away == s.clock.stopped())
            return;
        if (away)
            s.clock.stop(real_micros(s));
        else
            s.clock.go(real_micros(s));
    }
    s.ticker.wake.notify_all();
    pause_audio(s, away);
    if (!away)
        s.must_present = true;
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
    bool fed = false;
    if (s.clicks.settle(mouse_reads(), now)) {
        const MouseState& m = s.clicks.shown();
        s.pointer_x = m.x;
        s.pointer_y = m.y;
        set_mouse_position(m.x, m.y);
        set_mouse_buttons(m.buttons);
        fed = true;
    }
    for (std::uint16_t code : s.typematic.take(s.typed, now)) {
        push_key(code);
        fed = true;
    }
    s.typed.clear();
    for (int n = s.typematic.due(now); n > 0; --n) {
        push_key(s.typematic.code());
        fed = true;
    }
    // The program's loop may look at the other devices first: its next polls must not wait
    // before it reaches the one that got the input.
    if (fed)
        s.unread_polls = polls_to_read_input;
}

void note_window_state(State& s)
{
    s.left.opened = true;
    s.left.fullscreen = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!s.left.fullscreen)
        SDL_GetWindowSize(s.window, &s.left.w, &s.left.h);
}

void toggle_fullscreen(State& s)
{
    bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    note_window_state(s);
    measure_refresh(s);
    measure_view(s);
    s.must_present = true;
}

void take_key(State& s, const SDL_KeyboardEvent& k)
{
    SDL_Scancode key = k.keysym.scancode;
    KeyDown down{key, k.keysym.mod, k.keysym.sym, k.repeat != 0, k.timestamp};
    if (s.keys.switches_full_screen(down)) {
        if (!k.repeat)
            toggle_fullscreen(s);
        return;
    }
    if (key == SDL_SCANCODE_PRINTSCREEN) {
        if (!k.repeat && s.screenshot)
            s.screenshot();
        return;
    }
    if (s.scripted)
        return;
    // The desktop's repeats are dropped: held keys repeat at the BIOS's rate instead.
    s.keys.key_down(down, s.typed);
}

void take_window_event(State& s, const SDL_WindowEvent& w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        s.unfocused = false;
        update_away(s);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        s.unfocused = true;
        update_away(s);
        // A release outside the window never arrives; a stuck button would click forever.
        s.keys.key_up(TypedKey::every_key, s.typed);
        if (s.buttons && !s.scripted) {
            s.buttons = 0;
            s.clicks.push(MouseState{s.clicks.shown().x, s.clicks.shown().y, 0});
        }
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        note_window_state(s);
        measure_view(s);
        s.must_present = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        s.minimized = true;
        update_away(s);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        s.minimized = false;
        update_away(s);
        s.must_present = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED: s.must_present = true; break;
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

// The program does not run while its window is away: events are taken until it is back.
void wait_while_away(State& s)
{
    while (s.video_up && s.clock.stopped())
        take_events(s, 100);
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

// The next moment a poll must look again though no event comes: a present held back, a key's
// repeat, a click waiting its turn, the runner's next step, and for a program that polls,
// the next tick and the next second of its clock (what its loops wait for).
std::uint64_t next_wake_us(const State& s, std::uint64_t now, bool in_sleep)
{
    std::uint64_t due = std::min({present_due_us(s, true), s.typematic.next_us(),
                                  s.clicks.next_change_us(mouse_reads()), s.wake_by_us, now + longest_wait_us});
    if (in_sleep)
        return due;
    std::uint64_t tick = timer::tick_start_us(timer::ticks_at_us(now) + 1) + tick_margin_us;
    std::uint64_t second = (now / 1000000 + 1) * 1000000;
    return std::min({due, tick, second});
}

// Milliseconds to wait for an event, rounded up so that the wait ends at or after `due`.
std::uint32_t wait_ms(std::uint64_t now, std::uint64_t due)
{
    if (due <= now)
        return 0;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>((due - now + 999) / 1000, longest_wait_us / 1000));
}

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

void SdlHost::on_screenshot_key(std::function<void()> take) { state_->screenshot = std::move(take); }

void SdlHost::set_icon(int width, int height, std::vector<std::uint32_t> pixels)
{
    State& s = *state_;
    s.icon_w = width;
    s.icon_h = height;
    s.icon = std::move(pixels);
    show_icon(s);
}

void SdlHost::set_volume(int percent) { state_->synth.volume = std::clamp(percent, 0, 100); }

void SdlHost::set_audio_block(int frames)
{
    int block = sdl::audio_block;
    while (block < frames && block < audio_most_block)
        block *= 2;
    state_->synth.growth = speaker::BufferGrowth(audio_rate, block, audio_most_block);
}

int SdlHost::audio_block() const { return state_->synth.growth.block(); }

void SdlHost::set_busy_poll(bool busy) { state_->busy_poll = busy; }

SdlHost::WindowState SdlHost::window_state() const { return state_->left; }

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
    {
        Uint32 wake = SDL_RegisterEvents(1);
        std::lock_guard<std::mutex> lock(s.ticker.mutex);
        s.ticker.wake_event = wake == static_cast<Uint32>(-1) ? 0 : wake;
    }
    // The layout's characters come as text; the keys' places come with the key events.
    SDL_StartTextInput();
    measure_refresh(s);
    s.must_present = true;
    note_window_state(s);
    open_audio(s);
    present(s, now_us());
    return true;
}

void SdlHost::close_screen()
{
    State& s = *state_;
    {
        std::lock_guard<std::mutex> lock(s.ticker.mutex);
        s.ticker.wake_event = 0;
    }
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
    wait_while_away(s);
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
        // While the picture keeps changing (a count-up) pumping every poll would only slow it.
        if (now - s.last_pump_us >= pump_interval_us)
            take_events(s, 0);
        else
            deliver(s, now);
        present_if_due(s, now, false);
        return;
    }
    // Nothing changed since the last poll: the program waits (for a key, a tick), its drawing
    // step is over, and a busy wait for a key must not burn a core.
    present_if_due(s, now, true);
    if (s.unread_polls > 0) {
        --s.unread_polls;
        take_events(s, 0);
        return;
    }
    take_events(s, wait_ms(now, next_wake_us(s, now, false)));
}

void SdlHost::sleep_us(std::uint64_t us)
{
    State& s = *state_;
    std::uint64_t end = now_us() + us;
    for (;;) {
        wait_while_away(s);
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
        std::uint64_t left = std::min(end, std::max(next_wake_us(s, now, true), now + 1)) - now;
        if (left >= 1000) {
            take_events(s, wait_ms(now, now + left - left % 1000));
        } else {
            take_events(s, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(left));
        }
    }
}

void SdlHost::wake_by(std::uint64_t at_us) { state_->wake_by_us = at_us; }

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
