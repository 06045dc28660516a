// Window and menu records on the cell grid, the screen saved under them, frames in relief, and window text.
#include "windows.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "graphics.h"
#include "mouse.h"
#include "pc.h"
#include "screen.h"

namespace kit {

// Draws titled text windows on a graphics screen and keeps their place, text cursor and saved
// background in records that the program owns. An index selects a record, its cells become pixels
// in the shared box, and drawing, clearing, scrolling and save-under work from that box. Handling
// another window or menu overwrites box, so its values hold just until then. A background is saved
// before drawing and restored afterwards, with the record's cells unchanged in between. Text runs
// through window_print to window_putc, which moves the cursor and scrolls.
BoxGeometry box;

static ScreenTables tables{nullptr, 0, nullptr, 0};

// Copies the pointers and counts, not the records, so the program's arrays must outlive their use
// here and changes to them take effect at once.
void set_screen_tables(const ScreenTables& t) { tables = t; }

WindowRecord& window_record(int index)
{
    if (index < 0 || index >= tables.window_count)
        throw std::out_of_range("window " + std::to_string(index) + " is not in the program's table");
    return tables.windows[index];
}

MenuRecord& menu_record(int index)
{
    if (index < 0 || index >= tables.menu_count)
        throw std::out_of_range("menu " + std::to_string(index) + " is not in the program's table");
    return tables.menus[index];
}

static void (*trouble_notice)(WindowTrouble) = nullptr;

void set_trouble_notice(void (*notice)(WindowTrouble)) { trouble_notice = notice; }

static void tell(WindowTrouble trouble)
{
    if (trouble_notice)
        trouble_notice(trouble);
}

BorrowedWindow::BorrowedWindow(int index, int left, int top, int right, int bottom, const char* title)
    : index_(index), kept_(window_record(index))
{
    WindowRecord& w = window_record(index);
    w.left = static_cast<std::int16_t>(left);
    w.top = static_cast<std::int16_t>(top);
    w.right = static_cast<std::int16_t>(right);
    w.bottom = static_cast<std::int16_t>(bottom);
    if (title)
        w.title = title;
}

// Puts back the cells and title alone; text cursor and saved image stay as the borrower left them.
// An image saved at the lent cells must be restored before this runs, or it would land at the
// wrong place.
BorrowedWindow::~BorrowedWindow()
{
    WindowRecord& w = window_record(index_);
    w.left = kept_.left;
    w.top = kept_.top;
    w.right = kept_.right;
    w.bottom = kept_.bottom;
    w.title = kept_.title;
}

static constexpr unsigned TOO_LARGE = 0xFFFF;  // imagesize's answer from 64 KB up
static constexpr int FRAME_RAISE = 11;         // the frame's top band reaches this far above the box
static constexpr int LINE_FEED = 10;
static constexpr int PRINTF_BUFFER = 140;

// Cells (10, 3, 70, 20) give the box (80, 42, 568, 282) and, 8 pixels in from each side, the inner
// rectangle (88, 50, 560, 274).
static void set_geometry(int left, int top, int right, int bottom)
{
    box.box_x1 = static_cast<std::int16_t>(CELL_WIDTH * left);
    box.box_y1 = static_cast<std::int16_t>(CELL_HEIGHT * top);
    box.box_x2 = static_cast<std::int16_t>(CELL_WIDTH * right + 8);
    box.box_y2 = static_cast<std::int16_t>(CELL_HEIGHT * bottom + 2);
    box.inner_x1 = static_cast<std::int16_t>(box.box_x1 + 8);
    box.inner_y1 = static_cast<std::int16_t>(box.box_y1 + 8);
    box.inner_x2 = static_cast<std::int16_t>(box.box_x2 - 8);
    box.inner_y2 = static_cast<std::int16_t>(box.box_y2 - 8);
}

void window_geometry(int index)
{
    const WindowRecord& w = window_record(index);
    set_geometry(w.left, w.top, w.right, w.bottom);
}

void menu_geometry(int index)
{
    const MenuRecord& m = menu_record(index);
    set_geometry(m.left, m.top, m.right, m.bottom);
}

// The record's saved-image field, with the current box geometry set from the record.
static void*& saved_image_of(int index, BoxTable table)
{
    if (table == BoxTable::windows) {
        window_geometry(index);
        return window_record(index).saved_image;
    }
    menu_geometry(index);
    return menu_record(index).saved_image;
}

// Reads box, so it must run before a notice changes it. Top cell 0 fails because the band would
// start at 0 - 11; top cell 1 passes with 14 - 11 = 3.
static bool box_off_screen()
{
    return box.box_y1 - FRAME_RAISE < 0 || box.box_x2 > graphics.max_x || box.box_y2 > graphics.max_y;
}

void save_background(int index, BoxTable table)
{
    void*& saved = saved_image_of(index, table);
    // A record that holds an image keeps it: a second copy would contain the open window instead
    // of the screen beneath, and the first block's pointer would be lost.
    if (saved)
        return;
    const int top = box.box_y1 - FRAME_RAISE;
    const unsigned size = imagesize(box.box_x1, top, box.box_x2, box.box_y2);
    if (size == TOO_LARGE) {
        tell(WINDOW_TOO_LARGE);
        return;
    }
    saved = pc::farmalloc(size);
    if (!saved) {
        tell(WINDOW_NO_MEMORY);
        show_cursor();
        return;
    }
    // The mouse cursor goes off first so that it is not copied into the image and put back later.
    hide_cursor();
    getimage(box.box_x1, top, box.box_x2, box.box_y2, saved);
    if (box_off_screen())
        tell(WINDOW_OFF_SCREEN);
    show_cursor();
}

void restore_background(int index, BoxTable table)
{
    void*& saved = saved_image_of(index, table);
    if (!saved)
        return;
    hide_cursor();
    putimage(box.box_x1, box.box_y1 - FRAME_RAISE, saved, COPY_PUT);
    pc::farfree(saved);
    saved = nullptr;
    show_cursor();
}

// ---- frames ----

static void solid_bar(int x1, int y1, int x2, int y2, int colour)
{
    setfillstyle(SOLID_FILL, colour);
    bar(x1, y1, x2, y2);
}

static void coloured_line(int x1, int y1, int x2, int y2, int colour)
{
    setcolor(colour);
    line(x1, y1, x2, y2);
}

// The sunken plate centred on the frame's top band, carrying the title.
static void draw_title_plate(int x1, int x2, int t, const char* title)
{
    // Eighteen characters give w = 160; between x 80 and 568 the plate then runs from 80 + 244 -
    // 80 = 244 to 404.
    const int w = 8 * static_cast<int>(std::strlen(title)) + 16;
    const int p1 = x1 + (x2 - x1) / 2 - w / 2;
    const int p2 = p1 + w;
    const int q = t + 2;
    solid_bar(p1, q, p2, q + 10, colours.title_plate_colour);
    coloured_line(p1, q, p2 - 1, q, 0);
    coloured_line(p1, q, p1, q + 10, 0);
    coloured_line(p2, q, p2, q + 10, 15);
    coloured_line(p1, q + 10, p2, q + 10, 15);
    setcolor(colours.title_text_colour);
    outtextxy(p1 + 8, q + 2, title);
}

void draw_frame(int x1, int y1, int x2, int y2, const char* title)
{
    // A top of 11 is raised to 0, while 10 stays where it is, since raising it would start the
    // frame above the screen.
    const int t = y1 > 10 ? y1 - FRAME_RAISE : y1;
    solid_bar(x1, t, x2, y2, 7);
    setcolor(0);
    rectangle(x1, t, x2, y2);
    // The light lines go over the black outline but stop a pixel short of its ends, which leaves
    // the corners, the right edge and the bottom edge black.
    coloured_line(x1 + 1, t, x2 - 1, t, 15);
    coloured_line(x1 + 1, t, x1 + 1, y2 - 1, 15);
    coloured_line(x1 + 7, t + 14, x2 - 8, t + 14, 0);
    coloured_line(x1 + 7, t + 14, x1 + 7, y2 - 8, 0);
    coloured_line(x2 - 7, t + 14, x2 - 7, y2 - 7, 15);
    coloured_line(x1 + 7, y2 - 7, x2 - 7, y2 - 7, 15);
    solid_bar(x1 + 8, t + 15, x2 - 8, y2 - 8, colours.fill_colour);
    draw_title_plate(x1, x2, t, title);
}

void draw_window(int index)
{
    window_geometry(index);
    hide_cursor();
    WindowRecord& w = window_record(index);
    draw_frame(box.box_x1, box.box_y1, box.box_x2, box.box_y2, w.title);
    w.cursor_col = 0;
    w.cursor_row = 0;
    clear_window(index);
    show_cursor();
}

void clear_window(int index)
{
    window_geometry(index);
    hide_cursor();
    // Starts 4 pixels above the inner rectangle because a raised frame's filled area does too: t +
    // 15 equals box_y1 + 4. The text cursor is left alone.
    solid_bar(box.inner_x1, box.inner_y1 - 4, box.inner_x2 - 1, box.inner_y2, colours.fill_colour);
    show_cursor();
}

// ---- text ----

static bool cursor_past_last_line(const WindowRecord& w) { return w.top + w.cursor_row + 1 >= w.bottom; }

void window_write(int index, const char* text)
{
    WindowRecord& w = window_record(index);
    if (cursor_past_last_line(w)) {
        window_scroll_up(index);
        --w.cursor_row;
    }
    window_print(index, text);
}

void window_print(int index, const char* text)
{
    hide_cursor();
    for (const char* p = text; *p; ++p)
        window_putc(index, *p);
    show_cursor();
}

void window_putc(int index, char ch)
{
    WindowRecord& w = window_record(index);
    if (ch == LINE_FEED) {
        w.cursor_col = 0;
        ++w.cursor_row;
        // Cells 3 to 20 hold rows 0 to 15: a line feed on row 15 gives 3 + 16 + 1 = 20, which
        // reaches bottom. The row steps back even when the scroll could move nothing, and the next
        // line is then written over the last one.
        if (cursor_past_last_line(w)) {
            window_scroll_up(index);
            --w.cursor_row;
        }
        return;
    }
    if (w.left + 2 + w.cursor_col >= w.right)
        return;  // past the last text column: dropped until the next line feed
    const char glyph[2] = {ch, '\0'};
    setcolor(colours.text_colour);
    outtextxy(CELL_WIDTH * (w.left + w.cursor_col + 2), CELL_HEIGHT * (w.top + w.cursor_row + 1) - 3, glyph);
    ++w.cursor_col;
}

int window_printf(int index, const char* format, ...)
{
    char text[PRINTF_BUFFER];
    va_list args;
    va_start(args, format);
    // Longer output is cut to 139 characters and a terminator. The returned length is that of the
    // cut text, including characters window_putc drops at the right edge.
    const int wanted = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (wanted < 0)
        text[0] = '\0';
    window_print(index, text);
    return static_cast<int>(std::strlen(text));
}

// Moves the interior up 13 pixels through a copy in far memory; without the memory nothing moves.
void window_scroll_up(int index)
{
    window_geometry(index);
    hide_cursor();
    const unsigned size = imagesize(box.inner_x1, box.inner_y1, box.inner_x2, box.inner_y2);
    if (size == TOO_LARGE) {
        show_cursor();
        return;
    }
    // Held across the delay by its owner, so that a program ending in the delay frees it.
    const pc::FarBlock block(size);
    // The notice draws in a window itself and so may change box; nothing after it on this path
    // reads box.
    if (!block)
        tell(WINDOW_NO_MEMORY);
    else {
        getimage(box.inner_x1, box.inner_y1 + 13, box.inner_x2, box.inner_y2, block.get());
        pc::delay(100);
        putimage(box.inner_x1, box.inner_y1, block.get(), COPY_PUT);
        // With inner rows 50 to 274 the copy lands on 50 to 261, and this clears 261 to 274, the
        // copy's last row included.
        solid_bar(box.inner_x1, box.inner_y2 - 13, box.inner_x2, box.inner_y2, colours.fill_colour);
    }
    show_cursor();
}

}  // namespace kit
