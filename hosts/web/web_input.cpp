// The browser host's input: DOM keys through the machine's key table, the mouse and touch
// mapped from the canvas box to the 640 x 350 page, Alt+Enter for full screen.
#include <emscripten/html5.h>

#include "host.h"
#include "keyboard.h"
#include "web_keys.h"
#include "web_state.h"

extern "C" {
void web_wake();
void web_wake_soon();
void web_toggle_full_screen();
double web_touch_x();
double web_touch_y();
}

namespace pc {
namespace web_host {

namespace {

const char* const canvas = "#screen";

unsigned modifiers_of(const EmscriptenKeyboardEvent& e)
{
    return (e.shiftKey ? key::SHIFT : 0u) | (e.ctrlKey ? key::CTRL : 0u) | (e.altKey ? key::ALT : 0u);
}

void news(State& s)
{
    s.news = true;
    web_wake();
}

// A finger's move alone wakes the program no more often than the page shows a frame: a pointer
// moved 60 times a second or more costs no more than the picture the program draws for it.
void moved(State& s)
{
    s.news = true;
    web_wake_soon();
}

// True keeps the browser from acting on the key as well.
EM_BOOL on_key_down(int, const EmscriptenKeyboardEvent* e, void* user)
{
    State& s = *static_cast<State*>(user);
    unsigned mods = modifiers_of(*e);
    if (web::is_full_screen_switch(e->code, mods)) {
        if (!e->repeat)
            web_toggle_full_screen();
        return true;
    }
    if (web::browser_keeps(e->code, mods, e->metaKey))
        return false;
    // Repeats arrive at the player's typematic rate and queue like the BIOS's own.
    std::uint16_t code = web::bios_code_of(e->code, e->key, mods);
    if (!code)
        return false;
    s.keys.push_back(code);
    news(s);
    return true;
}

// whole: the event names a CSS pixel (the mouse), else a point within one (a finger); w x h
// is the canvas's box.
void move_within(State& s, double x, double y, double w, double h, bool whole)
{
    web::page_point(x, y, w, h, whole, s.x, s.y);
    s.clicks.push(MouseState{s.x, s.y, s.buttons});
}

void move_to(State& s, double x, double y, bool whole)
{
    double w = 0;
    double h = 0;
    emscripten_get_element_css_size(canvas, &w, &h);
    move_within(s, x, y, w, h, whole);
}

int button_bit(unsigned short button) { return button == 0 ? 1 : button == 2 ? 2 : 0; }

void press(State& s, int bit)
{
    s.buttons |= bit;
    s.clicks.push(MouseState{s.x, s.y, s.buttons});
}

void release(State& s, int bit)
{
    s.buttons &= ~bit;
    s.clicks.push(MouseState{s.x, s.y, s.buttons});
}

// A press or a release; the page hands moves over itself (web_pointer_moved).
EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* user)
{
    State& s = *static_cast<State*>(user);
    move_to(s, e->targetX, e->targetY, true);
    int bit = button_bit(e->button);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && bit)
        press(s, bit);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && bit)
        release(s, bit);
    news(s);
    return true;
}

// A release outside the canvas still ends the press.
EM_BOOL on_window_mouse_up(int, const EmscriptenMouseEvent* e, void* user)
{
    State& s = *static_cast<State*>(user);
    int bit = button_bit(e->button);
    if (bit && (s.buttons & bit)) {
        release(s, bit);
        news(s);
    }
    return false;
}

// One finger is the left button.
EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* user)
{
    State& s = *static_cast<State*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged)
            continue;
        move_to(s, web_touch_x(), web_touch_y(), false);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            press(s, 1);
        if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
            release(s, 1);
        break;
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
        moved(s);
    else
        news(s);
    return true;
}

EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void* user)
{
    State& s = *static_cast<State*>(user);
    if (s.buttons) {
        s.buttons = 0;
        s.clicks.push(MouseState{s.x, s.y, 0});
    }
    news(s);
    return false;
}

}  // namespace

void listen_for_input(State& s)
{
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, &s, true, on_key_down);
    emscripten_set_mousedown_callback(canvas, &s, true, on_mouse);
    emscripten_set_mouseup_callback(canvas, &s, true, on_mouse);
    emscripten_set_mouseup_callback(window, &s, false, on_window_mouse_up);
    emscripten_set_touchstart_callback(canvas, &s, true, on_touch);
    emscripten_set_touchmove_callback(canvas, &s, true, on_touch);
    emscripten_set_touchend_callback(canvas, &s, true, on_touch);
    emscripten_set_touchcancel_callback(canvas, &s, true, on_touch);
    emscripten_set_blur_callback(window, &s, false, on_blur);
    s.listening = true;
}

void stop_listening(State& s)
{
    if (!s.listening)
        return;
    emscripten_html5_remove_all_event_listeners();
    s.listening = false;
}

void deliver_input(State& s)
{
    if (s.clicks.settle(mouse_reads(), s.clock.now_us())) {
        const MouseState& m = s.clicks.shown();
        set_mouse_position(m.x, m.y);
        set_mouse_buttons(m.buttons);
    }
    for (std::uint16_t code : s.keys)
        push_key(code);
    s.keys.clear();
}

}  // namespace web_host
}  // namespace pc

// The mouse's last move over the canvas, which the page keeps until the program wakes: a pointer
// moved 60 times a second calls into the program once a frame, not at each move.
extern "C" EMSCRIPTEN_KEEPALIVE void web_pointer_moved(double x, double y, double w, double h)
{
    pc::web_host::State& s = pc::web_host::state();
    pc::web_host::move_within(s, x, y, w, h, true);
    s.news = true;
}
