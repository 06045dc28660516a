// What the window, message-box and menu tests share: a started headless screen, its tables, text reading.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics.h"
#include "headless_host.h"
#include "host.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "screen.h"
#include "windows.h"

namespace kit {

// The test programs' window_table and menu_table (defined in windows_test.cpp) back at their start:
// window 0 "   HELP   " (5, 3, 75, 20), 3 (10, 3, 70, 20), and spare entries 8 and 9 that tests move
// around; menu 0 is game I's main menu at (6, 5), four items of 31 characters, hot keys "PGME".
void reset_test_tables();
extern WindowRecord window_table[10];
extern MenuRecord menu_table[1];

using Page = std::vector<std::uint8_t>;

inline Page page_copy(int page = 0)
{
    const std::uint8_t* p = gfx::page_pixels(page);
    return Page(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
}

inline int pixel_of(const Page& page, int x, int y) { return page[static_cast<std::size_t>(y) * SCREEN_WIDTH + x]; }

// The characters drawn at (x, y) in colour, read back by matching each 8 x 8 cell against the font;
// '?' for a cell that is no glyph.
inline std::string read_text(const Page& page, int x, int y, int n, int colour)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        char found = '?';
        for (int ch = 32; ch < 127 && found == '?'; ++ch) {
            const std::uint8_t* rows = gfx::glyph8x8(static_cast<unsigned char>(ch));
            bool same = true;
            for (int r = 0; r < 8 && same; ++r)
                for (int b = 0; b < 8 && same; ++b)
                    same = ((rows[r] >> (7 - b)) & 1) == (pixel_of(page, x + 8 * i + b, y + r) == colour);
            if (same)
                found = static_cast<char>(ch);
        }
        text += found;
    }
    return text;
}

inline std::string read_text(int x, int y, int n, int colour) { return read_text(page_copy(), x, y, n, colour); }
inline std::string read_text(int x, int y, const std::string& expected, int colour)
{
    return read_text(x, y, static_cast<int>(expected.size()), colour);
}

// A screen with detail everywhere, so that a restore that is off by a pixel shows.
inline void paint_test_pattern()
{
    paint_background();
    for (int i = 0; i < 40; ++i) {
        setcolor(i % 16);
        line(i * 17, 0, 639 - i * 9, 349);
        outtextxy(i * 15 % 600, i * 9, "PATTERN");
    }
}

// Snapshots of page 0 taken from the timer tick while a condition holds: the view of a screen
// the program shows during one of its own waits.
struct TickCapture {
    static bool (*condition)();
    static Page last;
    static void handler()
    {
        if (condition && condition())
            last = page_copy();
    }
};
inline bool (*TickCapture::condition)() = nullptr;
inline Page TickCapture::last;

class ToolkitTest : public ::testing::Test {
protected:
    pc::HeadlessHost host;

    void SetUp() override
    {
        pc::reset_machine();
        pc::set_host(&host);
        host.set_end_on_script_end(false);
        reset_toolkit_records();
        reset_test_tables();
        start_graphics();
    }

    void TearDown() override
    {
        pc::stop_tick_source();
        pc::set_tick_vector(pc::bios_tick_handler);
        TickCapture::condition = nullptr;
        TickCapture::last.clear();
        end_graphics();
        pc::set_host(nullptr);
    }

    // Captures page 0 on every tick while condition holds.
    void capture_while(bool (*condition)())
    {
        TickCapture::condition = condition;
        pc::set_tick_vector(TickCapture::handler);
        ASSERT_TRUE(pc::start_tick_source());
    }

    std::uint64_t now_ms() { return host.now_us() / 1000; }
};

}  // namespace kit
