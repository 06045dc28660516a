// Clicks kept until the program has seen them, keys joined with the layout's text, the BIOS's repeat.
#include "sdl_input.h"

#include <SDL.h>

#include <cctype>

#include "keyboard.h"

namespace pc {
namespace sdl {

// ---- keys ----

namespace {

bool same_letter(unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); }

// Decodes one UTF-8 sequence at text[at]; malformed bytes stand for themselves.
char32_t next_character(const std::string& text, std::size_t& at)
{
    unsigned char lead = static_cast<unsigned char>(text[at++]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t ch = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : extra == 1 ? lead & 0x1F : lead;
    for (; extra > 0 && at < text.size(); --extra)
        ch = (ch << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return ch;
}

}  // namespace

namespace {

bool is_alt(int scancode) { return scancode == SDL_SCANCODE_LALT || scancode == SDL_SCANCODE_RALT; }

}  // namespace

bool KeyJoiner::switches_full_screen(const KeyDown& key)
{
    // X may hand over a quick Alt+Enter with the Alt's release before the Enter's press, which
    // then comes without Alt. An Alt tapped and an Enter within a chord's time, faster than a
    // hand types the three apart, are that Alt+Enter too.
    bool tapped = alt_tapped_ && key.at_ms - alt_down_ms_ <= chord_ms;
    note_press(key);
    bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    return key.scancode == SDL_SCANCODE_F11 || (enter && ((key.mod & KMOD_ALT) || tapped));
}

void KeyJoiner::note_press(const KeyDown& key)
{
    alt_down_ = is_alt(key.scancode);
    alt_tapped_ = false;
    if (alt_down_)
        alt_down_ms_ = key.at_ms;
}

void KeyJoiner::key_down(const KeyDown& key, std::vector<TypedKey>& out)
{
    note_press(key);
    settle_pending(out);
    if (key.repeat) {
        swallow_text_ = true;
        return;
    }
    swallow_text_ = false;
    std::uint16_t code = key_code(key);
    if (!code)
        return;
    if (!types_text(key)) {
        out.push_back(TypedKey{code, key.scancode});
        return;
    }
    pending_ = true;
    key_ = key;
    fallback_ = code;
}

void KeyJoiner::key_up(int scancode, std::vector<TypedKey>& out)
{
    alt_tapped_ = alt_down_ && is_alt(scancode);
    alt_down_ = false;
    settle_pending(out);
    out.push_back(TypedKey{0, scancode, true});
}

void KeyJoiner::text(const std::string& utf8, std::vector<TypedKey>& out)
{
    std::size_t at = 0;
    while (at < utf8.size()) {
        unsigned char byte = pc_character(next_character(utf8, at));
        if (swallow_text_) {
            swallow_text_ = false;
            continue;
        }
        if (!pending_) {
            // Text of its own (an input method, a composed character): the US key that types it.
            std::uint16_t code = key::code_of(0, byte);
            if (byte < 128)
                key::typed_code(static_cast<char>(byte), code);
            if (byte)
                out.push_back(TypedKey{code, -1});
            continue;
        }
        pending_ = false;
        int mod = key_.mod;
        bool ctrl = mod & KMOD_CTRL;
        bool alt = mod & (KMOD_ALT | KMOD_MODE);
        // Alt keeps its codes unless the layout made a character of it (AltGr on European layouts).
        KeyDown plain_key = key_;
        plain_key.mod = mod & ~(KMOD_CTRL | KMOD_ALT | KMOD_MODE);
        unsigned char plain = key_code(plain_key) & 0xFF;
        bool own = byte && (!ctrl || alt) && !(alt && same_letter(byte, plain));
        std::uint16_t code = own ? key::code_of(fallback_ >> 8, byte) : fallback_;
        if (code)
            out.push_back(TypedKey{code, key_.scancode});
    }
}

void KeyJoiner::end_batch(std::vector<TypedKey>& out)
{
    settle_pending(out);
    swallow_text_ = false;
}

void KeyJoiner::settle_pending(std::vector<TypedKey>& out)
{
    if (!pending_)
        return;
    pending_ = false;
    std::uint16_t code = fallback_;
    // A key the layout gives a character beyond ASCII, but no text: a dead key (an accent waiting
    // for its letter) types nothing, a letter of the PC's set types itself.
    bool combo = key_.mod & (KMOD_CTRL | KMOD_ALT | KMOD_MODE);
    if (!combo && key_.sym >= 128 && key_.sym < 0x40000000) {
        unsigned char byte = pc_character(static_cast<char32_t>(key_.sym));
        if (!byte)
            return;
        code = key::code_of(fallback_ >> 8, byte);
    }
    out.push_back(TypedKey{code, key_.scancode});
}

// ---- repeat ----

std::vector<std::uint16_t> Typematic::take(const std::vector<TypedKey>& batch, std::uint64_t now_us)
{
    std::vector<std::uint16_t> typed;
    for (const TypedKey& key : batch) {
        if (!key.release) {
            typed.push_back(key.code);
            pressed(key, now_us);
        } else if (key.scancode == TypedKey::every_key) {
            stop();
        } else {
            released(key.scancode);
        }
    }
    return typed;
}

void Typematic::pressed(const TypedKey& key, std::uint64_t now_us)
{
    held_ = key.scancode >= 0;
    scancode_ = key.scancode;
    code_ = key.code;
    next_us_ = now_us + delay_us;
}

void Typematic::released(int scancode)
{
    if (scancode == scancode_)
        held_ = false;
}

int Typematic::due(std::uint64_t now_us)
{
    int count = 0;
    while (held_ && now_us >= next_us_) {
        ++count;
        next_us_ += period_us;
    }
    return count;
}

// ---- the PC's character set ----

unsigned char pc_character(char32_t ch)
{
    if (ch >= 32 && ch < 127)
        return static_cast<unsigned char>(ch);
    // The Latin-1 characters that code page 437 also has, from U+00A0.
    // clang-format off
    static const unsigned char latin1[96] = {
        0xFF, 0xAD, 0x9B, 0x9C, 0, 0x9D, 0, 0, 0, 0, 0xA6, 0xAE, 0xAA, 0, 0, 0,
        0xF8, 0xF1, 0xFD, 0, 0, 0xE6, 0, 0xFA, 0, 0, 0xA7, 0xAF, 0xAC, 0xAB, 0, 0xA8,
        0, 0, 0, 0, 0x8E, 0x8F, 0x92, 0x80, 0, 0x90, 0, 0, 0, 0, 0, 0,
        0, 0xA5, 0, 0, 0, 0, 0x99, 0, 0, 0, 0, 0, 0x9A, 0, 0, 0xE1,
        0x85, 0xA0, 0x83, 0, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
        0, 0xA4, 0x95, 0xA2, 0x93, 0, 0x94, 0xF6, 0, 0x97, 0xA3, 0x96, 0x81, 0, 0, 0x98,
    };
    // clang-format on
    if (ch >= 0xA0 && ch <= 0xFF)
        return latin1[ch - 0xA0];
    return 0;
}

}  // namespace sdl
}  // namespace pc
