// INTERIM until the shell's title pictures land: the same declarations, so the game builds meanwhile.
#pragma once

#include "picture.h"

const Picture& balloon_picture(int index);  // 0..11, 32 x 32
const Picture& emblem_picture(int index);   // 0..15, 40 x 13
void title_pictures(PictureList& out);
