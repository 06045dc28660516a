// Checks, for one program's record, that every page fits its window and the boss sheet fits the
// console: no line runs past the last column, no text scrolls. Include once per program, after
// defining PAGE_FIT_PROGRAM as that program's record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "program.h"
#include "windows.h"

namespace kit {

struct PageFit {
    const char* name;
    const char* text;
    int columns;
    int lines;
};

// What writing the text from the top-left would do wrong, the way window_putc writes it.
inline std::string page_fault(const PageFit& page)
{
    int line = 0;
    int column = 0;
    for (const char* p = page.text; *p; ++p) {
        if (*p == '\n') {
            column = 0;
            if (++line >= page.lines)
                return "scrolls at line feed " + std::to_string(line);
        } else if (++column > page.columns) {
            return "drops a character on line " + std::to_string(line + 1);
        }
    }
    return "";
}

inline PageFit window_page(const char* name, const char* text, int window)
{
    const WindowRecord& w = PAGE_FIT_PROGRAM.tables.windows[window];
    return PageFit{name, text, w.right - w.left - 2, w.bottom - w.top - 1};
}

inline void PrintTo(const PageFit& page, std::ostream* os) { *os << page.name; }

class ProgramPages : public ::testing::TestWithParam<PageFit> {};

TEST_P(ProgramPages, FitWithoutScrollingOrDroppingACharacter) { EXPECT_EQ(page_fault(GetParam()), ""); }

// The boss sheet is written from the top-left cell and followed by one more line feed.
static const std::string boss_sheet = std::string(PAGE_FIT_PROGRAM.traits.boss_text) + "\n";

INSTANTIATE_TEST_SUITE_P(
    Program, ProgramPages,
    ::testing::Values(window_page("title", PAGE_FIT_PROGRAM.traits.title_block, 2),
                      window_page("instructions", PAGE_FIT_PROGRAM.traits.instructions, 3),
                      window_page("message", PAGE_FIT_PROGRAM.traits.message, PAGE_FIT_PROGRAM.traits.message_window),
                      window_page("mouse_error", mouse_error_text, 5), PageFit{"boss", boss_sheet.c_str(), 79, 25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramMenu, ItemsShareTheFirstItemsWidth)
{
    const MenuRecord& menu = PAGE_FIT_PROGRAM.tables.menus[0];
    const std::size_t width = std::strlen(menu.strings[2]);
    EXPECT_EQ(std::strlen(menu.strings[1]), static_cast<std::size_t>(menu.item_count));
    for (int i = 0; i < menu.item_count; ++i)
        EXPECT_EQ(std::strlen(menu.strings[2 + i]), width) << menu.strings[2 + i];
}

}  // namespace kit
