// The rows of the watching eyes and of the pointer the burst starts from, with the gazes' labels.
#include "pictures.h"

// ---- the watching eyes: two white eyes on the grid's light blue; black pupils show the gaze ----
const char* const eye_band_rows = R"(
9FFFFF9999FFFFF9
FFFFFFF99FFFFFFF
FFFFFFF99FFFFFFF
FFFFFFF99FFFFFFF
9FFFFF9999FFFFF9
)";

// ---- the pointer, whole, as the burst starts from it; its tip is the hot spot ----
const char* const pointer_rows = R"(
0.........
00........
0F0.......
0FF0......
0FFF0.....
0FFFF0....
0FFFFF0...
0FFFFFF0..
0FFFFFFF0.
0FFFFF0000
0FF0FF0...
0F0.0FF0..
00..0FF0..
0....0FF0.
.....0FF0.
......00..
)";

// clang-format off
const char* const gaze_labels[EYE_PICTURES] = {
    "eyes up-left", "eyes left", "eyes down-left", "eyes up", "eyes straight",
    "eyes down", "eyes up-right", "eyes right", "eyes down-right",
};
// clang-format on
