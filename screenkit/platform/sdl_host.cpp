// The host for players: an SDL2 window, the real monotonic clock, the speaker as a square wave.
#include "sdl_host.h"

#include <SDL.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "graphics.h"
#include "headless_host.h"
#include "pc.h"

namespace pc {

// ---------------------------------------------------------------------------------------------
// Keys: SDL scan codes to BIOS codes of a US keyboard.

namespace {

struct TypingKey {
    SDL_Scancode key;
    std::uint8_t scan;
    char plain;
    char shifted;
};

const TypingKey typing_keys[] = {
    {SDL_SCANCODE_1, 0x02, '1', '!'},          {SDL_SCANCODE_2, 0x03, '2', '@'},
    {SDL_SCANCODE_3, 0x04, '3', '#'},          {SDL_SCANCODE_4, 0x05, '4', '$'},
    {SDL_SCANCODE_5, 0x06, '5', '%'},          {SDL_SCANCODE_6, 0x07, '6', '^'},
    {SDL_SCANCODE_7, 0x08, '7', '&'},          {SDL_SCANCODE_8, 0x09, '8', '*'},
    {SDL_SCANCODE_9, 0x0A, '9', '('},          {SDL_SCANCODE_0, 0x0B, '0', ')'},
    {SDL_SCANCODE_MINUS, 0x0C, '-', '_'},      {SDL_SCANCODE_EQUALS, 0x0D, '=', '+'},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, '[', '{'}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B, ']', '}'},
    {SDL_SCANCODE_SEMICOLON, 0x27, ';', ':'},  {SDL_SCANCODE_APOSTROPHE, 0x28, '\'', '"'},
    {SDL_SCANCODE_GRAVE, 0x29, '`', '~'},      {SDL_SCANCODE_BACKSLASH, 0x2B, '\\', '|'},
    {SDL_SCANCODE_COMMA, 0x33, ',', '<'},      {SDL_SCANCODE_PERIOD, 0x34, '.', '>'},
    {SDL_SCANCODE_SLASH, 0x35, '/', '?'},      {SDL_SCANCODE_SPACE, 0x39, ' ', ' '},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, '*', '*'}, {SDL_SCANCODE_KP_MINUS, 0x4A, '-', '-'},
    {SDL_SCANCODE_KP_PLUS, 0x4E, '+', '+'},    {SDL_SCANCODE_KP_DIVIDE, 0x35, '/', '/'},
};

struct CursorKey {
    SDL_Scancode key;
    std::uint8_t scan;
    char digit;  // what the key types on the keypad with num lock; 0 off the keypad
};

const CursorKey cursor_keys[] = {
    {SDL_SCANCODE_UP, 0x48, 0},       {SDL_SCANCODE_DOWN, 0x50, 0},     {SDL_SCANCODE_LEFT, 0x4B, 0},
    {SDL_SCANCODE_RIGHT, 0x4D, 0},    {SDL_SCANCODE_HOME, 0x47, 0},     {SDL_SCANCODE_END, 0x4F, 0},
    {SDL_SCANCODE_PAGEUP, 0x49, 0},   {SDL_SCANCODE_PAGEDOWN, 0x51, 0}, {SDL_SCANCODE_INSERT, 0x52, 0},
    {SDL_SCANCODE_DELETE, 0x53, 0},   {SDL_SCANCODE_KP_7, 0x47, '7'},   {SDL_SCANCODE_KP_8, 0x48, '8'},
    {SDL_SCANCODE_KP_9, 0x49, '9'},   {SDL_SCANCODE_KP_4, 0x4B, '4'},   {SDL_SCANCODE_KP_5, 0x4C, '5'},
    {SDL_SCANCODE_KP_6, 0x4D, '6'},   {SDL_SCANCODE_KP_1, 0x4F, '1'},   {SDL_SCANCODE_KP_2, 0x50, '2'},
    {SDL_SCANCODE_KP_3, 0x51, '3'},   {SDL_SCANCODE_KP_0, 0x52, '0'},   {SDL_SCANCODE_KP_PERIOD, 0x53, '.'},
};

// Set-1 scan codes of A to Z.
const std::uint8_t letter_scans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                       0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                       0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

std::uint16_t code_of(int scan, int ascii)
{
    return static_cast<std::uint16_t>((scan << 8) | (ascii & 0xFF));
}

std::uint16_t letter_code(int index, int mod)
{
    int scan = letter_scans[index];
    if (mod & KMOD_ALT) return code_of(scan, 0);
    if (mod & KMOD_CTRL) return code_of(scan, index + 1);
    bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
    return code_of(scan, (upper ? 'A' : 'a') + index);
}

