// PrintScreen in the window: the visual page written as a PNG into the player's pictures folder.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// "PROGRAM-YYYY-MM-DD-HHMMSS" in local time.
std::string screenshot_stem(const std::string& program, std::int64_t seconds_since_1970);

// Writes the visual page at 640 x 350 (and, when enlarged, also at 4:3 as 1280 x 960) into the
// pictures folder; says on standard error where, or why it could not. Returns the 640 x 350
// file's path, empty when it could not be written.
std::string take_screenshot(const std::string& program, bool enlarged);

}  // namespace pc
