// SDL's keys as BIOS codes, from the machine's table of the US PC keyboard.
#include <SDL.h>

#include "keyboard.h"
#include "sdl_host.h"
#include "sdl_input.h"

namespace pc {

// SDL's modifier bits as the machine's; the rules for each key live with the key table.
static unsigned modifiers_of(int mod)
{
    unsigned m = 0;
    if (mod & KMOD_SHIFT)
        m |= key::SHIFT;
    if (mod & KMOD_CTRL)
        m |= key::CTRL;
    if (mod & KMOD_ALT)
        m |= key::ALT;
    if (mod & KMOD_CAPS)
        m |= key::CAPS_LOCK;
    if (mod & KMOD_NUM)
        m |= key::NUM_LOCK;
    return m;
}

std::uint16_t bios_code(int usb, int mod) { return key::bios_code(usb, modifiers_of(mod)); }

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
    return key::letter_code(placed, modifiers_of(key.mod));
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