// F1..F10 and F11, F12 with the BIOS's separate codes for shift, ctrl and alt.
std::uint16_t function_code(int index, int mod)
{
    if (index >= 10) {
        int base = (mod & KMOD_ALT) ? 0x8B : (mod & KMOD_CTRL) ? 0x89 : (mod & KMOD_SHIFT) ? 0x87 : 0x85;
        return code_of(base + index - 10, 0);
    }
    int base = (mod & KMOD_ALT) ? 0x68 : (mod & KMOD_CTRL) ? 0x5E : (mod & KMOD_SHIFT) ? 0x54 : 0x3B;
    return code_of(base + index, 0);
}

std::uint16_t control_code(int key, int mod)
{
    bool ctrl = (mod & KMOD_CTRL) != 0;
    switch (key) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return code_of(0x1C, ctrl ? 0x0A : 0x0D);
    case SDL_SCANCODE_ESCAPE: return code_of(0x01, 0x1B);
    case SDL_SCANCODE_BACKSPACE: return code_of(0x0E, ctrl ? 0x7F : 0x08);
    case SDL_SCANCODE_TAB: return code_of(0x0F, (mod & KMOD_SHIFT) ? 0 : 0x09);
    default: return 0;
    }
}

std::uint16_t cursor_code(const CursorKey& k, int mod)
{
    bool digits = k.digit && (((mod & KMOD_NUM) != 0) != ((mod & KMOD_SHIFT) != 0));
    if (digits) return code_of(k.scan, k.digit);
    if (k.digit == '5') return 0;  // the keypad's middle key has no cursor meaning
    return code_of(k.scan, 0);
}

}  // namespace

std::uint16_t bios_code(int key, int mod)
{
    if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) return letter_code(key - SDL_SCANCODE_A, mod);
    if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12) return function_code(key - SDL_SCANCODE_F1, mod);
    for (const TypingKey& k : typing_keys) {
        if (k.key == key) return code_of(k.scan, (mod & KMOD_SHIFT) ? k.shifted : k.plain);
    }
    for (const CursorKey& k : cursor_keys) {
        if (k.key == key) return cursor_code(k, mod);
    }
    return control_code(key, mod);
}

// ---------------------------------------------------------------------------------------------
// The host's records.

namespace {

using Clock = std::chrono::steady_clock;

constexpr int audio_rate = 48000;
constexpr float speaker_volume = 0.18f;
constexpr float ramp_step = speaker_volume / 96;  // about 2 ms from silence to full
constexpr std::uint64_t pump_interval_us = 1000;  // while the picture keeps changing
constexpr std::uint64_t settle_us = 30000;        // a hidden pointer and a still picture: drawing is over
constexpr std::uint64_t stale_us = 100000;        // drawing that never rests (a count-up with the pointer held hidden)
constexpr std::uint32_t longest_slice_ms = 4;
// Each wake-up costs a context switch: after a while of nothing new a poll waits longer,
// still waking at once for input.
constexpr std::uint64_t drowsy_after_us = 250000;
constexpr std::uint32_t drowsy_wait_ms = 10;
constexpr int fitted_decorations = 48;            // title bar and panels the desktop keeps

// The square wave the audio callback plays; hz is the only word other threads write.
struct Synth {
    std::atomic<unsigned> hz{0};
    double phase = 0;  // 0..1 through one period
    double sounding_hz = 0;
    float amp = 0;
};

struct Ticker {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
};

struct Presented {
    std::uint64_t generation = ~std::uint64_t{0};
    bool pointer_shown = false;
    int x = -1;
    int y = -1;
    std::uint64_t at_us = 0;
    bool ever = false;
    std::uint64_t behind_since_us = 0;  // when the screen first lagged behind the page, if it does
    bool behind = false;
};

}  // namespace

struct SdlHost::State {
    Clock::time_point start = Clock::now();
    std::int64_t epoch = 0;
    std::string title;

    bool video_up = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* page_texture = nullptr;   // 640 x 350, the visual page and the pointer
    SDL_Texture* sharp_texture = nullptr;  // the page at whole multiples, scaled smoothly from there
    int sharp_w = 0;
    int sharp_h = 0;
    std::uint64_t present_interval_us = 16667;  // one display refresh
    std::uint64_t present_cost_us = 0;          // a running mean of what a present takes
    bool smooth = true;                         // the sharp-then-smooth scaling pass

