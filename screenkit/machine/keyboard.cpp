// The one table of the US PC keyboard that the hosts and the script reader take their codes from.
#include "keyboard.h"

namespace key {

// clang-format off
const TypingKey typing_keys[] = {
    {30, 0x02, '1', '!'},  {31, 0x03, '2', '@'},  {32, 0x04, '3', '#'},  {33, 0x05, '4', '$'},
    {34, 0x06, '5', '%'},  {35, 0x07, '6', '^'},  {36, 0x08, '7', '&'},  {37, 0x09, '8', '*'},
    {38, 0x0A, '9', '('},  {39, 0x0B, '0', ')'},  {45, 0x0C, '-', '_'},  {46, 0x0D, '=', '+'},
    {20, 0x10, 'q', 'Q'},  {26, 0x11, 'w', 'W'},  {8, 0x12, 'e', 'E'},   {21, 0x13, 'r', 'R'},
    {23, 0x14, 't', 'T'},  {28, 0x15, 'y', 'Y'},  {24, 0x16, 'u', 'U'},  {12, 0x17, 'i', 'I'},
    {18, 0x18, 'o', 'O'},  {19, 0x19, 'p', 'P'},  {47, 0x1A, '[', '{'},  {48, 0x1B, ']', '}'},
    {4, 0x1E, 'a', 'A'},   {22, 0x1F, 's', 'S'},  {7, 0x20, 'd', 'D'},   {9, 0x21, 'f', 'F'},
    {10, 0x22, 'g', 'G'},  {11, 0x23, 'h', 'H'},  {13, 0x24, 'j', 'J'},  {14, 0x25, 'k', 'K'},
    {15, 0x26, 'l', 'L'},  {51, 0x27, ';', ':'},  {52, 0x28, '\'', '"'}, {53, 0x29, '`', '~'},
    {49, 0x2B, '\\', '|'}, {29, 0x2C, 'z', 'Z'},  {27, 0x2D, 'x', 'X'},  {6, 0x2E, 'c', 'C'},
    {25, 0x2F, 'v', 'V'},  {5, 0x30, 'b', 'B'},   {17, 0x31, 'n', 'N'},  {16, 0x32, 'm', 'M'},
    {54, 0x33, ',', '<'},  {55, 0x34, '.', '>'},  {56, 0x35, '/', '?'},  {44, 0x39, ' ', ' '},
    // The keypad's operators type the same with or without shift.
    {85, 0x37, '*', '*'},  {86, 0x4A, '-', '-'},  {87, 0x4E, '+', '+'},  {84, 0x35, '/', '/'},
};
// clang-format on
const int typing_key_count = sizeof typing_keys / sizeof *typing_keys;

// clang-format off
const NamedKey named_keys[] = {
    {"Enter", 40, 0x1C0D, 0},   {"Esc", 41, 0x011B, 0},    {"Space", 44, 0x3920, 0},
    {"Backspace", 42, 0x0E08, 0}, {"Tab", 43, 0x0F09, 0},  {"Up", 82, 0x4800, 0},
    {"Down", 81, 0x5000, 0},    {"Left", 80, 0x4B00, 0},   {"Right", 79, 0x4D00, 0},
    {"PgUp", 75, 0x4900, 0},    {"PgDn", 78, 0x5100, 0},   {"Home", 74, 0x4700, 0},
    {"End", 77, 0x4F00, 0},     {"Ins", 73, 0x5200, 0},    {"Del", 76, 0x5300, 0},
    {"F1", 58, 0x3B00, 0},      {"F2", 59, 0x3C00, 0},     {"F3", 60, 0x3D00, 0},
    {"F4", 61, 0x3E00, 0},      {"F5", 62, 0x3F00, 0},     {"F6", 63, 0x4000, 0},
    {"F7", 64, 0x4100, 0},      {"F8", 65, 0x4200, 0},     {"F9", 66, 0x4300, 0},
    {"F10", 67, 0x4400, 0},     {"F11", 68, 0x8500, 0},    {"F12", 69, 0x8600, 0},
    {nullptr, 95, 0x4700, '7'}, {nullptr, 96, 0x4800, '8'}, {nullptr, 97, 0x4900, '9'},
    {nullptr, 92, 0x4B00, '4'}, {nullptr, 93, 0x4C00, '5'}, {nullptr, 94, 0x4D00, '6'},
    {nullptr, 89, 0x4F00, '1'}, {nullptr, 90, 0x5000, '2'}, {nullptr, 91, 0x5100, '3'},
    {nullptr, 98, 0x5200, '0'}, {nullptr, 99, 0x5300, '.'},
};
// clang-format on
const int named_key_count = sizeof named_keys / sizeof *named_keys;

// The first match wins, so the table's order matters: the main keys stand before the keypad's
// operators. '*' therefore comes out as shift-8 with scan code 0x09, not as the keypad's 0x37.
// When no key types the character, the result is false and code keeps its old value.
bool typed_code(char ch, std::uint16_t& code)
{
    for (const TypingKey& k : typing_keys) {
        if (ch == k.plain || ch == k.shifted) {
            code = code_of(k.scan, static_cast<unsigned char>(ch));
            return true;
        }
    }
    return false;
}

// Returns a pointer into the static table, or null for a key that types no character.
const TypingKey* typing_key(int usb)
{
    for (const TypingKey& k : typing_keys)
        if (k.usb == usb)
            return &k;
    return nullptr;
}

// Finds the keypad's digit keys too, which have no name but do have a usb number.
const NamedKey* named_key(int usb)
{
    for (const NamedKey& k : named_keys)
        if (k.usb == usb)
            return &k;
    return nullptr;
}

}  // namespace key

