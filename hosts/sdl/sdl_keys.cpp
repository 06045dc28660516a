// SDL's keys as BIOS codes, from the machine's table of the US PC keyboard.
#include <SDL.h>

#include "keyboard.h"
#include "sdl_host.h"
#include "sdl_input.h"

namespace pc {

namespace {

std::uint16_t letter_code(const key::TypingKey& k, int mod)
{
    int index = k.plain - 'a';
    if (mod & KMOD_ALT)
        return key::code_of(k.scan, 0);
    if (mod & KMOD_CTRL)
        return key::code_of(k.scan, index + 1);
    bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
    return key::code_of(k.scan, upper ? k.shifted : k.plain);
}

// F1..F10 and F11, F12 with the BIOS's separate codes for shift, ctrl and alt.
std::uint16_t function_code(int index, int mod)
{
    if (index >= 10) {
        int base = (mod & KMOD_ALT) ? 0x8B : (mod & KMOD_CTRL) ? 0x89 : (mod & KMOD_SHIFT) ? 0x87 : 0x85;
        return key::code_of(base + index - 10, 0);
    }
    int base = (mod & KMOD_ALT) ? 0x68 : (mod & KMOD_CTRL) ? 0x5E : (mod & KMOD_SHIFT) ? 0x54 : 0x3B;
    return key::code_of(base + index, 0);
}

std::uint16_t control_code(int usb, int mod)
{
    bool ctrl = (mod & KMOD_CTRL) != 0;
    switch (usb) {
    case key::USB_ENTER:
    case key::USB_KP_ENTER: return key::code_of(0x1C, ctrl ? 0x0A : 0x0D);
    case key::USB_ESCAPE: return key::code_of(0x01, 0x1B);
    case key::USB_BACKSPACE: return key::code_of(0x0E, ctrl ? 0x7F : 0x08);
    case key::USB_TAB: return key::code_of(0x0F, (mod & KMOD_SHIFT) ? 0 : 0x09);
    default: return 0;
    }
}

std::uint16_t cursor_code(const key::NamedKey& k, int mod)
{
    int scan = k.code >> 8;
    bool digits = k.digit && (((mod & KMOD_NUM) != 0) != ((mod & KMOD_SHIFT) != 0));
    if (digits)
        return key::code_of(scan, k.digit);
    if (k.digit == '5')
        return 0;  // the keypad's middle key has no cursor meaning
    return key::code_of(scan, 0);
}

}  // namespace

std::uint16_t bios_code(int usb, int mod)
{
    if (usb >= key::USB_F1 && usb <= key::USB_F12)
        return function_code(usb - key::USB_F1, mod);
    if (std::uint16_t code = control_code(usb, mod))
        return code;
    if (const key::TypingKey* k = key::typing_key(usb)) {
        if (usb >= key::USB_A && usb <= key::USB_Z)
            return letter_code(*k, mod);
        return key::code_of(k->scan, (mod & KMOD_SHIFT) ? k->shifted : k->plain);
    }
    if (const key::NamedKey* k = key::named_key(usb))
        return cursor_code(*k, mod);
    return 0;
}

namespace sdl {

std::uint16_t key_code(const KeyDown& key)
{
    const key::TypingKey* k = key::typing_key(key.scancode);
    bool keypad = key.scancode >= SDL_SCANCODE_KP_DIVIDE && key.scancode <= SDL_SCANCODE_KP_PERIOD;
    if (!k || keypad || key.sym < 'a' || key.sym > 'z')
        return bios_code(key.scancode, key.mod);
    // The layout's letter on this key (a z where the US keyboard has its y), at this key's place.
    char letter = static_cast<char>(key.sym);
    key::TypingKey placed{k->usb, k->scan, letter, static_cast<char>(letter - 'a' + 'A')};
    return letter_code(placed, key.mod);
}

bool types_text(const KeyDown& key)
{
    if (key::typing_key(key.scancode))
        return true;
    const key::NamedKey* k = key::named_key(key.scancode);
    return k && k->digit && (bios_code(key.scancode, key.mod) & 0xFF) != 0;
}

}  // namespace sdl
}  // namespace pc
