// The PC services the games take from the machine: keyboard, mouse driver, speaker, timer, clock, heap.
#pragma once

#include <cstdint>

namespace pc {

// ---- keyboard (BIOS codes: scan code in the high byte, ASCII in the low byte) ----
int bioskey(int command);  // 0: wait for a key and remove it; 1: the waiting key or 0; 2: shift state
int kbhit();
int getch();  // waits; returns the ASCII byte (0 for extended keys, whose scan code follows)

// ---- mouse driver ----
bool mouse_driver_present();  // stands for the interrupt 33h vector check
int mouse_reset();            // function 0: -1 when a driver answers
void mouse_show();            // function 1: the driver's counter goes up, shown at 0
void mouse_hide();            // function 2: the counter goes down
struct MouseReading {
    int x;
    int y;
    int buttons;  // bit 0 left, bit 1 right
};
MouseReading mouse_read();      // function 3
void mouse_move(int x, int y);  // function 4
bool mouse_cursor_shown();      // the driver's counter says shown

// ---- display status port 3DAh: bit 3 set during the emulated vertical retrace (about 70 Hz) ----
int display_status();

// ---- speaker ----
void sound(unsigned hz);  // does nothing for 18 Hz or less
void nosound();
unsigned speaker_hz();  // the sounding frequency, 0 when silent

// ---- timer tick: vector 1Ch, called about 18.2 times a second ----
using TickHandler = void (*)();
TickHandler get_tick_vector();
void set_tick_vector(TickHandler handler);
// Starts the host's periodic call of the 1Ch vector; false when no tick source can run.
bool start_tick_source();
// Stops it and returns only after its last call of the handler has returned.
void stop_tick_source();
// The BIOS tick count at 1193182 / 65536 Hz since the program started.
std::uint32_t bios_ticks();
// What the BIOS's own 1Ch handler does: nothing. Chained to by installed handlers.
void bios_tick_handler();

// ---- time ----
void delay(unsigned ms);
struct TimeOfDay {
    int hour;
    int minute;
    int second;
    int hundredths;
};
void gettime(TimeOfDay* t);
std::int64_t time(std::int64_t* t);
// A yield for loops that wait on words changed by the tick handler.
void idle();

// ---- the run time's random generator: state x 22695477 + 1, result bits 16..30 ----
// The seed is the PC run time's 16-bit unsigned: a time in seconds passed as it is keeps its low
// 16 bits, so the same clock gives the same sequence in every game.
void srand(std::int64_t seed);
int rand();

// ---- far heap with a budget ----
void* farmalloc(unsigned long bytes);
void farfree(void* block);
unsigned long farcoreleft();
void set_far_budget(unsigned long bytes);
constexpr unsigned long default_far_budget = 400000;
// Makes request number `number` (counted from 1 since the last call or reset_machine) fail as
// when memory is short, whatever is left; 0: none fails. Lets a test take each request in turn.
void fail_far_request(unsigned long number);
unsigned long far_requests();              // made since then, the failed one included
unsigned long failed_far_request_bytes();  // what the failed request asked for; 0 before it

// Owns one far block: it goes back to the heap on every way out of its scope, the unwinding of a
// program that ends inside a wait included. Null when the heap could not give it.
class FarBlock {
public:
    explicit FarBlock(unsigned long bytes) : block_(farmalloc(bytes)) {}
    ~FarBlock() { farfree(block_); }
    FarBlock(const FarBlock&) = delete;
    FarBlock& operator=(const FarBlock&) = delete;

    void* get() const { return block_; }
    unsigned char* bytes() const { return static_cast<unsigned char*>(block_); }
    explicit operator bool() const { return block_ != nullptr; }

private:
    void* block_;
};

// ---- console text in the 8 x 14 font, drawn on the active page ----
void gotoxy(int column, int row);  // 1-based, as the run time's
void console_write(const char* text);
void set_console_colour(int colour);

// ---- ending ----
// Thrown by exit so that the runner can close the host and the tests can watch a program end.
struct ProgramExit {
    int status;
};
[[noreturn]] void exit(int status);

}  // namespace pc
