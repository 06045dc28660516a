// The arrow pointer's picture.
#include "pointer.h"

// Spells the arrow as rows of hex digits and dots, which the first call of pointer_picture turns
// into a static picture that later calls return by reference.
static const char arrow_rows[] =
    "0..........\n"
    "00.........\n"
    "0F0........\n"
    "0FF0.......\n"
    "0FFF0......\n"
    "0FFFF0.....\n"
    "0FFFFF0....\n"
    "0FFFFFF0...\n"
    "0FFFFFFF0..\n"
    "0FFFFFFFF0.\n"
    "0FFFFF00000\n"
    "0FF0FF0....\n"
    "0F0.0FF0...\n"
    "00..0FF0...\n"
    "0....0FF0..\n"
    ".....0000..\n";

const Picture& pointer_picture()
{
    static const Picture arrow = picture_from_rows("pointer arrow", arrow_rows);
    return arrow;
}
