// Screen shots and picture sheets as PNG files in the EGA palette.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// Writes width x height colour numbers 0..15, row after row, as a compressed PNG with the exact
// 16-colour palette; false when the file cannot be written whole (last_write_failure() says why),
// and then any old file under the name is as it was.
bool write_ega_png(const std::string& path, int width, int height, const std::uint8_t* pixels);

// The same with colour number 0xFF (a picture's transparent pixel) fully transparent: icons.
bool write_ega_png_with_alpha(const std::string& path, int width, int height, const std::uint8_t* pixels);

// A 640 x 350 page of colour numbers.
bool write_page_png(const std::string& path, const std::uint8_t* pixels);

}  // namespace pc
