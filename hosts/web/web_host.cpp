// The browser host's clock, waiting, timer ticks, picture and speaker; the program yields to the
// page when its clock runs ahead of the page's, and its 1Ch handler runs at each tick boundary.
#include "web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "graphics.h"
#include "pc.h"
#include "pointer.h"
#include "web_state.h"

// The page's side, in web_library.js.
extern "C" {
int web_open_canvas();
void web_present(const std::uint32_t* rgba, int width, int height, int x, int y, int w, int h);
void web_wait(int ms);
double web_clock_ms();
void web_speaker(unsigned hz, double program_ms, double page_ms);
void web_ended(const char* program, int status);
void web_input_fed(int kind, int a, int b, double program_ms);
int web_frame_due();
}

namespace pc {
namespace web_host {

State& state()
{
    static State s;
    return s;
}

}  // namespace web_host

using web_host::State;
using web_host::state;

namespace {

constexpr int page_w = 640;
constexpr int page_h = 350;

// The page's clock: it stands still while the page is hidden.
std::uint64_t page_clock_us(const State& s)
{
    double ms = web_clock_ms() - s.start_ms;
    return ms > 0 ? static_cast<std::uint64_t>(ms * 1000.0) : 0;
}

std::uint32_t rgba_of(int colour)
{
    std::uint32_t rgb = gfx::ega_palette[colour & 15];
    return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

void draw_arrow(std::vector<std::uint32_t>& frame, int px, int py)
{
    const Picture& arrow = pointer_picture();
    for (int r = 0; r < arrow.height; ++r) {
        int y = py + r;
        for (int c = 0; c < arrow.width && y < page_h; ++c) {
            int x = px + c;
            std::uint8_t ink = arrow.pixels[r * arrow.width + c];
            if (ink != TRANSPARENT_PIXEL && x < page_w)
                frame[y * page_w + x] = rgba_of(ink);
        }
    }
}

struct Box {
    int x0, y0, x1, y1;  // inclusive; empty while x1 < x0
};

Box clipped(const gfx::Rect& r)
{
    return Box{std::max(r.x, 0), std::max(r.y, 0), std::min(r.x + r.w, page_w) - 1, std::min(r.y + r.h, page_h) - 1};
}

gfx::Rect arrow_area(int x, int y)
{
    const Picture& arrow = pointer_picture();
    return gfx::Rect{x, y, arrow.width, arrow.height};
}

// Makes the frame's part in `box` again from the visual page.
void convert(State& s, const Box& box)
{
    const std::uint8_t* page = gfx::page_pixels(getvisualpage());
    std::uint32_t palette[16];
    for (int i = 0; i < 16; ++i)
        palette[i] = rgba_of(i);
    for (int y = box.y0; y <= box.y1; ++y) {
        const std::uint8_t* from = page + y * page_w;
        std::uint32_t* to = &s.rgba[y * page_w];
        for (int x = box.x0; x <= box.x1; ++x)
            to[x] = palette[from[x] & 15];
    }
}

// The visual page with the driver's arrow over it, put on the canvas only when either changed,
// and then only the parts the device says changed and where the arrow was and is: a moving
// pointer or the eyes that follow it cost a few small rectangles, not the whole page.
void present_if_changed(State& s)
{
    if (!gfx::is_open())
        return;
    bool shown = mouse_cursor_shown();
    int x = 0;
    int y = 0;
    mouse_position(x, y);
    bool moved = shown && (x != s.shown_x || y != s.shown_y);
    if (gfx::visual_generation() == s.shown_generation && shown == s.shown_pointer && !moved)
        return;
    s.changes.clear();
    gfx::take_visual_changes(s.changes);
    if (s.rgba.empty()) {
        s.rgba.assign(page_w * page_h, 0);
        s.changes.assign(1, gfx::Rect{0, 0, page_w, page_h});
    }
    if (s.shown_pointer)
        s.changes.push_back(arrow_area(s.shown_x, s.shown_y));
    if (shown)
        s.changes.push_back(arrow_area(x, y));
    s.shown_generation = gfx::visual_generation();
    s.shown_pointer = shown;
    s.shown_x = x;
    s.shown_y = y;
    Box all{page_w, page_h, -1, -1};
    for (const gfx::Rect& r : s.changes) {
        Box box = clipped(r);
        if (box.x1 < box.x0 || box.y1 < box.y0)
            continue;
        convert(s, box);
        all =
            Box{std::min(all.x0, box.x0), std::min(all.y0, box.y0), std::max(all.x1, box.x1), std::max(all.y1, box.y1)};
    }
    if (shown)
        draw_arrow(s.rgba, x, y);
    if (all.x1 < all.x0)
        return;
    web_present(s.rgba.data(), page_w, page_h, all.x0, all.y0, all.x1 - all.x0 + 1, all.y1 - all.y0 + 1);
}

// What the program's clock needs of the page: each wait shows the picture first, and the page
// wakes the program after the wait, or at once when input comes. The stack unwinds and rewinds
// through ASYNCIFY.
class ThePage : public Pacer {
public:
    explicit ThePage(State& s) : s_(s) {}
    std::uint64_t wall_us() override { return page_clock_us(s_); }
    void wait(std::uint64_t wait_us) override
    {
        present_if_changed(s_);
        s_.generation_at_yield = gfx::visual_generation();
        web_wait(static_cast<int>((wait_us + 999) / 1000));
    }
    // A picture drawn before the page's next frame is due is not shown before it either: the
    // program need not hand over early for it.
    bool drawing() override { return gfx::visual_generation() != s_.generation_at_yield && web_frame_due(); }
    bool take_news() override
    {
        bool news = s_.news;
        s_.news = false;
        return news;
    }
    void tick() override { run_timer_tick(); }

private:
    State& s_;
};

// Tells the page each input as the machine is fed it, at the program time it is fed: a recording
// of the page, which replays on the headless host as a script.
class PageTap : public InputTap {
public:
    void key_fed(std::uint16_t code) override { web_input_fed(0, code, 0, now_ms()); }
    void pointer_fed(int x, int y) override { web_input_fed(1, x, y, now_ms()); }
    void buttons_fed(int buttons) override { web_input_fed(2, buttons, 0, now_ms()); }

private:
    static double now_ms() { return static_cast<double>(state().clock.now_us()) / 1000.0; }
};

PageTap page_tap;

}  // namespace

WebHost::WebHost(const Options& options)
{
    State& s = state();
    s = State{};
    s.start_ms = web_clock_ms();
    s.epoch =
        options.epoch_given ? options.epoch : static_cast<std::int64_t>(std::floor(emscripten_date_now() / 1000.0));
    set_input_tap(&page_tap);
}

WebHost::~WebHost()
{
    set_input_tap(nullptr);
    stop_ticks();
    close_screen();
}

bool WebHost::open_screen(std::string& reason)
{
    State& s = state();
    if (!web_open_canvas()) {
        reason = "No canvas on the page";
        return false;
    }
    if (!s.listening)
        web_host::listen_for_input(s);
    return true;
}

void WebHost::close_screen() { web_host::stop_listening(state()); }

std::string WebHost::driver_name() { return "WEB CANVAS"; }

std::uint64_t WebHost::now_us() { return state().clock.now_us(); }

std::int64_t WebHost::epoch_at_start() { return state().epoch; }

void WebHost::poll()
{
    State& s = state();
    ThePage page(s);
    s.clock.poll(page);
    web_host::deliver_input(s);
}

void WebHost::sleep_us(std::uint64_t us)
{
    State& s = state();
    ThePage page(s);
    s.clock.sleep(page, us);
    web_host::deliver_input(s);
}

void WebHost::speaker_changed(unsigned hz)
{
    // The page plays it where its program time falls on the page's clock, plus one latency.
    State& s = state();
    std::uint64_t now = s.clock.now_us();
    web_speaker(hz, static_cast<double>(now) / 1000.0, s.start_ms + static_cast<double>(s.clock.wall_at(now)) / 1000.0);
}

// A page cannot move the player's pointer: the arrow is drawn where the driver put it until
// the mouse moves again.
void WebHost::warp_pointer(int, int) {}

bool WebHost::start_ticks()
{
    state().clock.start_ticks();
    return true;
}

void WebHost::stop_ticks() { state().clock.stop_ticks(); }

// The machine's pointer and buttons are the kept game's now: the player's own are fed afresh.
void WebHost::go_on_from(std::uint64_t us)
{
    web_host::State& s = state();
    s.clock.go_on_from(us, page_clock_us(s));
    s.clicks = ClickKeeper{};
    s.clicks.push(MouseState{s.x, s.y, s.buttons});
    s.keys.clear();
    s.shown_generation = ~std::uint64_t{0};
}

std::uint64_t clock_us_now() { return state().clock.now_us(); }

std::uint64_t parked_us() { return state().clock.parked_us(); }

bool input_pending()
{
    const State& s = state();
    return !s.keys.empty() || s.clicks.next_change_us(mouse_reads()) != ~std::uint64_t{0};
}

void tell_page_program_ended(const char* program, int status)
{
    present_if_changed(state());
    web_ended(program, status);
}

}  // namespace pc

// What the page and its tests may read while the program waits: the program's clock, the
// visual page as colour numbers without the pointer, and the pointer.
extern "C" {

EMSCRIPTEN_KEEPALIVE double web_program_ms() { return static_cast<double>(pc::clock_us_now()) / 1000.0; }

// The program's clock when it last handed the page control: the picture is its state at that time.
EMSCRIPTEN_KEEPALIVE double web_parked_ms() { return static_cast<double>(pc::parked_us()) / 1000.0; }

EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_visual_page()
{
    return gfx::is_open() ? gfx::page_pixels(getvisualpage()) : nullptr;
}

// Where the arrow is drawn, as y * 640 + x, or -1 while the driver hides it.
EMSCRIPTEN_KEEPALIVE int web_pointer_at()
{
    int x = 0;
    int y = 0;
    pc::mouse_position(x, y);
    return pc::mouse_cursor_shown() ? y * 640 + x : -1;
}

// Where the driver has the mouse, shown or not, as y * 640 + x.
EMSCRIPTEN_KEEPALIVE int web_mouse_at()
{
    int x = 0;
    int y = 0;
    pc::mouse_position(x, y);
    return y * 640 + x;
}

// Input the page took that the machine has not been fed yet (a key that came during a wait, a
// release the click keeper holds).
EMSCRIPTEN_KEEPALIVE int web_input_pending() { return pc::input_pending() ? 1 : 0; }
}
