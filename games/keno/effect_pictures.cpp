// The rows of the watching eyes, with the gazes' labels.
#include "pictures.h"

namespace keno {

// ---- the watching eyes: two white eyes on the grid's light blue; black pupils show the gaze ----
const char* const eye_band_rows = R"(
9FFFFF9999FFFFF9
FFFFFFF99FFFFFFF
FFFFFFF99FFFFFFF
FFFFFFF99FFFFFFF
9FFFFF9999FFFFF9
)";

// clang-format off
const char* const gaze_labels[EYE_PICTURES] = {
    "eyes up-left", "eyes left", "eyes down-left", "eyes up", "eyes straight",
    "eyes down", "eyes up-right", "eyes right", "eyes down-right",
};
// clang-format on

}  // namespace keno
