// A small PNG writer for screen shots: 8-bit RGB, stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// Writes width x height RGB triples, row after row; false on an I/O error.
bool write_rgb_png(const std::string& path, int width, int height, const std::uint8_t* rgb);

// Writes a 640 x 350 page of colour numbers in the EGA palette; false on an I/O error.
bool write_page_png(const std::string& path, const std::uint8_t* pixels);

}  // namespace pc
