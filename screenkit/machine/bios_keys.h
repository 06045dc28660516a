// BIOS key codes: the scan code in the high byte, the ASCII character in the low byte.
#pragma once

namespace key {

// Scan codes of the keys that carry no character (ASCII byte 0).
enum Scan {
    SCAN_F1 = 0x3B,
    SCAN_F2 = 0x3C,
    SCAN_F3 = 0x3D,
    SCAN_F4 = 0x3E,
    SCAN_F5 = 0x3F,
    SCAN_F6 = 0x40,
    SCAN_F7 = 0x41,
    SCAN_F8 = 0x42,
    SCAN_F9 = 0x43,
    SCAN_F10 = 0x44,
    SCAN_HOME = 0x47,
    SCAN_UP = 0x48,
    SCAN_PAGE_UP = 0x49,
    SCAN_LEFT = 0x4B,
    SCAN_RIGHT = 0x4D,
    SCAN_END = 0x4F,
    SCAN_DOWN = 0x50,
    SCAN_PAGE_DOWN = 0x51,
    SCAN_INSERT = 0x52,
    SCAN_DELETE = 0x53,
};

// Whole codes of those keys, as bioskey(0) returns them.
constexpr int extended(Scan scan) { return scan << 8; }
constexpr int F1 = extended(SCAN_F1), F2 = extended(SCAN_F2), F3 = extended(SCAN_F3);
constexpr int F4 = extended(SCAN_F4), F5 = extended(SCAN_F5), F6 = extended(SCAN_F6), F7 = extended(SCAN_F7);
constexpr int UP = extended(SCAN_UP), DOWN = extended(SCAN_DOWN);
constexpr int LEFT = extended(SCAN_LEFT), RIGHT = extended(SCAN_RIGHT);
constexpr int PAGE_UP = extended(SCAN_PAGE_UP), PAGE_DOWN = extended(SCAN_PAGE_DOWN);

// ASCII bytes the toolkit and the shell act on.
constexpr int ASCII_ENTER = 13;
constexpr int ASCII_ESC = 27;
constexpr int ASCII_SPACE = 32;

}  // namespace key