    SDL_AudioDeviceID audio = 0;
    Synth synth;
    Ticker ticker;

    int pointer_x = SCREEN_WIDTH / 2;  // PC pixels, as last fed to the mouse driver
    int pointer_y = SCREEN_HEIGHT / 2;
    int buttons = 0;

    Presented presented;
    bool must_present = false;
    std::uint64_t seen_generation = 0;
    bool seen_pointer_shown = false;
    std::uint64_t quiet_since_us = 0;
    std::uint64_t last_pump_us = 0;
    std::uint64_t last_news_us = 0;  // the last event, drawing or script step a poll saw

    ScriptPlayer script;
    std::vector<ScriptCommand> script_commands;  // a copy, to follow the pointer the script moves
    std::size_t script_next = 0;
    bool scripted = false;
};

namespace {

using State = SdlHost::State;

std::uint64_t micros_since(const State& s)
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - s.start).count());
}

// ---------------------------------------------------------------------------------------------
// Geometry: the 640 x 350 page fills the largest 4:3 rectangle, as on a PC monitor.

SDL_Rect fit_4_3(int w, int h)
{
    SDL_Rect r;
    if (w * 3 > h * 4) {
        r.h = h;
        r.w = h * 4 / 3;
    } else {
        r.w = w;
        r.h = w * 3 / 4;
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

SDL_Rect window_picture(const State& s)
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    return fit_4_3(std::max(w, 1), std::max(h, 1));
}

void initial_window_size(int& w, int& h)
{
    w = 1280;
    h = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    SDL_Rect room = fit_4_3(usable.w, std::max(usable.h - fitted_decorations, 240));
    if (room.w < w) {
        w = room.w;
        h = room.h;
    }
}

// ---------------------------------------------------------------------------------------------
// The pointer: the mouse driver's arrow, drawn at PC pixel scale over the copy of the page.

const char* const arrow[16] = {
    "X..........", "XX.........", "XWX........", "XWWX.......", "XWWWX......", "XWWWWX.....",
    "XWWWWWX....", "XWWWWWWX...", "XWWWWWWWX..", "XWWWWWWWWX.", "XWWWWWXXXXX", "XWWXWWX....",
    "XWX.XWWX...", "XX..XWWX...", "X....XWWX..", ".....XXXX..",
};

void draw_arrow(std::uint32_t* pixels, int pitch_words, int px, int py)
{
    for (int r = 0; r < 16; ++r) {
        int y = py + r;
        if (y < 0 || y >= SCREEN_HEIGHT) continue;
        for (int c = 0; arrow[r][c]; ++c) {
            int x = px + c;
            char ink = arrow[r][c];
            if (ink == '.' || x < 0 || x >= SCREEN_WIDTH) continue;
            pixels[y * pitch_words + x] = ink == 'W' ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Presenting.

void copy_page(State& s, bool pointer_shown)
{
    void* raw = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(s.page_texture, nullptr, &raw, &pitch) != 0) return;
    auto* out = static_cast<std::uint32_t*>(raw);
    int words = pitch / 4;
    const std::uint8_t* page = gfx::is_open() ? gfx::page_pixels(getvisualpage()) : nullptr;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        std::uint32_t* row = out + y * words;
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            row[x] = page ? 0xFF000000u | gfx::ega_palette[page[y * SCREEN_WIDTH + x] & 15] : 0xFF000000u;
        }
    }
    if (pointer_shown) draw_arrow(out, words, s.pointer_x, s.pointer_y);
    SDL_UnlockTexture(s.page_texture);
}

// Nearest scaling to whole multiples and smooth scaling from there keeps the pixels sharp
// without the uneven line heights that 350 lines stretched to any height would get.
SDL_Texture* sharp_copy(State& s, const SDL_Rect& dst)
{
    int kx = (dst.w + SCREEN_WIDTH - 1) / SCREEN_WIDTH;
    int ky = (dst.h + SCREEN_HEIGHT - 1) / SCREEN_HEIGHT;
    if (!s.smooth || (kx <= 1 && ky <= 1)) return s.page_texture;
    int w = kx * SCREEN_WIDTH;
    int h = ky * SCREEN_HEIGHT;
    if (!s.sharp_texture || s.sharp_w != w || s.sharp_h != h) {
        if (s.sharp_texture) SDL_DestroyTexture(s.sharp_texture);
        s.sharp_texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!s.sharp_texture) return s.page_texture;
        SDL_SetTextureScaleMode(s.sharp_texture, SDL_ScaleModeLinear);
        s.sharp_w = w;
        s.sharp_h = h;
    }
    if (SDL_SetRenderTarget(s.renderer, s.sharp_texture) != 0) return s.page_texture;
    SDL_RenderCopy(s.renderer, s.page_texture, nullptr, nullptr);
    SDL_SetRenderTarget(s.renderer, nullptr);
    return s.sharp_texture;
}

