// PNG files through libpng's simplified API: a 16-entry colour map and the colour numbers as indices.
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics.h"
#include "whole_file.h"

namespace pc {

// Through a stream of our own: libpng's own file writer removes the path when a write fails, which
// would delete whatever the path named (a device, a file the user meant to keep). The picture goes
// to a file of its own and replaces the old one only when it is whole.
static bool write_image(png_image& image, const std::string& path, const void* pixels, int stride,
                        const void* colour_map)
{
    std::string reason;
    bool ok = write_file_whole(
        path,
        [&](std::FILE* file) { return png_image_write_to_stdio(&image, file, 0, pixels, stride, colour_map) != 0; },
        reason);
    png_image_free(&image);
    return ok;
}

bool write_ega_png(const std::string& path, int width, int height, const std::uint8_t* pixels)
{
    if (path.empty() || width <= 0 || height <= 0)
        return false;
    std::uint8_t colour_map[16 * 3];
    for (int i = 0; i < 16; ++i) {
        colour_map[3 * i] = static_cast<std::uint8_t>(gfx::ega_palette[i] >> 16);
        colour_map[3 * i + 1] = static_cast<std::uint8_t>(gfx::ega_palette[i] >> 8);
        colour_map[3 * i + 2] = static_cast<std::uint8_t>(gfx::ega_palette[i]);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    return write_image(image, path, pixels, width, colour_map);
}

bool write_ega_png_with_alpha(const std::string& path, int width, int height, const std::uint8_t* pixels)
{
    if (path.empty() || width <= 0 || height <= 0)
        return false;
    constexpr int clear = 16;  // the colour map's entry after the palette
    std::uint8_t colour_map[17 * 4] = {};
    for (int i = 0; i < 16; ++i) {
        colour_map[4 * i] = static_cast<std::uint8_t>(gfx::ega_palette[i] >> 16);
        colour_map[4 * i + 1] = static_cast<std::uint8_t>(gfx::ega_palette[i] >> 8);
        colour_map[4 * i + 2] = static_cast<std::uint8_t>(gfx::ega_palette[i]);
        colour_map[4 * i + 3] = 255;
    }
    std::vector<std::uint8_t> indices(pixels, pixels + static_cast<std::size_t>(width) * height);
    for (std::uint8_t& v : indices)
        v = v < 16 ? v : clear;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = 17;
    return write_image(image, path, indices.data(), width, colour_map);
}

bool write_page_png(const std::string& path, const std::uint8_t* pixels)
{
    return write_ega_png(path, SCREEN_WIDTH, SCREEN_HEIGHT, pixels);
}

}  // namespace pc
