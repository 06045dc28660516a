// The SDL host's keys as the BIOS reports them on a US keyboard.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include "case_names.h"
#include "sdl_host.h"

namespace {

// Checks that an SDL key and its modifiers come out as the 16-bit code the BIOS reports on a US
// keyboard. Each row of the table pairs a scancode and modifier bits with the expected code, and
// the suite at the end makes a test of each row. The test calls pc::bios_code, which turns SDL's
// modifier bits into the machine's and looks the key up. It does not go through key_code, so the
// letter a different layout puts on a key plays no part in these codes.
struct KeyCase {
    // Both PrintTo and the suite's name generator use this label, so it must give a test name of
    // its own: GoogleTest refuses duplicates.
    const char* name;
    // A place on the keyboard, not a letter. SDL numbers its scancodes as USB does, which is why
    // this can be passed as bios_code's usb argument.
    SDL_Scancode key;
    // A plain int, because KMOD_CAPS | KMOD_RSHIFT is no longer an SDL_Keymod in C++.
    int mod;
    // Scan code in the high byte, character in the low one: 0x1E61 is scan code 0x1E with 'a'
    // (0x61). A low byte of zero means no character, as for F1, and 0x0000 means the key reports
    // nothing.
    std::uint16_t code;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyCase's namespace;
// without it a failure would show the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const KeyCase key_cases[] = {
    // letters: shift and caps lock each flip the case, together they cancel
    {"a", SDL_SCANCODE_A, KMOD_NONE, 0x1E61},
    {"shift z", SDL_SCANCODE_Z, KMOD_LSHIFT, 0x2C5A},
    {"caps q", SDL_SCANCODE_Q, KMOD_CAPS, 0x1051},
    {"caps shift m", SDL_SCANCODE_M, KMOD_CAPS | KMOD_RSHIFT, 0x326D},
    {"ctrl c", SDL_SCANCODE_C, KMOD_LCTRL, 0x2E03},
    {"alt x", SDL_SCANCODE_X, KMOD_LALT, 0x2D00},
    {"num lock leaves letters alone", SDL_SCANCODE_E, KMOD_NUM, 0x1265},
    // digits and punctuation, caps lock does not shift them
    {"1", SDL_SCANCODE_1, KMOD_NONE, 0x0231},
    {"shift 1", SDL_SCANCODE_1, KMOD_LSHIFT, 0x0221},
    {"shift 2", SDL_SCANCODE_2, KMOD_LSHIFT, 0x0340},
    {"0", SDL_SCANCODE_0, KMOD_NONE, 0x0B30},
    {"shift 0", SDL_SCANCODE_0, KMOD_RSHIFT, 0x0B29},
    {"caps 5", SDL_SCANCODE_5, KMOD_CAPS, 0x0635},
    {"minus", SDL_SCANCODE_MINUS, KMOD_NONE, 0x0C2D},
    {"shift equals", SDL_SCANCODE_EQUALS, KMOD_LSHIFT, 0x0D2B},
    {"shift semicolon", SDL_SCANCODE_SEMICOLON, KMOD_LSHIFT, 0x273A},
    {"apostrophe", SDL_SCANCODE_APOSTROPHE, KMOD_NONE, 0x2827},
    {"shift apostrophe", SDL_SCANCODE_APOSTROPHE, KMOD_LSHIFT, 0x2822},
    {"backslash", SDL_SCANCODE_BACKSLASH, KMOD_NONE, 0x2B5C},
    {"grave", SDL_SCANCODE_GRAVE, KMOD_NONE, 0x2960},
    {"comma", SDL_SCANCODE_COMMA, KMOD_NONE, 0x332C},
    {"shift period", SDL_SCANCODE_PERIOD, KMOD_LSHIFT, 0x343E},
    {"shift slash", SDL_SCANCODE_SLASH, KMOD_LSHIFT, 0x353F},
    {"shift right bracket", SDL_SCANCODE_RIGHTBRACKET, KMOD_LSHIFT, 0x1B7D},
    // the keys with fixed codes
    {"space", SDL_SCANCODE_SPACE, KMOD_NONE, 0x3920},
    {"enter", SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C0D},
    {"keypad enter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0x1C0D},
    {"esc", SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x011B},
    {"shift esc", SDL_SCANCODE_ESCAPE, KMOD_LSHIFT, 0x011B},
    {"backspace", SDL_SCANCODE_BACKSPACE, KMOD_NONE, 0x0E08},
    {"tab", SDL_SCANCODE_TAB, KMOD_NONE, 0x0F09},
    {"shift tab", SDL_SCANCODE_TAB, KMOD_LSHIFT, 0x0F00},
    // function keys, with the separate codes shift, ctrl and alt give them
    {"F1", SDL_SCANCODE_F1, KMOD_NONE, 0x3B00},
    {"F2", SDL_SCANCODE_F2, KMOD_NONE, 0x3C00},
    {"F10", SDL_SCANCODE_F10, KMOD_NONE, 0x4400},
    {"F11", SDL_SCANCODE_F11, KMOD_NONE, 0x8500},
    {"F12", SDL_SCANCODE_F12, KMOD_NONE, 0x8600},
    {"shift F1", SDL_SCANCODE_F1, KMOD_LSHIFT, 0x5400},
    {"ctrl F10", SDL_SCANCODE_F10, KMOD_RCTRL, 0x6700},
    {"alt F2", SDL_SCANCODE_F2, KMOD_LALT, 0x6900},
    {"shift F12", SDL_SCANCODE_F12, KMOD_LSHIFT, 0x8800},
    // cursor keys carry no character, with or without num lock
    {"up", SDL_SCANCODE_UP, KMOD_NONE, 0x4800},
    {"down", SDL_SCANCODE_DOWN, KMOD_NUM, 0x5000},
    {"left", SDL_SCANCODE_LEFT, KMOD_NONE, 0x4B00},
    {"right", SDL_SCANCODE_RIGHT, KMOD_LSHIFT, 0x4D00},
    {"page up", SDL_SCANCODE_PAGEUP, KMOD_NONE, 0x4900},
    {"page down", SDL_SCANCODE_PAGEDOWN, KMOD_NONE, 0x5100},
    {"home", SDL_SCANCODE_HOME, KMOD_NONE, 0x4700},
    {"end", SDL_SCANCODE_END, KMOD_NONE, 0x4F00},
    {"insert", SDL_SCANCODE_INSERT, KMOD_NONE, 0x5200},
    {"delete", SDL_SCANCODE_DELETE, KMOD_NONE, 0x5300},
    // the keypad types digits with num lock, and shift turns that around
    {"keypad 8", SDL_SCANCODE_KP_8, KMOD_NONE, 0x4800},
    {"num keypad 8", SDL_SCANCODE_KP_8, KMOD_NUM, 0x4838},
    {"num shift keypad 8", SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT, 0x4800},
    {"shift keypad 3", SDL_SCANCODE_KP_3, KMOD_LSHIFT, 0x5133},
    {"num keypad 0", SDL_SCANCODE_KP_0, KMOD_NUM, 0x5230},
    {"num keypad period", SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 0x532E},
    {"keypad 5", SDL_SCANCODE_KP_5, KMOD_NONE, 0x0000},
    {"keypad minus", SDL_SCANCODE_KP_MINUS, KMOD_NONE, 0x4A2D},
    {"keypad plus", SDL_SCANCODE_KP_PLUS, KMOD_NONE, 0x4E2B},
    // keys the BIOS never reports on their own
    {"left shift", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 0x0000},
    {"right ctrl", SDL_SCANCODE_RCTRL, KMOD_RCTRL, 0x0000},
    {"caps lock", SDL_SCANCODE_CAPSLOCK, KMOD_CAPS, 0x0000},
    {"left gui", SDL_SCANCODE_LGUI, KMOD_LGUI, 0x0000},
};
// clang-format on

class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, BecomesItsBiosCode)
{
    const KeyCase& c = GetParam();
    // EXPECT_EQ prints integers in decimal, 0x1E61 as 7777, so the message repeats the result in
    // hex to compare with the table. That second call runs only on a failure.
    EXPECT_EQ(pc::bios_code(c.key, c.mod), c.code) << std::hex << "got 0x" << pc::bios_code(c.key, c.mod);
}

// ValuesIn takes the whole array, so a new key needs only a new row.
INSTANTIATE_TEST_SUITE_P(UsKeyboard, SdlKeys, ::testing::ValuesIn(key_cases), case_names::ByField<&KeyCase::name>());

}  // namespace
