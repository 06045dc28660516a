// The balloons and the emblem of the title screen: one drawn source each, the frames derived from it.
#include "title_pictures.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace kit {

static constexpr double TURN = 6.283185307179586;  // one full cycle, in radians

// ---- shared pixel helpers ----

static std::uint8_t pixel_at(const Picture& picture, int x, int y)
{
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        return TRANSPARENT_PIXEL;
    return picture.at(x, y);
}

static void set_pixel(Picture& picture, int x, int y, std::uint8_t colour)
{
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        return;
    picture.at(x, y) = colour;
}

static std::array<std::uint8_t, 16> recolour_map(std::uint8_t body, std::uint8_t shade)
{
    std::array<std::uint8_t, 16> map{};
    for (std::uint8_t i = 0; i < 16; ++i)
        map[i] = i;
    map[12] = body;
    map[4] = shade;
    return map;
}

// ---- balloons ----

// One balloon in red: body 12, shade 4 toward the bottom right, white shine at the top left, the
// knot under it. The bunch recolours it for its other balloons.
static const char* const BALLOON_ROWS = R"(
...00000...
..0CCCCC0..
.0CFFCCCC0.
0CFFCCCCCC0
0CFCCCCCCC0
0CCCCCCCCC0
0CCCCCCCC40
0CCCCCCCC40
0CCCCCCC440
.0CCCCC440.
.0CCCC4440.
..0C44440..
...04440...
....000....
....040....
...04440...
...00000...
)";

static constexpr int BALLOON_KNOT_COL = 5;  // the string hangs from the knot's middle
static constexpr int STRING_COLOUR = 15;
static constexpr int TIE_X = 16, TIE_Y = 31;  // where the hand holds the strings together

struct BunchPlace {
    int x, y;  // top left of the balloon at rest
    std::uint8_t body, shade;
    double phase;  // each balloon bobs out of step with the others
};

// Back to front: the middle one is higher and behind the other two.
// clang-format off
static const BunchPlace bunch[] = {
    {11, 0, 10, 2, 0.0},
    {2, 4, 12, 4, TURN / 3},
    {20, 4, 14, 6, 2 * TURN / 3},
};
// clang-format on

// Half a frame off the cycle's start, so no frame lands on a rounding midpoint and the loop is
// as even through its last step as through the others.
static double cycle_angle(int frame) { return TURN * (frame + 0.5) / BALLOON_FRAMES; }

static int bob_of(const BunchPlace& place, int frame)
{
    double angle = cycle_angle(frame) + place.phase;
    return static_cast<int>(std::lround(1.0 + std::sin(angle)));
}

// A string from the knot down to the tie, bowed sideways by `bow` pixels at its middle; rows
// are joined sideways so the line never breaks.
static void draw_string(Picture& picture, int x0, int y0, double bow)
{
    int last_x = x0;
    for (int y = y0; y <= TIE_Y; ++y) {
        double t = TIE_Y == y0 ? 1.0 : static_cast<double>(y - y0) / (TIE_Y - y0);
        double straight = x0 + (TIE_X - x0) * t;
        int x = static_cast<int>(std::lround(straight + bow * std::sin(TURN / 2 * t)));
        int step = x > last_x ? 1 : -1;
        for (int between = last_x; y > y0 && between != x; between += step)
            set_pixel(picture, between, y, STRING_COLOUR);
        set_pixel(picture, x, y, STRING_COLOUR);
        last_x = x;
    }
}

static Picture balloon_frame(const Picture& balloon, int frame)
{
    Picture picture = blank_picture("balloons " + std::to_string(frame + 1), 32, 32);
    double sway = 2.0 * std::sin(cycle_angle(frame));
    for (const BunchPlace& place : bunch)
        draw_string(picture, place.x + BALLOON_KNOT_COL, place.y + bob_of(place, frame) + balloon.height, sway);
    for (const BunchPlace& place : bunch)
        stamp(picture, balloon, place.x, place.y + bob_of(place, frame), recolour_map(place.body, place.shade).data());
    return picture;
}

// ---- emblem ----

// The family's name in gold 14, shaded 6 under and to the right, on a dark plate with its corners
// cut so it stands clear of the text around it.
static const char* const EMBLEM_ROWS = R"(
.00000000000000000000000000000000000000.
0EEEEE00EEE00EEE00EE0EEEEEE00EEE00EEEE00
0666EE0EE6EE0EEE00EE066EE660EE6EE0EE6EE0
0000EE0EE0EE0EEEE0EE000EE000EE0EE0EE0EE0
000EE60EE0EE0EEEE0EE000EE000EE0EE0EE0EE0
000EE00EE0EE0EE6E0EE000EE000EE0EE0EEEE60
00EE600EEEEE0EE0EEEE000EE000EE0EE0EE6E00
00E6000EE6E60E60EEE6000E6000E60E60E60E60
0EE6000E60E60E606EE6000E6000E60E60E60E60
0E60000E60E60E600EE6000E6000E60E60E60E60
0EEEE60E60E60E600EE6000E60006EEE60E60E60
0666660660660660066600066000066600660660
.00000000000000000000000000000000000000.
)";

static constexpr int SHINE_WIDTH = 4;
static constexpr int SHINE_STEP = 3;  // a little less than the band, so each lit place stays lit a step
static constexpr int SHINE_PERIOD = SHINE_STEP * EMBLEM_FRAMES;

// A slanted band of light, leaning like a reflection on polished metal, brightens the gold it crosses.
static Picture emblem_frame(const Picture& base, int frame)
{
    Picture picture = base;
    picture.label = "emblem " + std::to_string(frame + 1);
    int start = frame * SHINE_STEP - 2 * SHINE_STEP;
    for (int y = 0; y < base.height; ++y)
        for (int x = 0; x < base.width; ++x) {
            int along = x - y / 2 - start;
            int offset = ((along % SHINE_PERIOD) + SHINE_PERIOD) % SHINE_PERIOD;
            if (offset >= SHINE_WIDTH)
                continue;
            std::uint8_t colour = pixel_at(base, x, y);
            if (colour == 14)
                set_pixel(picture, x, y, 15);
            else if (colour == 6)
                set_pixel(picture, x, y, 14);
        }
    return picture;
}

// The 28 pictures, balloons first, in one store; the shell puts them over their ground itself, so
// their buffers go unused.
static const PictureStore& store()
{
    static const PictureStore kept = [] {
        PictureStore built;
        const Picture balloon = picture_from_rows("balloon", BALLOON_ROWS);
        for (int i = 0; i < BALLOON_FRAMES; ++i)
            built.add(balloon_frame(balloon, i));
        const Picture emblem = picture_from_rows("emblem", EMBLEM_ROWS);
        for (int i = 0; i < EMBLEM_FRAMES; ++i)
            built.add(emblem_frame(emblem, i));
        return built;
    }();
    return kept;
}

// An index past either end wraps round the loop, so a stray frame number still draws a frame.
static int wrapped(int index, int frames) { return ((index % frames) + frames) % frames; }

const Picture& balloon_picture(int index) { return store().picture(wrapped(index, BALLOON_FRAMES)); }
const Picture& emblem_picture(int index) { return store().picture(BALLOON_FRAMES + wrapped(index, EMBLEM_FRAMES)); }

void title_pictures(PictureList& out) { store().list(out); }

}  // namespace kit
