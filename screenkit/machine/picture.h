// A picture as colour numbers, the form the games keep their sprites in and the contact sheet shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint8_t TRANSPARENT_PIXEL = 0xFF;

struct Picture {
    std::string label;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row after row: colour 0..15, or TRANSPARENT_PIXEL

    // The pixel in column x of row y.
    std::uint8_t& at(int x, int y) { return pixels[index(x, y)]; }
    std::uint8_t at(int x, int y) const { return pixels[index(x, y)]; }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};
using PictureList = std::vector<Picture>;

// Reads rows of hex colour digits, '.' for transparent, rows separated by line feeds; every row
// must have the same length (a malformed source yields an empty picture, which a test catches).
Picture picture_from_rows(const std::string& label, const char* rows);

// A block of one colour, transparent unless told.
Picture blank_picture(const std::string& label, int width, int height, std::uint8_t colour = TRANSPARENT_PIXEL);

// Lays the opaque pixels of `part` onto `onto` with its top left at (x, y), clipped to `onto`;
// with a map of 16 colours, each colour c is laid as recolour[c].
void stamp(Picture& onto, const Picture& part, int x, int y, const std::uint8_t* recolour = nullptr);

// An image buffer for putimage holding the picture; transparent pixels become `transparent_as`.
std::vector<std::uint8_t> image_of(const Picture& picture, std::uint8_t transparent_as = 0);

// ---- on the page ----
// The active page's pixels of the w x h box at (x, y), row after row, into `out`.
void read_ground(int x, int y, int w, int h, std::uint8_t* out);
// The picture at (x, y), its transparent pixels showing `ground` (its size, as read_ground reads it).
void put_over(const Picture& picture, int x, int y, const std::uint8_t* ground);
