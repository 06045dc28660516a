// The browser's keys and pointer positions as the program must see them.
#include "web_keys.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "case_names.h"
#include "keyboard.h"

namespace {

// A DOM code beside the USB position usb_of_code must give for it, where 0 means that the name is
// unknown. Digits follow the USB order, in which 0 comes after 9: Digit1 is 29 + 1 = 30 and Digit9
// is 38, but Digit0 is 39. The keypad does the same, with Numpad1 at 89 and Numpad0 at 98.
struct CodeCase {
    const char* code;
    int usb;
};

class DomPositions : public ::testing::TestWithParam<CodeCase> {};

TEST_P(DomPositions, NameTheirUsbPosition)
{
    // The code is streamed into the message because a failed comparison alone would show just two
    // numbers.
    EXPECT_EQ(web::usb_of_code(GetParam().code), GetParam().usb) << GetParam().code;
}

// clang-format off
const CodeCase code_cases[] = {
    {"KeyA", 4},    {"KeyZ", 29},        {"Digit1", 30},      {"Digit9", 38},     {"Digit0", 39},
    {"F1", 58},     {"F10", 67},         {"F12", 69},         {"Numpad1", 89},    {"Numpad0", 98},
    {"Enter", 40},  {"NumpadEnter", 88}, {"ArrowUp", 82},     {"Backquote", 53},  {"NumpadDecimal", 99},
    // Near misses name no key.
    {"Key", 0},     {"KeyAB", 0},        {"Keya", 0},         {"F0", 0},          {"F13", 0},
    {"Digit10", 0}, {"Numpad", 0},       {"", 0},             {"ShiftLeft", 0},   {"Fn", 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Browser, DomPositions, ::testing::ValuesIn(code_cases),
                         [](const auto& info) { return case_names::spelled(info.param.code); });

// One key event and the BIOS word it must become: the scan code in the high byte, the character in
// the low one. A German z on KeyY is 0x157A, scan code 0x15 of the physical key with 0x7A for the
// typed z.
struct KeyCase {
    // Names the row in the suite, so each row needs a text of its own; GoogleTest rejects
    // duplicate test names.
    const char* what;
    const char* code;
    // The event's key text in UTF-8. Just a single printable ASCII byte counts as typed, so the
    // two bytes C3 BC fall back to the US character of the position, while "Dead" gives 0 before
    // the position is looked at.
    const char* key;
    // Shift, Ctrl and Alt as the event reports them. On keypad digits the typed text overrides
    // Shift: Numpad7 with "Home" gives 0x4700 with or without it.
    unsigned mods;
    std::uint16_t bios;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase;
// without it a failure would print the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class DomKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DomKeys, BecomeTheirBiosCode)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(web::bios_code_of(c.code, c.key, c.mods), c.bios) << c.what;
}

using key::ALT;
using key::CTRL;
using key::SHIFT;

// clang-format off
const KeyCase key_cases[] = {
    {"a letter", "KeyA", "a", 0, 0x1E61},
    {"shifted", "KeyA", "A", SHIFT, 0x1E41},
    {"caps lock, which only the typed character tells", "KeyA", "A", 0, 0x1E41},
    {"a German layout types z at the US y position", "KeyY", "z", 0, 0x157A},
    {"a French layout types & on the 1 key", "Digit1", "&", 0, 0x0226},
    {"shifted digit", "Digit1", "!", SHIFT, 0x0221},
    {"ctrl letter", "KeyC", "c", CTRL, 0x2E03},
    {"alt letter", "KeyX", "x", ALT, 0x2D00},
    {"a character beyond ASCII falls back to the US one", "BracketLeft", "\xC3\xBC", 0, 0x1A5B},
    {"a dead key types nothing yet", "BracketLeft", "Dead", 0, 0},
    {"space", "Space", " ", 0, 0x3920},
    {"enter", "Enter", "Enter", 0, 0x1C0D},
    {"keypad enter", "NumpadEnter", "Enter", 0, 0x1C0D},
    {"escape", "Escape", "Escape", 0, 0x011B},
    {"backspace", "Backspace", "Backspace", 0, 0x0E08},
    {"shift tab", "Tab", "Tab", SHIFT, 0x0F00},
    {"F1", "F1", "F1", 0, 0x3B00},
    {"shift F1", "F1", "F1", SHIFT, 0x5400},
    {"F2", "F2", "F2", 0, 0x3C00},
    {"F12", "F12", "F12", 0, 0x8600},
    {"up", "ArrowUp", "ArrowUp", 0, 0x4800},
    {"page down", "PageDown", "PageDown", 0, 0x5100},
    {"keypad with num lock", "Numpad7", "7", 0, 0x4737},
    {"keypad without num lock", "Numpad7", "Home", 0, 0x4700},
    {"keypad with num lock and shift", "Numpad7", "Home", SHIFT, 0x4700},
    {"keypad middle without num lock", "Numpad5", "Clear", 0, 0},
    {"keypad middle with num lock", "Numpad5", "5", 0, 0x4C35},
    {"keypad operator", "NumpadMultiply", "*", 0, 0x372A},
    {"a modifier alone", "ShiftLeft", "Shift", SHIFT, 0},
    {"a virtual keyboard names no position", "", "p", 0, 0x1970},
    {"nor a known character", "", "\xC3\xA9", 0, 0},
    {"an unknown position and key", "Lang1", "Lang1", 0, 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Browser, DomKeys, ::testing::ValuesIn(key_cases), case_names::ByField<&KeyCase::what>());

// A chord and who takes it. With both answers false, as for plain F5, the key is left for the
// program; no row has both true.
struct ShortcutCase {
    const char* code;
    unsigned mods;
    bool meta;
    bool browsers;
    bool full_screen;
};

class Shortcuts : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(Shortcuts, GoToTheBrowserOrThePage)
{
    const ShortcutCase& c = GetParam();
    // Alt alone would give the key to the browser, as with ArrowLeft, but browser_keeps asks for
    // the full-screen switch first, so Alt+Enter must come out false here and true below.
    EXPECT_EQ(web::browser_keeps(c.code, c.mods, c.meta), c.browsers) << c.code << " " << c.mods;
    EXPECT_EQ(web::is_full_screen_switch(c.code, c.mods), c.full_screen) << c.code << " " << c.mods;
}

// clang-format off
const ShortcutCase shortcut_cases[] = {
    {"F5", 0, false, false, false},        {"F11", 0, false, true, false},
    {"F5", CTRL, false, true, false},      {"F7", SHIFT, false, false, false},
    {"F12", 0, false, true, false},        {"KeyR", CTRL, false, true, false},
    {"KeyW", CTRL | SHIFT, false, true, false}, {"ArrowLeft", ALT, false, true, false},
    {"KeyC", 0, true, true, false},        {"Enter", ALT, false, false, true},
    {"NumpadEnter", ALT, false, false, true}, {"Enter", 0, false, false, false},
    {"KeyA", 0, false, false, false},      {"F1", 0, false, false, false},
    {"F2", 0, false, false, false},        {"Escape", 0, false, false, false},
    {"Tab", 0, false, false, false},       {"KeyE", SHIFT, false, false, false},
};
// clang-format on
// The chord as a player would say it: ctrl_shift_KeyW, meta_KeyC.
std::string shortcut_name(const ::testing::TestParamInfo<ShortcutCase>& info)
{
    // Modifiers go in front in a fixed order, which keeps rows sharing a key apart: F5 and
    // ctrl_F5. The code is appended unchanged, so it may hold only characters allowed in a test
    // name.
    const ShortcutCase& c = info.param;
    std::string name;
    if (c.mods & CTRL)
        name += "ctrl_";
    if (c.mods & SHIFT)
        name += "shift_";
    if (c.mods & ALT)
        name += "alt_";
    if (c.meta)
        name += "meta_";
    return name + c.code;
}

INSTANTIATE_TEST_SUITE_P(Browser, Shortcuts, ::testing::ValuesIn(shortcut_cases), shortcut_name);

// A point in a box of CSS pixels and the page pixel expected under it. With whole set, the point
// is floored and moved by half a pixel before scaling: x = 2 in a width of 1280 becomes 2.5 * 640
// / 1280 = 1.25, hence pixel 1.
struct PointCase {
    double x, y, w, h;
    // The flag can change the result: x = 305 in a width of 390 scales to 500.5 for a finger, but
    // 305.5 scales to 501.3 for a mouse.
    bool whole;  // a mouse's CSS pixel, else a finger's point
    int px, py;
};

class CanvasPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(CanvasPoints, LandOnThePage)
{
    const PointCase& c = GetParam();
    // page_point clamps to 0..639 and 0..349, so -1 can't be a result and a coordinate left
    // unwritten would fail.
    int px = -1;
    int py = -1;
    web::page_point(c.x, c.y, c.w, c.h, c.whole, px, py);
    EXPECT_EQ(px, c.px) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
    EXPECT_EQ(py, c.py) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
}

// clang-format off
const PointCase point_cases[] = {
    {0, 0, 800, 600, true, 0, 0},
    {400, 300, 800, 600, true, 320, 175},
    {799.9, 599.9, 800, 600, true, 639, 349},
    {800, 600, 800, 600, true, 639, 349},          // the far edge stays on the page
    {-5, -1, 800, 600, true, 0, 0},               // a drag beyond the box
    {5000, 5000, 800, 600, true, 639, 349},
    {2, 2, 1280, 960, true, 1, 0},                // two CSS pixels a page pixel across, 2.74 down
    {3, 3, 1280, 960, true, 1, 1},
    {1, 1, 390, 292, true, 2, 1},                 // a phone: 1.64 page pixels a CSS pixel, its middle at 2.46
    {389, 291, 390, 292, true, 639, 349},
    {10, 10, 0, 0, true, 0, 0},                   // a box not laid out yet
    {320.5, 175.5, 640, 350, true, 320, 175},
    {304.99, 182.96, 390, 292, false, 500, 219},  // a finger at the middle of page pixel 500, 219
    {305.0, 183.0, 390, 292, false, 500, 219},    // a finger's point that happens to be whole
    {1.2, 0.5, 390, 292, false, 1, 0},
};
// clang-format on
// Where the point is, in which box, and whether a finger made it: at_304_99_182_96_in_390x292_finger.
std::string point_name(const ::testing::TestParamInfo<PointCase>& info)
{
    const PointCase& c = info.param;
    // The stream's default six significant digits keep 304.99 whole and print 305.0 as 305; rows
    // that differ only beyond that would get the same name.
    std::ostringstream out;
    out << "at " << c.x << " " << c.y << " in " << c.w << "x" << c.h << (c.whole ? "" : " finger");
    std::string text = out.str();
    // Turns the sign into a letter so that it survives in the name: -5 becomes m5. Each pass
    // removes one minus, so searching again from the start comes to an end.
    for (std::string::size_type minus = text.find('-'); minus != std::string::npos; minus = text.find('-'))
        text[minus] = 'm';
    return case_names::identifier(text);
}

INSTANTIATE_TEST_SUITE_P(Letterbox, CanvasPoints, ::testing::ValuesIn(point_cases), point_name);

}  // namespace
