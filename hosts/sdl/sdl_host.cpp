// The host for players: SDL's events as the keyboard and the mouse, the program's clock paced by the wall's.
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

std::uint64_t wall_micros(const State& s)
{
    std::lock_guard<std::mutex> lock(s.wall_mutex);
    return s.wall.at(real_micros(s));
}

static bool away(const State& s)
{
    std::lock_guard<std::mutex> lock(s.wall_mutex);
    return s.wall.stopped();
}

// While the window is away the wall clock, and with it the program, its tick and its speaker,
// stand still.
void update_away(State& s)
{
    bool now_away = s.minimized || (s.unfocused && s.options.pause_on_focus_loss);
    {
        std::lock_guard<std::mutex> lock(s.wall_mutex);
        if (now_away == s.wall.stopped())
            return;
        if (now_away)
            s.wall.stop(real_micros(s));
        else
            s.wall.go(real_micros(s));
    }
    pause_audio(s, now_away);
    if (!now_away)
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

// Hands the machine what the window brought, after the program's clock has moved to the stop
// it came at and run the ticks due there, as a script's command is on the headless host: the
// mouse one click at a time, the keys, the repeat, all in program time.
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
    s.input_arrived_us = 0;
    // The picture as it stands at this stop, which a replay's shot at this time shows too.
    if (s.screenshot_due && s.screenshot)
        s.screenshot();
    s.screenshot_due = false;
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
        s.screenshot_due = s.screenshot_due || !k.repeat;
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

// Takes one event in.
void take_event(State& s, const SDL_Event& e)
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
        break;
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
}

// What the program may answer: a key, a button, the pointer's move.
bool is_input(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return true;
    case SDL_WINDOWEVENT: return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    default: return false;
    }
}

void take_in(State& s, const SDL_Event& e)
{
    take_event(s, e);
    if (!is_input(e) || s.scripted)
        return;
    s.news = true;
    if (!s.input_arrived_us)
        s.input_arrived_us = std::max<std::uint64_t>(wall_micros(s), 1);
}

// Takes in every pending event, first waiting up to wait_ms for one. One pump a call: each
// pump is a round of system calls.
void take_events(State& s, std::uint32_t wait_ms)
{
    if (!s.video_up) {
        if (wait_ms)
            std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
        return;
    }
    SDL_Event e;
    if (wait_ms) {
        if (SDL_WaitEventTimeout(&e, static_cast<int>(wait_ms)) != 0)
            take_in(s, e);
    } else {
        SDL_PumpEvents();
    }
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        take_in(s, e);
    s.keys.end_batch(s.typed);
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

// Milliseconds to wait for an event, rounded up so that the wait ends at or after `due`.
std::uint32_t wait_ms(std::uint64_t now, std::uint64_t due)
{
    return due <= now ? 0 : static_cast<std::uint32_t>(std::min<std::uint64_t>((due - now + 999) / 1000, 1000));
}

// The naive reference of the benchmarks: it looks for events without ever sleeping.
void spin(State& s, std::uint64_t wait_us)
{
    std::uint64_t end = wall_micros(s) + wait_us;
    do
        take_events(s, 0);
    while (!s.news && wall_micros(s) < end);
}

// What the program's clock needs of the window. Each wait first shows a finished drawing step,
// then sleeps until an event comes, the wait is over or a present held back is due. While the
// window is away the wall clock stands still, and the program with it.
class WindowPacer : public Pacer {
public:
    explicit WindowPacer(State& s) : s_(s) {}
    std::uint64_t wall_us() override { return wall_micros(s_); }
    void wait(std::uint64_t wait_us) override
    {
        rest_idle_audio(s_);
        s_.generation_at_wait = gfx::visual_generation();
        if (s_.busy_poll)
            return spin(s_, wait_us);
        // A poll in the middle of a drawing step shows it only once it is finished or stale.
        std::uint64_t now = wall_micros(s_);
        bool waiting = !s_.drawing_step;
        present_if_due(s_, now, waiting);
        take_events(s_, wait_ms(now, std::min(now + wait_us, present_due_us(s_, waiting))));
        while (s_.video_up && away(s_))
            take_events(s_, away_wait_ms);
    }
    bool take_news() override
    {
        bool news = s_.news;
        s_.news = false;
        return news;
    }
    bool drawing() override { return gfx::visual_generation() != s_.generation_at_wait; }
    void tick() override { run_timer_tick(); }

private:
    State& s_;
};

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
    // The layout's characters come as text; the keys' places come with the key events.
    SDL_StartTextInput();
    measure_refresh(s);
    s.must_present = true;
    note_window_state(s);
    open_audio(s);
    present(s, wall_micros(s));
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

std::uint64_t SdlHost::now_us() { return state_->program.now_us(); }

std::int64_t SdlHost::epoch_at_start() { return state_->epoch; }

// The program polls: a finished drawing step is shown, and the program's clock moves a
// millisecond, waiting for the wall clock when it is ahead; what came meanwhile is then fed in.
void SdlHost::poll()
{
    State& s = *state_;
    std::uint64_t now = wall_micros(s);
    bool news = follow_script(s);
    bool drawing = gfx::visual_generation() != s.seen_generation;
    note_activity(s, now);
    s.drawing_step = news || drawing;
    present_if_due(s, now, !s.drawing_step);
    WindowPacer pacer(s);
    s.program.poll(pacer);
    deliver(s, s.program.now_us());
}

void SdlHost::sleep_us(std::uint64_t us)
{
    State& s = *state_;
    std::uint64_t now = wall_micros(s);
    follow_script(s);
    note_activity(s, now);
    s.drawing_step = false;
    present_if_due(s, now, true);
    WindowPacer pacer(s);
    s.program.sleep(pacer, us);
    deliver(s, s.program.now_us());
}

std::uint64_t SdlHost::wall_us() const { return wall_micros(*state_); }

std::uint64_t SdlHost::input_arrived_us() const
{
    const State& s = *state_;
    return s.input_arrived_us ? s.input_arrived_us : wall_micros(s);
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

// The 1Ch handler runs on the program's thread as its clock crosses each tick boundary.
bool SdlHost::start_ticks()
{
    state_->program.start_ticks();
    return true;
}

void SdlHost::stop_ticks() { state_->program.stop_ticks(); }

// The machine's pointer and buttons are the kept game's now: the player's own are fed afresh,
// and a click held back for the program before the jump is let go.
void SdlHost::go_on_from(std::uint64_t us)
{
    State& s = *state_;
    s.program.go_on_from(us, wall_micros(s));
    s.clicks = ClickKeeper{};
    s.clicks.push(MouseState{s.pointer_x, s.pointer_y, s.buttons});
    s.typematic.stop();
    s.typed.clear();
    s.must_present = true;
}

}  // namespace pc
