// The window's input as a PC's would arrive: every click seen, keys typed by the player's layout
// at the scan code of their place, held keys repeated at the BIOS's rate. Free of SDL calls;
// scan codes, modifiers and key symbols are SDL's values, passed as ints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "click_keeper.h"

namespace pc {
namespace sdl {

using pc::ClickKeeper;
using pc::MouseState;

struct KeyDown {
    int scancode;             // SDL_Scancode: the key's place, numbered as the USB usage ids
    int mod;                  // SDL_Keymod
    int sym;                  // SDL_Keycode: what the layout puts on the key
    bool repeat;              // the desktop's own repeat
    std::uint32_t at_ms = 0;  // when it came, on the window's clock of milliseconds
};

struct TypedKey {
    static constexpr int every_key = -2;  // a release's scancode when the window loses the keys

    std::uint16_t code;    // BIOS code; 0 for a release
    int scancode;          // the key that made it, -1 for text without a key (an input method's)
    bool release = false;  // the key went up
};

// The BIOS code of a key pressed alone: the scan code of its place, the character from the US
// table, or for letters from the layout's own letter; 0 for keys the BIOS does not report.
std::uint16_t key_code(const KeyDown& key);
// Whether the key types a character (which the layout then tells as text).
bool types_text(const KeyDown& key);

// Joins a key's place (the scan code, from the US PC table) with the character the layout
// types for it, which arrives as text right after the key. Call end_batch after each batch of
// events: a key that brought no text then takes its code from the table. Releases join the
// same stream, after the press they end, so that a quick tap inside one batch stays a tap.
class KeyJoiner {
public:
    // The longest an Alt tapped alone and the Enter after it take as one Alt+Enter.
    static constexpr std::uint32_t chord_ms = 50;

    // Whether a press is the window's full-screen switch (F11, Alt+Enter), which the program never
    // sees; call it for every press, key_down then for those it is not.
    bool switches_full_screen(const KeyDown& key);
    void key_down(const KeyDown& key, std::vector<TypedKey>& out);
    void key_up(int scancode, std::vector<TypedKey>& out);
    void text(const std::string& utf8, std::vector<TypedKey>& out);
    void end_batch(std::vector<TypedKey>& out);

private:
    void settle_pending(std::vector<TypedKey>& out);
    void note_press(const KeyDown& key);
    bool pending_ = false;
    bool swallow_text_ = false;  // the desktop's repeat types again; the BIOS's rate rules instead
    bool alt_down_ = false;      // the last press was an Alt's, not yet released
    bool alt_tapped_ = false;    // the last key event released an Alt pressed alone
    std::uint32_t alt_down_ms_ = 0;
    KeyDown key_{};
    std::uint16_t fallback_ = 0;
};

// The keyboard's typematic repeat as the BIOS sets it: 500 ms, then 10.9 a second.
class Typematic {
public:
    static constexpr std::uint64_t delay_us = 500000;
    static constexpr std::uint64_t period_us = 91743;

    // Takes one batch of presses and releases in the order they came; the codes they typed.
    std::vector<std::uint16_t> take(const std::vector<TypedKey>& batch, std::uint64_t now_us);
    void pressed(const TypedKey& key, std::uint64_t now_us);
    void released(int scancode);
    void stop() { held_ = false; }
    // How many repeats of code() are due by now; each is counted once.
    int due(std::uint64_t now_us);
    std::uint16_t code() const { return code_; }
    // When the next repeat is due; never while no key is held.
    std::uint64_t next_us() const { return held_ ? next_us_ : ~std::uint64_t{0}; }

private:
    bool held_ = false;
    int scancode_ = -1;
    std::uint16_t code_ = 0;
    std::uint64_t next_us_ = 0;
};

// The code page 437 byte of a character, 0 when the PC's character set has none.
unsigned char pc_character(char32_t ch);

}  // namespace sdl
}  // namespace pc