void note_presented(State& s, std::uint64_t now, bool pointer_shown)
{
    s.presented.generation = gfx::visual_generation();
    s.presented.pointer_shown = pointer_shown;
    s.presented.x = s.pointer_x;
    s.presented.y = s.pointer_y;
    s.presented.at_us = now;
    s.presented.ever = true;
    s.presented.behind = false;
    s.must_present = false;
}

void present(State& s, std::uint64_t now)
{
    std::uint64_t began = micros_since(s);
    bool first = !s.presented.ever;  // it waits for the window to map: no measure of the renderer
    bool shown = mouse_cursor_shown();
    note_presented(s, now, shown);
    copy_page(s, shown);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    SDL_Rect dst = fit_4_3(std::max(w, 1), std::max(h, 1));
    SDL_Texture* picture = sharp_copy(s, dst);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, picture, nullptr, &dst);
    SDL_RenderPresent(s.renderer);
    std::uint64_t cost = std::min<std::uint64_t>(micros_since(s) - began, 50000);
    if (!first) s.present_cost_us = (3 * s.present_cost_us + cost) / 4;
}

// Where pictures are drawn by the CPU (SDL's software renderer, or Mesa's llvmpipe under a
// virtual X server or in a VM) a present costs milliseconds of the program's thread, and the
// smoothing pass would double that.
bool drawn_by_cpu(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(0x1F01) : nullptr;  // GL_RENDERER
    if (!name) return false;
    std::string text = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"}) {
        if (text.find(soft) != std::string::npos) return true;
    }
    return false;
}

// Notes when the picture or the pointer's visibility last changed, to tell a finished
// drawing step from one in progress.
void note_activity(State& s, std::uint64_t now)
{
    std::uint64_t generation = gfx::visual_generation();
    bool shown = mouse_cursor_shown();
    if (generation != s.seen_generation || shown != s.seen_pointer_shown) {
        s.seen_generation = generation;
        s.seen_pointer_shown = shown;
        s.quiet_since_us = now;
    }
}

void present_if_due(State& s, std::uint64_t now, bool in_sleep)
{
    if (!s.renderer) return;
    bool shown = mouse_cursor_shown();
    Presented& p = s.presented;
    bool moved = shown && (s.pointer_x != p.x || s.pointer_y != p.y);
    bool changed = gfx::visual_generation() != p.generation || shown != p.pointer_shown || moved;
    if (!changed && !s.must_present) return;
    if (!p.behind) {
        p.behind = true;
        p.behind_since_us = now;
    }
    // A slow renderer gets no more than a third of the program's time.
    std::uint64_t gap = std::max(s.present_interval_us, 3 * s.present_cost_us);
    if (p.ever && now - p.at_us < gap) return;
    // The toolkit hides the pointer around every drawing step: a shown pointer means a finished step.
    bool finished = shown || in_sleep || !mouse_driver_present() || now - s.quiet_since_us >= settle_us;
    if (finished || s.must_present || now - p.behind_since_us >= stale_us) present(s, now);
}

void measure_refresh(State& s)
{
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(s.window);
    int hz = 60;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        hz = std::clamp(mode.refresh_rate, 30, 240);
    }
    s.present_interval_us = 1000000 / static_cast<std::uint64_t>(hz);
}

// ---------------------------------------------------------------------------------------------
// Input.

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

// ---------------------------------------------------------------------------------------------
// Scripts in the window.

bool write_shot(const std::string& file)
{
    return HeadlessHost::write_png(file, gfx::page_pixels(getvisualpage()));
}

bool play_script_step(State& s, std::uint64_t now)
{
    if (!s.scripted) return false;
    int applied = s.script.play_until(now, write_shot);
    for (int i = 0; i < applied && s.script_next < s.script_commands.size(); ++i) {
        const ScriptCommand& c = s.script_commands[s.script_next++];
        if (c.kind == ScriptCommand::Move) {
            s.pointer_x = clamp_x(c.a);
            s.pointer_y = clamp_y(c.b);
        }
    }
    if (s.script.used_up(now)) s.scripted = false;  // the player takes over
    return applied > 0;
}

