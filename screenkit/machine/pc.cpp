// The PC services over the current host: BIOS keyboard, mouse driver, speaker, 1Ch tick, clock, heap.
#include "pc.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <unordered_map>

#include "graphics.h"
#include "host.h"
#include "timer.h"

namespace pc {

namespace {

// Holds the state behind the services in one Machine object, where the program's calls and the
// host meet. The host feeds input through push_key and the set_mouse calls; the program takes it
// out through bioskey, getch and mouse_read, which can poll the host so that fresh input arrives.
// Output runs the other way: sound and mouse_move store the new state, then tell the host. Most
// calls do without a host, but host() dereferences the pointer, so set_host must come first.
constexpr int KEY_QUEUE_SIZE = 15;                  // what the BIOS keyboard buffer holds
// 1000000 / 70 is 14285.7, rounded up. With the length below, display_status reports retrace for
// 2000 of each 14286 microseconds, about a seventh of the time.
constexpr std::uint64_t RETRACE_PERIOD_US = 14286;  // about 70 frames a second
constexpr std::uint64_t RETRACE_LENGTH_US = 2000;

// A ring: the oldest key sits at head and the next one goes count slots after it, wrapping at the
// end. pending_scan is -1 when empty because 0 is a possible scan byte.
struct Keyboard {
    std::uint16_t queue[KEY_QUEUE_SIZE] = {};
    int head = 0;
    int count = 0;
    int pending_scan = -1;  // getch hands out an extended key's scan code on the next call
};

struct MouseDriver {
    bool present = true;
    int x = 0;
    int y = 0;
    int buttons = 0;
    int counter = -1;  // the driver's own show/hide counter: shown at 0
    std::uint64_t reads = 0;
};

struct Timer {
    // Atomic, so a tick loads a whole pointer even while set_tick_vector stores another.
    std::atomic<TickHandler> vector{bios_tick_handler};
    std::mutex in_handler;  // one timer interrupt at a time
};

// held is the sum of the sizes in blocks and stays at or below budget, which keeps the
// subtractions in farmalloc and farcoreleft from wrapping.
struct FarHeap {
    unsigned long budget = default_far_budget;
    unsigned long held = 0;
    std::unordered_map<void*, unsigned long> blocks;
    unsigned long requests = 0;
    unsigned long failing_request = 0;  // 0: none
    unsigned long failed_bytes = 0;
};

struct Console {
    int col = 0;
    int row = 0;
    int colour = 7;
};

struct Machine {
    Host* host = nullptr;
    InputTap* tap = nullptr;
    Keyboard keyboard;
    MouseDriver mouse;
    std::atomic<unsigned> speaker_hz{0};
    Timer timer;
    std::uint32_t random_state = 1;
    FarHeap heap;
    Console console;
};

Machine machine;

// Also drops a failure planned by fail_far_request. The budget is left as it is; reset_machine
// restores that itself.
void free_all_blocks()
{
    for (auto& block : machine.heap.blocks)
        std::free(block.first);
    machine.heap.blocks.clear();
    machine.heap.held = 0;
    machine.heap.requests = 0;
    machine.heap.failing_request = 0;
    machine.heap.failed_bytes = 0;
}

void console_newline()
{
    machine.console.col = 0;
    // Row 24 is the last: a newline there makes 25, the page scrolls by one and the cursor returns
    // to 24.
    if (++machine.console.row >= 25) {
        gfx::scroll_console_up(1);
        machine.console.row = 24;
    }
}

void console_put(char ch)
{
    Console& c = machine.console;
    if (ch == '\n')
        return console_newline();
    if (ch == '\r') {
        c.col = 0;
        return;
    }
    gfx::draw_console_cell(c.col, c.row, static_cast<unsigned char>(ch), c.colour);
    // The wrap comes right after column 79 is drawn, not before the next character, so filling the
    // last cell of row 24 scrolls at once.
    if (++c.col >= 80)
        console_newline();
}

}  // namespace

// ---- host ----

void set_host(Host* host) { machine.host = host; }
Host& host() { return *machine.host; }
bool has_host() { return machine.host != nullptr; }

static void host_poll()
{
    if (machine.host)
        machine.host->poll();
}

// Blocks handed out earlier are gone after this. The host and the tap stay set, and the speaker
// word is cleared without a call to speaker_changed.
void reset_machine()
{
    free_all_blocks();
    machine.keyboard = Keyboard{};
    machine.mouse = MouseDriver{};
    machine.speaker_hz = 0;
    machine.timer.vector = bios_tick_handler;
    machine.random_state = 1;
    machine.heap.budget = default_far_budget;
    machine.console = Console{};
}

void set_input_tap(InputTap* tap) { machine.tap = tap; }

InputTap* input_tap() { return machine.tap; }

void push_key(std::uint16_t code)
{
    // Told before the queue is checked, so the tap also sees a key that is then dropped.
    if (machine.tap)
        machine.tap->key_fed(code);
    Keyboard& k = machine.keyboard;
    if (k.count == KEY_QUEUE_SIZE)
        return;
    // With head 13 and count 4 the new key lands in slot 17 % 15 = 2.
    k.queue[(k.head + k.count) % KEY_QUEUE_SIZE] = code;
    ++k.count;
}

static void place_pointer(int x, int y)
{
    machine.mouse.x = std::clamp(x, 0, SCREEN_WIDTH - 1);
    machine.mouse.y = std::clamp(y, 0, SCREEN_HEIGHT - 1);
}

void set_mouse_position(int x, int y)
{
    place_pointer(x, y);
    if (machine.tap)
        machine.tap->pointer_fed(machine.mouse.x, machine.mouse.y);
}

void mouse_position(int& x, int& y)
{
    x = machine.mouse.x;
    y = machine.mouse.y;
}

std::uint64_t mouse_reads() { return machine.mouse.reads; }

void set_mouse_buttons(int buttons)
{
    // Only the two lowest bits are kept, and the tap gets the masked value: 7 is stored and
    // reported as 3.
    machine.mouse.buttons = buttons & 3;
    if (machine.tap)
        machine.tap->buttons_fed(machine.mouse.buttons);
}
void set_mouse_driver_present(bool present) { machine.mouse.present = present; }

void run_timer_tick()
{
    // Held while the handler runs and not recursive, so a handler must not call run_timer_tick. It
    // may change the vector, which takes no lock; the change counts from the next tick.
    std::lock_guard<std::mutex> lock(machine.timer.in_handler);
    machine.timer.vector.load()();
}

// ---- keyboard ----

static std::uint16_t take_key()
{
    Keyboard& k = machine.keyboard;
    // Ends only when a poll pushes a key or throws; a ProgramExit from the poll passes through
    // with the queue as it was.
    while (k.count == 0)
        host_poll();
    std::uint16_t code = k.queue[k.head];
    k.head = (k.head + 1) % KEY_QUEUE_SIZE;
    --k.count;
    return code;
}

int bioskey(int command)
{
    if (command == 0)
        return take_key();
    if (command == 1) {
        // Polls even when a key is already waiting, so a loop that only peeks still lets the host
        // work.
        host_poll();
        return machine.keyboard.count ? machine.keyboard.queue[machine.keyboard.head] : 0;
    }
    return 0;  // shift state: no shift key is tracked apart from the characters it makes
}

int kbhit()
{
    // The second half of an extended key counts as waiting, though it is no longer in the queue.
    if (machine.keyboard.pending_scan >= 0)
        return 1;
    host_poll();
    return machine.keyboard.count > 0;
}

int getch()
{
    Keyboard& k = machine.keyboard;
    if (k.pending_scan >= 0) {
        int scan = k.pending_scan;
        k.pending_scan = -1;
        return scan;
    }
    std::uint16_t code = take_key();
    // F1 is 0x3B00: the low byte 0 is returned now and 0x3B is kept for the next call.
    if ((code & 0xFF) == 0)
        k.pending_scan = code >> 8;
    return code & 0xFF;
}

// ---- mouse driver ----

bool mouse_driver_present() { return machine.mouse.present; }

int mouse_reset()
{
    MouseDriver& m = machine.mouse;
    if (!m.present)
        return 0;
    // At -1 a single mouse_show brings the pointer up. The move goes through mouse_move, so the
    // host's own pointer is warped to the centre, 320, 175, as well.
    m.counter = -1;
    m.buttons = 0;
    mouse_move(SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2);
    return -1;
}

void mouse_show()
{
    // Shows stop at 0 while hides have no floor, so two hides need two shows.
    if (machine.mouse.present && machine.mouse.counter < 0)
        ++machine.mouse.counter;
}

void mouse_hide()
{
    if (machine.mouse.present)
        --machine.mouse.counter;
}

MouseReading mouse_read()
{
    if (!machine.mouse.present)
        return {0, 0, 0};
    // The order matters: a host that compares mouse_reads during this poll must still see the
    // count of finished readings.
    host_poll();
    ++machine.mouse.reads;
    return {machine.mouse.x, machine.mouse.y, machine.mouse.buttons};
}

void mouse_move(int x, int y)
{
    if (!machine.mouse.present)
        return;
    // The program's own move: not input, so no tap sees it.
    place_pointer(x, y);
    if (machine.host)
        machine.host->warp_pointer(machine.mouse.x, machine.mouse.y);
}

bool mouse_cursor_shown() { return machine.mouse.present && machine.mouse.counter == 0; }

// ---- display status ----

int display_status()
{
    host_poll();
    std::uint64_t now = machine.host ? machine.host->now_us() : 0;
    // At 15000 us the remainder is 714, inside the retrace; at 17000 it is 2714, outside. Without
    // a host the time is 0, which reads as retrace.
    return now % RETRACE_PERIOD_US < RETRACE_LENGTH_US ? 0x09 : 0x00;
}

// ---- speaker ----

void sound(unsigned hz)
{
    // Too low a frequency leaves a sounding tone alone; only nosound ends it.
    if (hz <= 18)
        return;
    // exchange returns the former value, so repeating a frequency does not reach the host.
    if (machine.speaker_hz.exchange(hz) != hz && machine.host)
        machine.host->speaker_changed(hz);
}

void nosound()
{
    if (machine.speaker_hz.exchange(0) != 0 && machine.host)
        machine.host->speaker_changed(0);
}

unsigned speaker_hz() { return machine.speaker_hz.load(); }

// ---- timer tick ----

void bios_tick_handler() {}
TickHandler get_tick_vector() { return machine.timer.vector.load(); }
// Null becomes the empty handler, since run_timer_tick calls the vector unchecked.
void set_tick_vector(TickHandler handler) { machine.timer.vector.store(handler ? handler : bios_tick_handler); }
bool start_tick_source() { return machine.host && machine.host->start_ticks(); }

void stop_tick_source()
{
    if (machine.host)
        machine.host->stop_ticks();
}

std::uint32_t bios_ticks()
{
    if (!machine.host)
        return 0;
    return static_cast<std::uint32_t>(timer::ticks_at_us(machine.host->now_us()));
}

// ---- time ----

void delay(unsigned ms)
{
    // Widened before multiplying: in 32 bits more than 4294967 ms would wrap.
    if (machine.host)
        machine.host->sleep_us(static_cast<std::uint64_t>(ms) * 1000);
}

void idle() { host_poll(); }

static std::uint64_t now_us() { return machine.host ? machine.host->now_us() : 0; }

std::int64_t time(std::int64_t* t)
{
    std::int64_t seconds =
        (machine.host ? machine.host->epoch_at_start() : 0) + static_cast<std::int64_t>(now_us() / 1000000);
    if (t)
        *t = seconds;
    return seconds;
}

void gettime(TimeOfDay* t)
{
    std::time_t seconds = static_cast<std::time_t>(time(nullptr));
    std::tm local{};
    localtime_r(&seconds, &local);
    t->hour = local.tm_hour;
    t->minute = local.tm_min;
    t->second = local.tm_sec;
    // The start epoch is in whole seconds, so the fraction comes from program time alone: 2340000
    // us gives 34.
    t->hundredths = static_cast<int>(now_us() % 1000000 / 10000);
}

// ---- random numbers ----

void srand(std::int64_t seed) { machine.random_state = static_cast<std::uint16_t>(seed); }

int rand()
{
    // Unsigned arithmetic wraps at 32 bits, as the recurrence needs. From state 1 it gives
    // 22695478, whose upper half is 346.
    machine.random_state = machine.random_state * 22695477u + 1u;
    return static_cast<int>((machine.random_state >> 16) & 0x7FFF);
}

// ---- far heap ----

void* farmalloc(unsigned long bytes)
{
    FarHeap& heap = machine.heap;
    // Every call counts, refused ones included. The count is at least 1 here, so a failing_request
    // of 0 matches none.
    if (++heap.requests == heap.failing_request) {
        heap.failed_bytes = bytes;
        return nullptr;
    }
    // Comparing with what is left avoids held + bytes, which could wrap for a huge request.
    if (bytes == 0 || bytes > heap.budget - heap.held)
        return nullptr;
    void* block = std::calloc(1, bytes);
    if (!block)
        return nullptr;
    heap.blocks[block] = bytes;
    heap.held += bytes;
    return block;
}

void farfree(void* block)
{
    // Null is never a key in the map, so a FarBlock that got no memory also ends at the return
    // below.
    auto found = machine.heap.blocks.find(block);
    if (found == machine.heap.blocks.end())
        return;  // not ours, or freed already: freeing it again would corrupt the heap
    machine.heap.held -= found->second;
    std::free(found->first);
    machine.heap.blocks.erase(found);
}

unsigned long farcoreleft() { return machine.heap.budget - machine.heap.held; }

// With 600 bytes held, a budget of 500 becomes 600 and farcoreleft gives 0.
void set_far_budget(unsigned long bytes) { machine.heap.budget = std::max(bytes, machine.heap.held); }

void fail_far_request(unsigned long number)
{
    machine.heap.requests = 0;
    machine.heap.failing_request = number;
    machine.heap.failed_bytes = 0;
}

unsigned long far_requests() { return machine.heap.requests; }

unsigned long failed_far_request_bytes() { return machine.heap.failed_bytes; }

// ---- console text ----

void gotoxy(int column, int row)
{
    // Stored from 0 and kept on the 80 x 25 screen: column 0, row 30 becomes column 0, row 24.
    machine.console.col = std::clamp(column - 1, 0, 79);
    machine.console.row = std::clamp(row - 1, 0, 24);
}

void console_write(const char* text)
{
    for (; text && *text; ++text)
        console_put(*text);
}

void set_console_colour(int colour) { machine.console.colour = colour & 15; }

// ---- ending ----

void exit(int status)
{
    // Buffered output is written before the unwinding starts, whatever the catcher then does.
    std::fflush(stdout);
    throw ProgramExit{status};
}

}  // namespace pc
