// Lays a program's pictures out on one sheet with their labels in the 8 x 8 font.
#include "picture_sheet.h"

#include <algorithm>

#include "graphics.h"
#include "png_file.h"

namespace pc {

namespace {

// Draws a list of pictures as labelled plates on one sheet of fixed width, holding one colour
// number per byte, row by row. It works in two passes: place_all computes each plate's rectangle
// and the total height, then lay_out_sheet allocates the pixels and paints plate, picture and
// label at those places. All painting goes through fill, which does the clipping.
constexpr int SHEET_WIDTH = 1280;
constexpr int GAP = 12;
constexpr int LABEL_HEIGHT = 12;
constexpr std::uint8_t GROUND = 1, PLATE = 8, LABEL_INK = 15, CHECK_LIGHT = 7, CHECK_DARK = 8;

struct Place {
    int x, y, w, h;
};

int plate_width(const Picture& p, int scale)
{
    // Counts at most 24 characters of 8 pixels, the same limit at which draw_label stops; the two
    // must agree or labels would overrun their plates.
    int label = static_cast<int>(std::min<std::size_t>(p.label.size(), 24)) * 8;
    return std::max(p.width * scale + 4, label + 4);
}

std::vector<Place> place_all(const PictureList& pictures, int scale, int& height)
{
    std::vector<Place> places;
    int x = GAP, y = GAP, row_height = 0;
    for (const Picture& p : pictures) {
        int w = plate_width(p, scale), h = p.height * scale + 4 + LABEL_HEIGHT;
        // The second condition keeps a plate too wide for the sheet from leaving an empty row
        // before it. With plates 204 wide, x runs 12, 228, 444, 660, 876; the sixth would need
        // 1092 + 204 + 12 = 1308, so it starts a new row.
        if (x + w + GAP > SHEET_WIDTH && x > GAP) {
            x = GAP;
            y += row_height + GAP;
            row_height = 0;
        }
        places.push_back({x, y, w, h});
        x += w + GAP;
        row_height = std::max(row_height, h);
    }
    // The last row is still open here, so its height is added now; an empty list gives 24, two
    // gaps.
    height = y + row_height + GAP;
    return places;
}

void fill(Sheet& s, int x1, int y1, int w, int h, std::uint8_t colour)
{
    for (int y = std::max(y1, 0); y < std::min(y1 + h, s.height); ++y)
        for (int x = std::max(x1, 0); x < std::min(x1 + w, s.width); ++x)
            s.pixels[static_cast<std::size_t>(y) * s.width + x] = colour;
}

void draw_label(Sheet& s, int x, int y, const std::string& text)
{
    for (std::size_t i = 0; i < text.size() && i < 24; ++i) {
        const std::uint8_t* rows = gfx::glyph8x8(static_cast<unsigned char>(text[i]));
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b)
                if ((rows[r] >> (7 - b)) & 1)
                    fill(s, x + 8 * static_cast<int>(i) + b, y + r, 1, 1, LABEL_INK);
    }
}

void draw_picture(Sheet& s, const Picture& p, int x, int y, int scale)
{
    for (int r = 0; r < p.height; ++r)
        for (int c = 0; c < p.width; ++c) {
            std::uint8_t v = p.pixels[static_cast<std::size_t>(r) * p.width + c];
            // Must be tested before the mask with 15 below, which could turn the marker into an
            // ordinary colour.
            if (v == TRANSPARENT_PIXEL)
                v = ((r + c) & 1) ? CHECK_DARK : CHECK_LIGHT;
            fill(s, x + c * scale, y + r * scale, scale, scale, v & 15);
        }
}

}  // namespace

Sheet lay_out_sheet(const PictureList& pictures, int scale)
{
    Sheet sheet;
    int height = 0;
    std::vector<Place> places = place_all(pictures, scale, height);
    sheet.width = SHEET_WIDTH;
    sheet.height = height;
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, GROUND);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const Place& at = places[i];
        fill(sheet, at.x, at.y, at.w, at.h, PLATE);
        draw_picture(sheet, p, at.x + 2, at.y + 2, scale);
        // The 8-pixel glyphs sit in the 12-pixel strip with two pixels above and two below.
        draw_label(sheet, at.x + 2, at.y + at.h - LABEL_HEIGHT + 2, p.label);
    }
    return sheet;
}

bool write_sheet(const std::string& path, const Sheet& sheet)
{
    return write_ega_png(path, sheet.width, sheet.height, sheet.pixels.data());
}

}  // namespace pc
