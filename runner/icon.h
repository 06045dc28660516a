// The desktop icon of a program, drawn from its own pictures on a lit plate.
#pragma once

#include <string>

#include "picture.h"
#include "picture_sheet.h"

namespace pc {

constexpr int icon_base_size = 32;

// The picture the icon shows: the one labelled `wanted` when given and present, else the most
// colourful of the game's own that fills the plate well (not the pointer or the shared title
// pictures); none (an empty picture) when the program has only those.
Picture icon_picture(const PictureList& pictures, const char* wanted);

// The icon at icon_base_size pixels, colour numbers with TRANSPARENT_PIXEL about its plate.
// Without a picture of the game's own it shows the plate alone.
Sheet draw_icon(const PictureList& pictures, const char* wanted);

// The icon enlarged to size x size, by whole factors where size is a multiple of
// icon_base_size (48, the icon themes' least, repeats every other pixel).
Sheet scale_icon(const Sheet& icon, int size);

struct ProgramInfo;
// The program's icon at size x size.
Sheet program_icon(const ProgramInfo& program, int size);

}  // namespace pc
