// The seam between the PC services and what runs them: a window (SDL2), a browser page or the headless host.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

class Host {
public:
    virtual ~Host() = default;

    // The screen. open_screen fails with a reason when no display can be had.
    virtual bool open_screen(std::string& reason) = 0;
    virtual void close_screen() = 0;
    virtual std::string driver_name() = 0;

    // Program time in microseconds since the host started; never goes back.
    virtual std::uint64_t now_us() = 0;
    // Calendar time (seconds since 1970) at now_us() == 0.
    virtual std::int64_t epoch_at_start() = 0;

    // One input poll: take in events, show a changed visual page, let a little time pass
    // when nothing is new. May throw ProgramExit (window closed) or the runner's end of script.
    virtual void poll() = 0;
    // Let this much program time pass, polling meanwhile.
    virtual void sleep_us(std::uint64_t us) = 0;

    // The speaker changed (on the program's thread: the tick handler runs there too).
    virtual void speaker_changed(unsigned hz) = 0;
    // The mouse driver moved the pointer (function 4).
    virtual void warp_pointer(int x, int y) = 0;

    // The periodic call of the 1Ch vector (pc::run_timer_tick).
    virtual bool start_ticks() = 0;
    virtual void stop_ticks() = 0;

    // Program time jumps ahead to `us` and goes on from there at the wall clock's now, its ticks
    // from the first after it: a kept game was played up to where it was left meanwhile.
    virtual void go_on_from(std::uint64_t us) = 0;
};

// The host the services run on. None is set before the runner sets one.
void set_host(Host* host);
Host& host();
bool has_host();

// ---- what a host feeds in ----
void push_key(std::uint16_t code);      // into the BIOS queue (dropped when full)
void set_mouse_position(int x, int y);  // clamped into 0..639 x 0..349
void set_mouse_buttons(int buttons);    // bit 0 left, bit 1 right
void set_mouse_driver_present(bool present);
// Sees every input a host feeds in, as it is fed; a session recorder is one. Not reset by
// reset_machine, like the host.
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void key_fed(std::uint16_t code) = 0;
    virtual void pointer_fed(int x, int y) = 0;  // clamped
    virtual void buttons_fed(int buttons) = 0;
};
void set_input_tap(InputTap* tap);  // null: none
InputTap* input_tap();
// What a host reads back: where the driver's pointer is.
void mouse_position(int& x, int& y);
// How often the program has read the driver (function 3): a host that holds a quick click's
// release until the press has been read waits for this to move on.
std::uint64_t mouse_reads();
// One timer interrupt: calls the handler in vector 1Ch, never concurrently with itself.
void run_timer_tick();

// Returns every service word to its start value (queue, mouse, speaker, vector, heap, generator, console).
void reset_machine();

}  // namespace pc
