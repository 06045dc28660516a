// Icons at 32 pixels in the spirit of the early GUIs: a dark outline, a plate lit from the top
// left, the game's picture cropped to its ink and fitted, enlarged by whole factors.
#include "icon.h"

#include <algorithm>
#include <string>

#include "runner.h"

namespace pc {

namespace {

constexpr int N = icon_base_size;
constexpr std::uint8_t OUTLINE = 0, PLATE = 1, LIT = 9, SHADE = 8;
constexpr int room = N - 6;  // inside the outline and the bevel

bool shared_picture(const std::string& label)
{
    return label == "pointer arrow" || label.rfind("balloons ", 0) == 0 || label.rfind("emblem ", 0) == 0;
}

// The picture cut to the box of its opaque pixels.
Picture cropped(const Picture& p)
{
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.pixels[static_cast<std::size_t>(y * p.width + x)] != TRANSPARENT_PIXEL) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    Picture out;
    out.label = p.label;
    if (x1 < 0)
        return out;
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            out.pixels.push_back(p.pixels[static_cast<std::size_t>(y * p.width + x)]);
    return out;
}

void put(Sheet& s, int x, int y, std::uint8_t colour)
{
    if (x >= 0 && y >= 0 && x < s.width && y < s.height)
        s.pixels[static_cast<std::size_t>(y * s.width + x)] = colour;
}

// A rounded plate: outline, lit top and left, shaded bottom and right.
void draw_plate(Sheet& s)
{
    for (int y = 1; y < N - 1; ++y)
        for (int x = 1; x < N - 1; ++x) {
            bool corner = (x == 1 || x == N - 2) && (y == 1 || y == N - 2);
            if (corner)
                continue;
            bool edge =
                x == 1 || y == 1 || x == N - 2 || y == N - 2 || ((x == 2 || x == N - 3) && (y == 2 || y == N - 3));
            std::uint8_t c = PLATE;
            if (edge)
                c = OUTLINE;
            else if (x == 2 || y == 2)
                c = LIT;
            else if (x == N - 3 || y == N - 3)
                c = SHADE;
            put(s, x, y, c);
        }
}

// Fits the picture inside the plate: enlarged by a whole factor when small, sampled down when large.
void draw_fitted(Sheet& s, const Picture& p)
{
    int scale_up = std::max(1, std::min(room / p.width, room / p.height));
    int longest = std::max(p.width, p.height);
    double step = longest > room ? double(longest) / room : 1.0 / scale_up;
    int w = static_cast<int>(p.width / step), h = static_cast<int>(p.height / step);
    int left = (N - w) / 2, top = (N - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = std::min(p.width - 1, static_cast<int>(x * step));
            int sy = std::min(p.height - 1, static_cast<int>(y * step));
            std::uint8_t c = p.pixels[static_cast<std::size_t>(sy * p.width + sx)];
            if (c != TRANSPARENT_PIXEL)
                put(s, left + x, top + y, c);
        }
}

}  // namespace

// How well a picture would read as an icon: its colours, for one that fills a good part of
// the plate (a blank tile or a thin glyph says little about its game).
static int icon_worth(const Picture& p)
{
    bool used[16] = {};
    int colours = 0, ink = 0;
    for (std::uint8_t c : p.pixels)
        if (c < 16) {
            ++ink;
            if (!used[c])
                ++colours;
            used[c] = true;
        }
    int room_area = room * room;
    return colours * std::min(ink, room_area / 2);
}

Picture icon_picture(const PictureList& pictures, const char* wanted)
{
    if (wanted)
        for (const Picture& p : pictures)
            if (p.label == wanted)
                return p;
    const Picture* best = nullptr;
    for (const Picture& p : pictures)
        if (!shared_picture(p.label) && p.width > 0 && p.height > 0 && (!best || icon_worth(p) > icon_worth(*best)))
            best = &p;
    return best ? *best : Picture{};
}

Sheet draw_icon(const PictureList& pictures, const char* wanted)
{
    Sheet s;
    s.width = s.height = N;
    s.pixels.assign(N * N, TRANSPARENT_PIXEL);
    draw_plate(s);
    Picture own = cropped(icon_picture(pictures, wanted));
    if (own.width > 0)
        draw_fitted(s, own);
    return s;
}

Sheet scale_icon(const Sheet& icon, int size)
{
    Sheet out;
    out.width = std::max(size, 1);
    out.height = std::max(size * icon.height / std::max(icon.width, 1), 1);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[static_cast<std::size_t>(y * out.width + x)] = icon.pixels[static_cast<std::size_t>(
                (y * icon.height / out.height) * icon.width + x * icon.width / out.width)];
    return out;
}

Sheet program_icon(const ProgramInfo& program, int size)
{
    PictureList pictures;
    if (program.pictures)
        program.pictures(pictures);
    return scale_icon(draw_icon(pictures, program.icon_picture), size);
}

}  // namespace pc
