// The browser's key events as BIOS codes, through the machine's one table of the US PC keyboard.
#include "web_keys.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "keyboard.h"

namespace web {

namespace {

struct NamedCode {
    const char* code;
    int usb;
};

// The positions whose DOM names are not a letter, a digit or a function key.
// clang-format off
const NamedCode named_codes[] = {
    {"Enter", 40},        {"Escape", 41},       {"Backspace", 42},    {"Tab", 43},
    {"Space", 44},        {"Minus", 45},        {"Equal", 46},        {"BracketLeft", 47},
    {"BracketRight", 48}, {"Backslash", 49},    {"Semicolon", 51},    {"Quote", 52},
    {"Backquote", 53},    {"Comma", 54},        {"Period", 55},       {"Slash", 56},
    {"Insert", 73},       {"Home", 74},         {"PageUp", 75},       {"Delete", 76},
    {"End", 77},          {"PageDown", 78},     {"ArrowRight", 79},   {"ArrowLeft", 80},
    {"ArrowDown", 81},    {"ArrowUp", 82},      {"NumpadDivide", 84}, {"NumpadMultiply", 85},
    {"NumpadSubtract", 86}, {"NumpadAdd", 87},  {"NumpadEnter", 88},  {"NumpadDecimal", 99},
};
// clang-format on

bool starts(const char* text, const char* prefix, const char*& rest)
{
    std::size_t n = std::strlen(prefix);
    if (std::strncmp(text, prefix, n) != 0)
        return false;
    rest = text + n;
    return true;
}

// A whole decimal number from lo to hi, or -1.
int number(const char* text, int lo, int hi)
{
    if (!*text || std::strlen(text) > 2)
        return -1;
    int value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9')
            return -1;
        value = value * 10 + (*c - '0');
    }
    return value >= lo && value <= hi ? value : -1;
}

// The one printable ASCII character a key types, or 0 ("Shift", "Dead", "é").
char typed_character(const char* key)
{
    if (!key || !key[0] || key[1])
        return 0;
    unsigned char ch = static_cast<unsigned char>(key[0]);
    return ch >= 32 && ch < 127 ? static_cast<char>(ch) : 0;
}

bool is_keypad_digit(int usb) { return usb >= 89 && usb <= 99; }

}  // namespace

int usb_of_code(const char* code)
{
    if (!code)
        return 0;
    const char* rest = nullptr;
    if (starts(code, "Key", rest) && rest[0] >= 'A' && rest[0] <= 'Z' && !rest[1])
        return key::USB_A + (rest[0] - 'A');
    if (starts(code, "Digit", rest) && number(rest, 0, 9) >= 0)
        return number(rest, 0, 9) == 0 ? 39 : 29 + number(rest, 0, 9);
    if (starts(code, "F", rest) && number(rest, 1, 12) > 0)
        return key::USB_F1 + number(rest, 1, 12) - 1;
    if (starts(code, "Numpad", rest) && number(rest, 0, 9) >= 0)
        return number(rest, 0, 9) == 0 ? 98 : 88 + number(rest, 0, 9);
    for (const NamedCode& n : named_codes)
        if (std::strcmp(code, n.code) == 0)
            return n.usb;
    return 0;
}

std::uint16_t bios_code_of(const char* code, const char* key, unsigned modifiers)
{
    if (key && std::strcmp(key, "Dead") == 0)
        return 0;  // half of a composed character
    int usb = usb_of_code(code);
    char ch = typed_character(key);
    if (!usb) {
        // A virtual keyboard may name no position; the character still finds its key.
        std::uint16_t typed = 0;
        return ch && key::typed_code(ch, typed) ? typed : 0;
    }
    // The keypad tells num lock, and shift's turn of it, by what it types.
    if (is_keypad_digit(usb))
        modifiers = (modifiers & ~(key::NUM_LOCK | key::SHIFT)) | (ch ? static_cast<unsigned>(key::NUM_LOCK) : 0u);
    const key::TypingKey* typing = key::typing_key(usb);
    if (typing && ch && !(modifiers & (key::CTRL | key::ALT)))
        return key::code_of(typing->scan, static_cast<unsigned char>(ch));
    return key::bios_code(usb, modifiers);
}

bool browser_keeps(const char* code, unsigned modifiers, bool meta)
{
    if (is_full_screen_switch(code, modifiers))
        return false;
    if (meta || (modifiers & (key::CTRL | key::ALT)))
        return true;
    // F5 is a game key (Ctrl+R and Ctrl+F5 still reload); no game reads F11 or F12.
    return std::strcmp(code, "F11") == 0 || std::strcmp(code, "F12") == 0;
}

bool is_full_screen_switch(const char* code, unsigned modifiers)
{
    int usb = usb_of_code(code);
    return (modifiers & key::ALT) && (usb == key::USB_ENTER || usb == key::USB_KP_ENTER);
}

void page_point(double x, double y, double w, double h, bool whole, int& px, int& py)
{
    constexpr int page_w = 640;
    constexpr int page_h = 350;
    // A whole CSS pixel stands for its middle: the page pixel under it is the one the player sees.
    double cx = whole ? std::floor(x) + 0.5 : x;
    double cy = whole ? std::floor(y) + 0.5 : y;
    px = w > 0 ? static_cast<int>(std::floor(cx * page_w / w)) : 0;
    py = h > 0 ? static_cast<int>(std::floor(cy * page_h / h)) : 0;
    px = std::clamp(px, 0, page_w - 1);
    py = std::clamp(py, 0, page_h - 1);
}

}  // namespace web
