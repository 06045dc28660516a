// The US PC keyboard: every key the hosts and the script reader know, with its BIOS codes.
#pragma once

#include <cstdint>

namespace key {

// A key that types a character: its USB usage id (the numbering SDL's scan codes follow), its
// set-1 scan code, and what it types plain and with shift. Letters are usage ids 4 to 29.
struct TypingKey {
    std::uint8_t usb;
    std::uint8_t scan;
    char plain;
    char shifted;
};
extern const TypingKey typing_keys[];
extern const int typing_key_count;

// A key with a name in scripts and a fixed BIOS code when pressed alone: Enter, Esc, the cursor
// block, the keypad's cursor keys (digit: what they type with num lock) and F1 to F12.
struct NamedKey {
    const char* name;  // null for the keypad's keys, which scripts do not name
    std::uint8_t usb;
    std::uint16_t code;
    char digit;
};
extern const NamedKey named_keys[];
extern const int named_key_count;

constexpr std::uint8_t USB_A = 4, USB_Z = 29, USB_F1 = 58, USB_F12 = 69;
constexpr std::uint8_t USB_ENTER = 40, USB_ESCAPE = 41, USB_BACKSPACE = 42, USB_TAB = 43, USB_KP_ENTER = 88;

inline std::uint16_t code_of(int scan, int ascii) { return static_cast<std::uint16_t>((scan << 8) | (ascii & 0xFF)); }

// The BIOS code of the key that types ch, false when no key does.
bool typed_code(char ch, std::uint16_t& code);
const TypingKey* typing_key(int usb);
const NamedKey* named_key(int usb);

// What is held or locked when a key goes down, as every host reports it.
enum Modifier : unsigned { SHIFT = 1, CTRL = 2, ALT = 4, CAPS_LOCK = 8, NUM_LOCK = 16 };

// The BIOS code of the key at this USB position on a US layout, 0 for keys the BIOS does not
// report (modifiers alone, the keypad's 5 without num lock).
std::uint16_t bios_code(int usb, unsigned modifiers);
// A letter key's code with the modifiers: the letter as the player's layout puts it on that key.
std::uint16_t letter_code(const TypingKey& k, unsigned modifiers);

}  // namespace key