namespace key {

// Works only for the letter keys, since the control code is counted from 'a'; bios_code checks the
// range before calling. Alt is tested first and so wins over Ctrl.
std::uint16_t letter_code(const TypingKey& k, unsigned mod)
{
    int index = k.plain - 'a';
    if (mod & ALT)
        return code_of(k.scan, 0);
    // Ctrl with a letter gives its place in the alphabet: 'c' has index 2 and yields character 3.
    if (mod & CTRL)
        return code_of(k.scan, index + 1);
    // Shift and Caps Lock cancel each other, so with both on the letter is lower case.
    bool upper = ((mod & SHIFT) != 0) != ((mod & CAPS_LOCK) != 0);
    return code_of(k.scan, upper ? k.shifted : k.plain);
}

// F1..F10 and F11, F12 with the BIOS's separate codes for shift, ctrl and alt.
static std::uint16_t function_code(int index, unsigned mod)
{
    // index counts from 0 at F1, so F11 is 10. Each base covers two keys: F12 with shift gives
    // 0x87 + 1 = 0x88.
    if (index >= 10) {
        int base = (mod & ALT) ? 0x8B : (mod & CTRL) ? 0x89 : (mod & SHIFT) ? 0x87 : 0x85;
        return code_of(base + index - 10, 0);
    }
    // Alt outranks Ctrl, and Ctrl outranks Shift. F3 with Ctrl gives 0x5E + 2 = 0x60.
    int base = (mod & ALT) ? 0x68 : (mod & CTRL) ? 0x5E : (mod & SHIFT) ? 0x54 : 0x3B;
    return code_of(base + index, 0);
}

// A result of 0 means the key isn't handled here and bios_code goes on looking. No handled key
// yields 0 itself, as its scan code is never 0; even Shift-Tab, with character 0, keeps its 0x0F.
static std::uint16_t control_code(int usb, unsigned mod)
{
    bool ctrl = (mod & CTRL) != 0;
    switch (usb) {
    case USB_ENTER:
    case USB_KP_ENTER: return code_of(0x1C, ctrl ? 0x0A : 0x0D);
    case USB_ESCAPE: return code_of(0x01, 0x1B);
    case USB_BACKSPACE: return code_of(0x0E, ctrl ? 0x7F : 0x08);
    case USB_TAB: return code_of(0x0F, (mod & SHIFT) ? 0 : 0x09);
    default: return 0;
    }
}

static std::uint16_t cursor_code(const NamedKey& k, unsigned mod)
{
    int scan = k.code >> 8;
    // Num Lock and Shift cancel each other, and only keys with a digit take part. Keypad 7 gives
    // '7' with Num Lock alone, but scan code 0x47 with character 0 once Shift is held too.
    bool digits = k.digit && (((mod & NUM_LOCK) != 0) != ((mod & SHIFT) != 0));
    if (digits)
        return code_of(scan, k.digit);
    if (k.digit == '5')
        return 0;  // the keypad's middle key has no cursor meaning
    return code_of(scan, 0);
}

// The order of the lookups matters. Function, Enter, Esc, Backspace and Tab keys are also in
// named_keys, but cursor_code would lose their modifiers or their character, so they are settled
// first. Space is in both tables and must be found as a typing key to keep its character. A key
// that no step knows gives 0.
std::uint16_t bios_code(int usb, unsigned mod)
{
    if (usb >= USB_F1 && usb <= USB_F12)
        return function_code(usb - USB_F1, mod);
    if (std::uint16_t code = control_code(usb, mod))
        return code;
    if (const TypingKey* k = typing_key(usb)) {
        // Letters go their own way because Caps Lock acts on them alone; the other typing keys
        // look only at Shift.
        if (usb >= USB_A && usb <= USB_Z)
            return letter_code(*k, mod);
        return code_of(k->scan, (mod & SHIFT) ? k->shifted : k->plain);
    }
    if (const NamedKey* k = named_key(usb))
        return cursor_code(*k, mod);
    return 0;
}

}  // namespace key
