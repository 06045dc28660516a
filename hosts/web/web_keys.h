// The browser's key events as BIOS codes, and where a touch or a click falls on the 640 x 350 page.
#pragma once

#include <cstdint>

namespace web {

// The USB position of a DOM KeyboardEvent.code ("KeyA", "Digit1", "Numpad7", "ArrowUp"), 0 when unknown.
int usb_of_code(const char* code);

// The BIOS code of a key going down: the scan code of its physical position, the character
// the player's layout types (event.key) where that is plain ASCII, else the US one. 0 when the
// BIOS would report nothing. modifiers are key::Modifier bits.
std::uint16_t bios_code_of(const char* code, const char* key, unsigned modifiers);

// Keys the page leaves to the browser (its own full screen, developer tools, and every shortcut
// with Ctrl, Alt or Meta, among them Ctrl+R); Alt+Enter is the page's own full-screen switch.
bool browser_keeps(const char* code, unsigned modifiers, bool meta);
bool is_full_screen_switch(const char* code, unsigned modifiers);

// A point (x, y) inside a picture box of w x h CSS pixels as the page pixel under it, clamped to
// the page; whole: (x, y) names a CSS pixel, taken at its middle.
void page_point(double x, double y, double w, double h, bool whole, int& px, int& py);

}  // namespace web
