// The mouse layer: the only code that talks to the mouse driver; polls, cursor hiding, hit regions.
#include "mouse.h"

#include <algorithm>
#include <cstring>

#include "pc.h"

namespace kit {

MouseWords mouse;

// The driver's cursor image reaches this far right of and below its hot spot.
static constexpr int cursor_extent = 16;
static constexpr int retrace_bit = 0x08;

void init_mouse()
{
    mouse.has_mouse = pc::mouse_driver_present() ? 1 : 0;
    if (mouse.has_mouse)
        pc::mouse_reset();
}

int poll_mouse()
{
    if (!mouse.has_mouse)
        return 0;
    const pc::MouseReading reading = pc::mouse_read();
    const bool changed = reading.x != mouse.last_mouse_x || reading.y != mouse.last_mouse_y;
    mouse.last_mouse_x = static_cast<std::int16_t>(reading.x);
    mouse.last_mouse_y = static_cast<std::int16_t>(reading.y);
    return changed ? 1 : 0;
}

void move_mouse(int x, int y)
{
    if (!mouse.has_mouse)
        return;
    pc::mouse_move(x, y);
    mouse.last_mouse_x = static_cast<std::int16_t>(x);
    mouse.last_mouse_y = static_cast<std::int16_t>(y);
}

// The driver counts hides, so the layer asks it only once until the next show. The hide once ran
// with interrupts off so the timer tick could not slip in while the driver redrew; here the tick
// handler never touches the cursor or the pointer, so there is nothing to shut out.
void hide_cursor()
{
    if (!mouse.has_mouse || mouse.cursor_hidden)
        return;
    pc::mouse_hide();
    mouse.cursor_hidden = 1;
}

void show_cursor()
{
    if (!mouse.has_mouse || mouse.cursor_hold)
        return;
    mouse.cursor_hidden = 0;
    pc::mouse_show();
}

void hide_cursor_near(int x1, int y1, int x2, int y2)
{
    if (!mouse.has_mouse || mouse.cursor_hidden)
        return;
    x1 = std::max(x1 - cursor_extent, 0);
    y1 = std::max(y1 - cursor_extent, 0);
    poll_mouse();
    const bool near =
        x1 <= mouse.last_mouse_x && mouse.last_mouse_x <= x2 && y1 <= mouse.last_mouse_y && mouse.last_mouse_y <= y2;
    if (!near)
        return;
    pc::mouse_hide();
    mouse.cursor_hidden = 1;
}

// Every read of the status port is a poll of the host, so the next retrace always comes.
void wait_retrace()
{
    while (!(pc::display_status() & retrace_bit)) {
    }
}

static int button_down(int bit)
{
    if (!mouse.has_mouse)
        return 0;
    return (pc::mouse_read().buttons & bit) ? 1 : 0;
}

int left_button_down() { return button_down(1); }
int right_button_down() { return button_down(2); }

static bool valid_region(int i) { return i >= 0 && i < 16; }

int in_hit_region(int i)
{
    if (!mouse.has_mouse || !valid_region(i))
        return 0;
    poll_mouse();
    const HitRegion& r = mouse.hit_regions[i];
    const bool inside = r.x1 < mouse.last_mouse_x && mouse.last_mouse_x < r.x2 && r.y1 < mouse.last_mouse_y &&
        mouse.last_mouse_y < r.y2;
    return inside ? 1 : 0;
}

// The +1 makes the last pixel of each cell count to the next cell. Callers index their boards
// with the result, so it is kept inside 0..count-1 (the far border would give count), and a
// region narrower than its cell count is read as one-pixel cells instead of dividing by zero.
static std::int16_t cell_of(int pos, int low, int high, int count)
{
    if (count <= 0)
        return 0;
    const int size = std::max((high - low + 1) / count, 1);
    const int cell = (pos - low + 1) / size;
    return static_cast<std::int16_t>(std::clamp(cell, 0, count - 1));
}

void hit_region_cell(int rows, int cols, int i)
{
    if (!mouse.has_mouse || !valid_region(i))
        return;
    const HitRegion& r = mouse.hit_regions[i];
    mouse.hit_cell_col = cell_of(mouse.last_mouse_x, r.x1, r.x2, cols);
    mouse.hit_cell_row = cell_of(mouse.last_mouse_y, r.y1, r.y2, rows);
}

}  // namespace kit