// ---------------------------------------------------------------------------------------------
// Speaker: a PolyBLEP square wave, band-limited so that high notes do not alias into whistles.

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

// The libraries under SDL write their complaints about a missing display or sound card to
// stderr; to a player that is noise, and SDL reports the failure itself.
struct QuietStderr {
    int saved = dup(STDERR_FILENO);
    QuietStderr()
    {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr()
    {
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
};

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

// ---------------------------------------------------------------------------------------------
// Opening the window.

bool named_in(const char* list, const char* name)
{
    std::string names = list ? list : "";
    std::size_t at = 0;
    while (at <= names.size()) {
        std::size_t comma = std::min(names.find(',', at), names.size());
        if (SDL_strcasecmp(names.substr(at, comma - at).c_str(), name) == 0) return true;
        at = comma + 1;
    }
    return false;
}

// SDL's stand-in drivers show nothing; a player must hear that there is no display.
bool stand_in_driver(const char* name)
{
    static const char* const stand_ins[] = {"offscreen", "dummy", "evdev"};
    for (const char* s : stand_ins) {
        if (name && SDL_strcasecmp(name, s) == 0) return !named_in(SDL_getenv("SDL_VIDEODRIVER"), s);
    }
    return false;
}

bool fail(State& s, std::string& reason, const std::string& why)
{
    reason = why.empty() ? "No available video device" : why;
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s.video_up = false;
    return false;
}

bool create_window(State& s)
{
    int w = 0;
    int h = 0;
    initial_window_size(w, h);
    s.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) return false;
    SDL_SetWindowMinimumSize(s.window, 320, 240);
    // No vsync: the games poll in tight loops, and presents are paced by time instead.
    s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (!s.renderer) return false;
    s.page_texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!s.page_texture) return false;
    SDL_SetTextureScaleMode(s.page_texture, SDL_ScaleModeNearest);
    s.smooth = SDL_RenderTargetSupported(s.renderer) && !drawn_by_cpu(s.renderer);
    return true;
}

std::string program_name()
{
    return program_invocation_short_name ? program_invocation_short_name : "zantor";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The host.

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

void SdlHost::play_script(std::vector<ScriptCommand> commands)
{
    State& s = *state_;
    s.script_commands.insert(s.script_commands.end(), commands.begin(), commands.end());
    s.script.append(std::move(commands));
    s.scripted = true;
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
    if (s.audio) SDL_CloseAudioDevice(s.audio);
    s.audio = 0;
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
    bool news = play_script_step(s, now);
    bool drawing = gfx::visual_generation() != s.seen_generation;
    note_activity(s, now);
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
        play_script_step(s, now);
        note_activity(s, now);
        present_if_due(s, now, true);
        if (now >= end) return;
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
    state_->synth.hz.store(hz);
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

// ---------------------------------------------------------------------------------------------
// The timer tick: 1193182 / 65536 Hz from the monotonic clock, so it never drifts.

namespace {

Clock::duration tick_time(std::uint64_t n)
{
    std::uint64_t units = n * 65536;
    std::uint64_t ns = units / 1193182 * 1000000000ull + units % 1193182 * 1000000000ull / 1193182;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(ns));
}

std::uint64_t ticks_before(Clock::time_point start, Clock::time_point t)
{
    long double seconds = std::chrono::duration<long double>(t - start).count();
    return seconds > 0 ? static_cast<std::uint64_t>(seconds * 1193182.0L / 65536.0L) : 0;
}

void run_ticker(Ticker& t, Clock::time_point start)
{
    std::uint64_t n = ticks_before(start, Clock::now()) + 1;
    std::unique_lock<std::mutex> lock(t.mutex);
    while (!t.wake.wait_until(lock, start + tick_time(n), [&t] { return t.stop; })) {
        lock.unlock();
        run_timer_tick();
        lock.lock();
        // After a suspend the ticks that were missed are not worth a burst of calls.
        std::uint64_t due = ticks_before(start, Clock::now());
        n = due > n + 4 ? due + 1 : n + 1;
    }
}

}  // namespace

bool SdlHost::start_ticks()
{
    Ticker& t = state_->ticker;
    if (t.thread.joinable()) return true;
    t.stop = false;
    t.thread = std::thread(run_ticker, std::ref(t), state_->start);
    return true;
}

void SdlHost::stop_ticks()
{
    Ticker& t = state_->ticker;
    if (!t.thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        t.stop = true;
    }
    t.wake.notify_all();
    t.thread.join();
}

}  // namespace pc
