// The title screen's two looping pictures, shared by the three programs.
#pragma once
#include "picture_store.h"

namespace kit {

constexpr int BALLOON_FRAMES = 12;          // 32 x 32
constexpr int EMBLEM_FRAMES = 16;           // 40 x 13
const Picture& balloon_picture(int index);  // index 0..11; TRANSPARENT_PIXEL where the ground shows
const Picture& emblem_picture(int index);   // index 0..15; TRANSPARENT_PIXEL where the ground shows
void title_pictures(PictureList& out);      // all 28, labelled "balloons 1".."balloons 12", "emblem 1".."emblem 16"

}  // namespace kit
