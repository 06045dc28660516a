// The menu: hot keys, arrows and mouse rows, with the F2 memory box and the F3 display panel meanwhile.
#include "menu.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "bios_keys.h"
#include "graphics.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "screen.h"
#include "windows.h"

namespace kit {

HelpFile help;

// Clicks are negative so that run_menu can tell them from a key, which it splits into a character
// (low byte) and a scan code (next byte).
static constexpr int LEFT_CLICK = -1;
static constexpr int RIGHT_CLICK = -2;
// These codes come back through the same int as the item numbers, so a caller can tell them apart
// only while a menu has fewer than 27 items.
static constexpr int ESCAPE_RESULT = 27;
static constexpr int PAGE_UP_RESULT = 73;
static constexpr int PAGE_DOWN_RESULT = 81;
static constexpr int HIGHLIGHTED = -1;  // any colour but text_colour draws an item highlighted

// strings[0] is the title, strings[1] holds one hot key per item, and the texts follow: item 1 is
// strings[2]. Items count from 1, but positions in the hot-key string count from 0.
static const char* hot_keys(const MenuRecord& m) { return m.strings[1]; }
static const char* item_text(const MenuRecord& m, int item) { return m.strings[item + 1]; }

// Fills in right and bottom from the first item's length, one column or two.
static void complete_menu_cells(MenuRecord& m)
{
    // Only the first item is measured, so the others should be padded to its length. With left 6,
    // top 5, four items and length 31, right is 38 and bottom is 10.
    const int length = static_cast<int>(std::strlen(item_text(m, 1)));
    if (m.first_column_items == 0) {
        m.right = static_cast<std::int16_t>(m.left + 1 + length);
        m.bottom = static_cast<std::int16_t>(m.top + m.item_count + 1);
    } else {
        m.right = static_cast<std::int16_t>(m.left + 2 * length + 2);
        m.bottom = static_cast<std::int16_t>(m.top + (m.item_count + 1) / 2 + 1);
    }
}

static void draw_item(const MenuRecord& m, int item, int colour)
{
    const int f = m.first_column_items;
    int col = m.left, row = m.top + item - 1;
    // Items after the first f go into the second column. With left 6 and length 10, right is 28
    // and col becomes 6 + 23 / 2 = 17, which leaves one blank cell between the columns.
    if (f != 0 && item > f) {
        col = m.left + (m.right - m.left + 1) / 2;
        row = m.top + item - f - 1;
    }
    draw_menu_item(col, row, item_text(m, item), colour);
}

void draw_menu_item(int col, int row, const char* text, int colour)
{
    const bool plain = colour == colours.text_colour;
    const int x = CELL_WIDTH * (col + 1);
    const int y = CELL_HEIGHT * (row + 1);
    const int n = static_cast<int>(std::strlen(text));
    hide_cursor();
    setfillstyle(SOLID_FILL, plain ? colours.fill_colour : colours.text_colour);
    // The bar is 14 pixels high, exactly one cell, so neighbouring rows touch without a gap: row 5
    // gives y = 84 and a bar from 78 to 91.
    bar(x, y - 6, x + CELL_WIDTH * n - 1, y + 7);
    setcolor(plain ? colours.text_colour : colours.fill_colour);
    outtextxy(x, y - 3, text);
    show_cursor();
}

// Polls until something happens, buttons before keys. A button counts for as long as it is down,
// not once per press; bioskey(1) only looks, and bioskey(0) then takes the key.
int read_menu_input()
{
    for (;;) {
        if (left_button_down())
            return LEFT_CLICK;
        if (right_button_down())
            return RIGHT_CLICK;
        if (pc::bioskey(1))
            return pc::bioskey(0);
    }
}

static void draw_menu(int index)
{
    MenuRecord& m = menu_record(index);
    complete_menu_cells(m);
    // The title colours are shared, so the white on red set for this frame is undone straight
    // after it; otherwise later titles, such as that of the F3 panel, would take it over.
    const std::int16_t kept_text = colours.title_text_colour, kept_plate = colours.title_plate_colour;
    colours.title_text_colour = 15;
    colours.title_plate_colour = 4;
    menu_geometry(index);
    mouse.hit_regions[0] = HitRegion{box.inner_x1, box.inner_y1, box.inner_x2, box.inner_y2};
    hide_cursor();
    draw_frame(box.box_x1, box.box_y1, box.box_x2, box.box_y2, m.strings[0]);
    colours.title_text_colour = kept_text;
    colours.title_plate_colour = kept_plate;
    for (int item = 1; item <= m.item_count; ++item)
        draw_item(m, item, colours.text_colour);
}

// The click that opened the menu must not choose in it.
static void release_opening_click()
{
    // read_menu_input reports a button that is still held, so without these waits a held right
    // button would end the menu at once with 27.
    while (left_button_down()) {
    }
    while (right_button_down()) {
    }
}

// The hot-key character of the row under the pointer, 0 outside the items. Rows are measured
// from hit region 0, the menu's inner rectangle, which the panels in between leave alone.
static int clicked_character(const MenuRecord& m)
{
    if (!in_hit_region(0))
        return 0;
    const HitRegion& r = mouse.hit_regions[0];
    // With y1 = 78, y 91 gives 13 / 14 = 0, the first row, and y 92 gives 1, the second.
    int position = (mouse.last_mouse_y - r.y1) / CELL_HEIGHT;
    if (m.first_column_items != 0 && mouse.last_mouse_x > (r.x1 + r.x2) / 2)
        position += m.first_column_items;
    const char* keys = hot_keys(m);
    // The bound covers the empty cell under a shorter second column: with 7 items and 4 in the
    // first column, its fourth row gives position 7, which has no hot key.
    return position < static_cast<int>(std::strlen(keys)) ? static_cast<unsigned char>(keys[position]) : 0;
}

static void free_memory_box()
{
    char text[40];
    // The figure is taken before message_box allocates the saved background, so the box does not
    // count itself.
    std::snprintf(text, sizeof text, "MEMORY %lu", pc::farcoreleft());
    message_box(0, 10, 0, text, Under::saved);
    pc::delay(1000);
    // A pop is due even when memory ran out and no box was drawn, because the push took a stack
    // place anyway.
    message_box_pop();
}

// Moves the selection by a cursor or function key; returns a result code, or 0 to go on.
static int act_on_scan_code(const MenuRecord& m, int scan, int& s)
{
    const int f = m.first_column_items;
    switch (scan) {
    case key::SCAN_UP: --s; break;
    case key::SCAN_DOWN: ++s; break;
    case key::SCAN_LEFT:
        if (s >= f)
            s -= f;
        break;
    case key::SCAN_RIGHT:
        // Moves only if the item beside exists: with 7 items and f = 4, item 3 goes to 7 and item
        // 4 stays. In one column f is 0, so nothing moves.
        if (s + f < m.item_count + 1)
            s += f;
        break;
    case key::SCAN_PAGE_UP:
        s = 1;
        draw_item(m, s, HIGHLIGHTED);
        return PAGE_UP_RESULT;
    case key::SCAN_PAGE_DOWN:
        s = m.item_count;
        draw_item(m, s, HIGHLIGHTED);
        return PAGE_DOWN_RESULT;
    case key::SCAN_F1: break;  // no help file is ever named
    case key::SCAN_F2: free_memory_box(); break;
    case key::SCAN_F3: show_display_info(); break;
    default: break;
    }
    // The selection stops at the ends instead of wrapping. The clamp needs at least one item in
    // the menu.
    s = std::clamp(s, 1, static_cast<int>(m.item_count));
    return 0;
}

// Acts on a typed or clicked character; returns a result code, or 0 to go on.
static int act_on_character(const MenuRecord& m, int ch, int s)
{
    const char* keys = hot_keys(m);
    // The typed character is upper-cased but the hot keys are not, so they must be stored as
    // capitals. A click arrives here too, as its row's hot key, so a duplicate key would choose
    // the first item that has it.
    const char* found = std::strchr(keys, std::toupper(ch));
    if (found && *found) {
        const int item = static_cast<int>(found - keys) + 1;
        draw_item(m, item, HIGHLIGHTED);
        return item;
    }
    if (ch == key::ASCII_ENTER || ch == key::ASCII_SPACE) {
        draw_item(m, s, HIGHLIGHTED);
        return s;
    }
    return ch == key::ASCII_ESC ? ESCAPE_RESULT : 0;
}

int run_menu(int index, int initial)
{
    const MenuRecord& m = menu_record(index);
    draw_menu(index);
    release_opening_click();
    // draw_menu returns with the cursor still hidden; this is the matching show.
    show_cursor();
    int s = std::clamp(initial, 1, static_cast<int>(m.item_count));
    for (;;) {
        draw_item(m, s, HIGHLIGHTED);
        const int k = read_menu_input();
        // Returns before the selection is redrawn plain, so a right click leaves the item
        // highlighted, whereas Escape leaves none.
        if (k == RIGHT_CLICK)
            return ESCAPE_RESULT;
        const int ch = k == LEFT_CLICK ? clicked_character(m) : (k & 0xFF);
        if (k == LEFT_CLICK && ch == 0)
            continue;
        draw_item(m, s, colours.text_colour);
        // A key without a character has 0 in its low byte and is told by its scan code: Up arrives
        // as 0x4800, so ch is 0 and scan is 0x48.
        const int result = ch != 0 ? act_on_character(m, ch, s) : act_on_scan_code(m, (k >> 8) & 0xFF, s);
        if (result != 0)
            return result;
    }
}

void show_display_info()
{
    // Window entry 0 is only lent to the panel; its own title and cells are back once `panel` goes
    // out of scope.
    BorrowedWindow panel(0, 19, 5, 61, 13, " ABOUT YOUR DISPLAY ");
    hide_cursor();
    // Must come before draw_window, or the panel itself would be saved. If memory is too short for
    // the image, the panel is still drawn and stays on the page afterwards.
    save_background(0, BoxTable::windows);
    draw_window(0);
    window_printf(0, "Graphics device    : %-10s (%d)\n", getdrivername(), graphics.graph_driver);
    window_printf(0, "Graphics mode      : %-10s (%d)\n", getmodename(graphics.graph_mode), graphics.graph_mode);
    window_printf(0, "Screen resolution  : ( 0, 0, %d, %d )\n", getmaxx(), getmaxy());
    window_printf(0, "Colors available   : %d\n", graphics.colour_count);
    window_printf(0, "Current text color : %d\n", colours.text_colour);
    window_printf(0, "Current fill color : %d\n", colours.fill_colour);
    window_printf(0, "Character size     : width 8  height 14");
    // Waits for a key and uses it up, so the key that closes the panel never reaches the menu, and
    // a click does not close it.
    pc::bioskey(0);
    restore_background(0, BoxTable::windows);
    show_cursor();
}

}  // namespace kit
