// Window and menu records, save-under, frames, and terminal-like text output into windows.
#pragma once

#include <cstdint>

namespace kit {

struct WindowRecord {
    std::int16_t left, top, right, bottom;
    std::int16_t help_section;
    std::int16_t cursor_row;
    std::int16_t cursor_col;
    void* saved_image;
    const char* title;
};

struct MenuRecord {
    std::int16_t left, top, right, bottom;
    std::int16_t item_count;
    std::int16_t first_column_items;
    std::int16_t help_section;
    void* saved_image;
    const char* const* strings;  // title, hot keys, items
};

// Each program's own window and menu tables, handed to the toolkit once at start.
struct ScreenTables {
    WindowRecord* windows;
    int window_count;
    MenuRecord* menus;
    int menu_count;
};
void set_screen_tables(const ScreenTables& tables);
// The records by index; an index outside the program's table throws std::out_of_range.
WindowRecord& window_record(int index);
MenuRecord& menu_record(int index);

// A window record lent to a panel or a notice at other cells (and a title), put back as it
// was when the borrower goes out of scope.
class BorrowedWindow {
public:
    BorrowedWindow(int index, int left, int top, int right, int bottom, const char* title = nullptr);
    ~BorrowedWindow();
    BorrowedWindow(const BorrowedWindow&) = delete;
    BorrowedWindow& operator=(const BorrowedWindow&) = delete;

private:
    int index_;
    WindowRecord kept_;
};

// How the windows tell the player that the screen under one could not be saved or a window
// lies partly off the screen. The notices, which draw in a window themselves, set the teller
// when graphics start; without one the windows go on silently.
enum WindowTrouble { WINDOW_TOO_LARGE, WINDOW_NO_MEMORY, WINDOW_OFF_SCREEN };
void set_trouble_notice(void (*notice)(WindowTrouble trouble));

// Current box geometry of the last window or menu handled.
struct BoxGeometry {
    std::int16_t box_x1 = 0, box_y1 = 0, box_x2 = 0, box_y2 = 0;
    std::int16_t inner_x1 = 0, inner_y1 = 0, inner_x2 = 0, inner_y2 = 0;
};
extern BoxGeometry box;

void window_geometry(int index);
void menu_geometry(int index);
// Which table a save-under's index is of.
enum class BoxTable { windows, menus };
void save_background(int index, BoxTable table);
void restore_background(int index, BoxTable table);

void draw_frame(int x1, int y1, int x2, int y2, const char* title);
void draw_window(int index);
void clear_window(int index);
void window_write(int index, const char* text);
void window_print(int index, const char* text);
void window_putc(int index, char ch);
int window_printf(int index, const char* format, ...) __attribute__((format(printf, 2, 3)));
void window_scroll_up(int index);

}  // namespace kit
