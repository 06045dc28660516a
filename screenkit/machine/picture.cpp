// Pictures from text rows, their image buffers for putimage, and a picture put over a kept ground.
#include "picture.h"

#include <cstring>

#include "graphics.h"

// Turns rows of hex digits and dots into pictures and draws them through putimage buffers. Pixels
// lie row by row, each a colour or TRANSPARENT_PIXEL, which has to be replaced before an image is
// made: image_of puts one colour there, put_over the ground kept from the screen. That ground
// comes from read_ground, called before anything is drawn over the place.
static int digit_value(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return ch == '.' ? TRANSPARENT_PIXEL : -1;
}

Picture blank_picture(const std::string& label, int width, int height, std::uint8_t colour)
{
    Picture p;
    p.label = label;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<std::size_t>(width * height), colour);
    return p;
}

void stamp(Picture& onto, const Picture& part, int x, int y, const std::uint8_t* recolour)
{
    for (int r = 0; r < part.height; ++r)
        for (int c = 0; c < part.width; ++c) {
            const std::uint8_t v = part.at(c, r);
            const int tx = x + c, ty = y + r;
            // Parts outside the target are cut off, so x and y may be negative. The transparent
            // value is skipped before recolour is indexed; the table must reach every other value
            // in the part.
            if (v != TRANSPARENT_PIXEL && tx >= 0 && ty >= 0 && tx < onto.width && ty < onto.height)
                onto.at(tx, ty) = recolour ? recolour[v] : v;
        }
}

Picture picture_from_rows(const std::string& label, const char* rows)
{
    Picture picture;
    picture.label = label;
    int column = 0;
    for (const char* p = rows; *p; ++p) {
        if (*p == '\n') {
            if (column == 0)
                continue;  // blank lines around a block are allowed
            // The first row that is not blank sets the width. In "12\n3" the second row has 1
            // pixel instead of 2, so the result is the empty 0 x 0 picture.
            if (picture.width == 0)
                picture.width = column;
            if (column != picture.width)
                return Picture{label, 0, 0, {}};
            ++picture.height;
            column = 0;
            continue;
        }
        int value = digit_value(*p);
        if (value < 0)
            return Picture{label, 0, 0, {}};
        picture.pixels.push_back(static_cast<std::uint8_t>(value));
        ++column;
    }
    // Closes a last row that has no newline after it.
    if (column != 0) {
        if (picture.width == 0)
            picture.width = column;
        if (column != picture.width)
            return Picture{label, 0, 0, {}};
        ++picture.height;
    }
    return picture;
}

std::vector<std::uint8_t> image_of(const Picture& picture, std::uint8_t transparent_as)
{
    std::vector<std::uint8_t> pixels(picture.pixels);
    for (auto& value : pixels)
        if (value == TRANSPARENT_PIXEL)
            value = transparent_as;
    return gfx::make_image(picture.width, picture.height, pixels.data());
}

void read_ground(int x, int y, int w, int h, std::uint8_t* out)
{
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            out[r * w + c] = static_cast<std::uint8_t>(getpixel(x + c, y + r));
}

void put_over(const Picture& picture, int x, int y, const std::uint8_t* ground)
{
    std::vector<std::uint8_t> pixels(picture.pixels);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] == TRANSPARENT_PIXEL)
            pixels[i] = ground[i];
    const std::vector<std::uint8_t> image = gfx::make_image(picture.width, picture.height, pixels.data());
    if (!image.empty())
        putimage(x, y, image.data(), COPY_PUT);
}
