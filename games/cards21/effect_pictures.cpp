// The 21 game's other pictures: grenade, explosion, debris, the life and its sparkle and loss, the tank and its shot.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cards21_game.h"
#include "title_pictures.h"

// Each character is one pixel, a hex digit for its colour or '.' where the ground shows through.
// The drawing is a whole 32 x 32 card with only the four corners left open, so it covers a cell by
// itself.
static const char* const grenade_rows = R"(
.000000000000000000000000000000.
0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0
0FFFFFFF888FFFFFFFFFFFFFFFFFFFF0
0FFFFFF8FFF8FFFFFFFFFFFFFFFFFFF0
0FFFFFF8FFF8FFFFFFFFFFFFFFFFFFF0
0FFFFFFF88888FFFFFFFFFFFFFFFFFF0
0FFFFFFFFFFF0000000777FFFFFFFFF0
0FFFFFFFFFFF0F777770887FFFFFFFF0
0FFFFFFFFFFF07777770FF87FFFFFFF0
0FFFFFFFFFFF07777770FFF87FFFFFF0
0FFFFFFFFFFF08888880FFFF87FFFFF0
0FFFFFFFFFFF0000000FFFFFF87FFFF0
0FFFFFFFFF00AAAA22200FFFFF87FFF0
0FFFFFFFF0AAAAAA222220FFFFF7FFF0
0FFFFFFF000000000000000FFFF7FFF0
0FFFFFF02222222222222220FFF7FFF0
0FFFFF0A22222222222222220FF7FFF0
0FFFFF0A22222222222222220F78FFF0
0FFFFF0A22222222222222220F8FFFF0
0FFFFF0A22222222222222220FFFFFF0
0FFFF022222222222222222220FFFFF0
0FFFFF0222222222222222220FFFFFF0
0FFFFF0222222222222222220FFFFFF0
0FFFFF0222222222222222220FFFFFF0
0FFFFF0222222222222222220FFFFFF0
0FFFFFF00000000000000000FFFFFFF0
0FFFFFFF002222222222220FFFFFFFF0
0FFFFFFFF0222222222220FFFFFFFFF0
0FFFFFFFFF00222222200FFFFFFFFFF0
0FFFFFFFFFFF0000000FFFFFFFFFFFF0
0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0
.000000000000000000000000000000.
)";

// Both explosions keep the grenade card's size, border and open corners, so any of the three
// covers another completely when put at the same place.
static const char* const explosion_small_rows = R"(
.000000000000000000000000000000.
0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0
0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0
0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0
0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0
0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0
0FFFFFFFFFFFFFF444FFFFFFFFFFFFF0
0FFFFFFFFF44FFF4444FFFFFFFFFFFF0
0FFFFFFFF44444FCCC4FF44FFFFFFFF0
0FFFFFFFFF4CCC4CCC444444FFFFFFF0
0FFFFFFFFF4CCCCCEC4CCC44FFFFFFF0
0FFFFFFFFF4CCECEEECCCC44FFFFFFF0
0FFFFF44444CEEEEFEEECC4FFFFFFFF0
0FFFFF44CCCCCEFFFEFEC444FFFFFFF0
0FFFFF44CCEEEEFFFFFECCCC44FFFFF0
0FFFFFF44CCEEFFFFFFFEECC44FFFFF0
0FFFFFFFF4CCEFFFFFFEECCC44FFFFF0
0FFFFFFF4CCEEFFFFFFEC444FFFFFFF0
0FFFFFF4CCCEEEFFFEEEEC4FFFFFFFF0
0FFFFF44CCCCCEEEFECEECC4FFFFFFF0
0FFFFFF44444CEECEECCCCC44FFFFFF0
0FFFFFFFFFF4CCCCCEC444444FFFFFF0
0FFFFFFFFFF4CCC4CCC4F444FFFFFFF0
0FFFFFFFFF44C44FCCC4FFFFFFFFFFF0
0FFFFFFFFFF444FF4444FFFFFFFFFFF0
0FFFFFFFFFFFFFFFF44FFFFFFFFFFFF0
0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0
0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0
0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0
0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0
0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0
.000000000000000000000000000000.
)";

static const char* const explosion_large_rows = R"(
.000000000000000000000000000000.
0FFFFFFFFFFFFFFF444FFFFFFFFFFFF0
0FFFFFFFFFFFFFFEC444FFFFFFFFFFF0
0FFFFFF4444FFF404444FFFFFFFFFFF0
0FFECF440444FF44C6C4FFFFFFFFFFF0
0FFFFF4444044F4CCCC0FF44444ECFF0
0FFFFF44CCCC04CCCCC4F0444444FFF0
0FFFFFF4CCCCCC6CCCCC4CC6C444FFF0
0FFFFFF0CCCCCCCEEECCCCCCC04FFFF0
0FFFFFEC46CEEECEEE6CCCCCC44FFFF0
0F0444444CCEEEEEEECEEECCC4FFFFF0
04440CCCCCCEEFEFFEEEEE6C44FFFFF0
0444CC6CCCCEEFFFFFFFEECC04444FF0
0444CCCC6EEEEFFFFFFFECCCCC044440
0F444CCCEEEFFFFFFFFEEEEECCCC0440
0FEC44CCCEEFFFFFFFFFFEEEECCC4400
0FFFF044CCEEFFFFFFFFFEE6CCCC4EC0
0FFFF4C6CEEFFFFFFFFFEECCC6C444F0
0FF44CCCEEEFFFFFFFFFEECC444FFFF0
0F044CCCEEEEEFFFFFEFEEECC4FFFFF0
0F440CCCCCCCEFFEFFEEEE6CCC4FFFF0
0F444C6CCCCCEEE6EEECCECC6C44FFF0
0F44444404CCEEECEEECCCCCCEC44FF0
0FF4444FF46CEECCEEE6C4CCCC440FF0
0FFFFFFF4CCC6CCCCCCCC04444444FF0
0FFFFFFF4CCCCC04CCCCC4FF4444FFF0
0FFFECFF44CCC4440CCC44FFFFFFFFF0
0FFFFFFF404444F44C0C44FFFFFFECF0
0FFFFFFF44404FFF444404FFFFFFFFF0
0FFFFFFFF444FFFFEC444FFFFFFFFFF0
0FFFFFFFFFFFFFFFFF444FFFFFFFFFF0
.000000000000000000000000000000.
)";

// Six pieces of 8 x 8. The number of entries is repeated in EffectArt, in the loop of
// build_effect_art, in the remainder of debris_picture and in the step after DEBRIS in
// Cards21Picture; change them together.
static const char* const debris_rows[6] = {
    R"(
........
...00...
..0220..
.02A20..
.0222200
..02220.
...000..
........
)",
    R"(
........
.0000...
.07770..
..07780.
..0780..
...00...
........
........
)",
    R"(
...E....
...E....
EEECEEE.
...E....
...E....
........
........
........
)",
    R"(
........
..0.....
.0A0....
.0220...
..0220..
...00...
........
........
)",
    R"(
........
........
...C....
..CEC...
...C....
........
........
........
)",
    R"(
........
.....0..
....070.
...0780.
..0780..
..080...
...0....
........
)",
};

// 24 x 24, with colour 1 as the outline and D as the body. The outline colour matters beyond
// looks: stamp_on_body leaves colours 0 and 1 alone, which keeps the sparkle inside the shape.
static const char* const life_rows = R"(
........................
........................
........................
....111111....111111....
...1DDDDDD1111DDDDDD1...
..1DDDDDDDDDDDDDDDDDD1..
.1DDDDDDDDDDDDDDDDDDDD1.
.1DDDDFFDDDDDDDDDDDDDD1.
.1DDDFFDDDDDDDDDDDDDDD1.
.1DDDFDDDDDDDDDDDDDDDD1.
.1DDDDDDDDDDDDDDDDDDDD1.
..1DDDDDDDDDDDDDDDDDD1..
..1DDDDDDDDDDDDDDDDD51..
...1DDDDDDDDDDDDDDD51...
....1DDDDDDDDDDDDD51....
....1DDDDDDDDDDDD551....
.....11DDDDDDDDD511.....
.......1DDDDDDD51.......
........11DDDD11........
..........1DD1..........
...........11...........
........................
........................
........................
)";

// Eleven rows, the upper part of a 16-row picture; tank_frame lays the five tread rows directly
// below, from row 11.
static const char* const tank_hull_rows = R"(
........................
........................
........................
........0000000.........
.......0AAAAAA20........
.......0A222222000000000
.......0A222222077777770
.......02222222000000000
...0000000000000000000..
..0AAAAAAAAAAAAAAAAAA20.
.0A22222222222222222220.
)";

// The light 7s repeat every four columns. From frame to frame they step one column left in the top
// row (columns 6, 5, 4, 3) and one column right in the bottom row (2, 3, 4, 5), so the tread seems
// to go round, and frame 3 runs on into frame 0 without a jump.
static const char* const tank_tread_rows[4] = {
    R"(
.0788878887888788878880.
08F778F778F778F778F77880
087078707870787078707880
087778777877787778777880
.0788878887888788878880.
)",
    R"(
.0888788878887888788870.
0877F877F877F877F877F880
087078707870787078707880
087778777877787778777880
.0878887888788878887880.
)",
    R"(
.0887888788878887888780.
087778777877787778777880
087078707870787078707880
0877F877F877F877F877F880
.0887888788878887888780.
)",
    R"(
.0878887888788878887880.
087778777877787778777880
087078707870787078707880
08F778F778F778F778F77880
.0888788878887888788870.
)",
};

// A small four-pointed star: the life's sparkle and the ace's glint.
static const char* const star_rows = R"(
..F..
..B..
FBFBF
..B..
..F..
)";

// The shot's pieces: the muzzle flash, the shell in flight and the blast where it lands.
static const char* const flash_rows = R"(
.E....
EFE.C.
FFFEE.
EFE.C.
.E....
)";

// Seven pixels wide, which bounds its flight: at its last position, x = 52, it ends at column 58
// of the 64-pixel strip.
static const char* const shell_rows = R"(
88.77..
.8777E.
88.77..
)";

// Twelve pixels wide, so at x = 52 it ends exactly on the strip's last column, 63. A wider blast
// needs a new position in shot_frame.
static const char* const blast_rows = R"(
....C.C.....
.C..4E4..C..
..4CEEEC4...
.4CEFFFEC4..
C4EFFFFFE4C.
.4CEFFFEC4..
..4CEEEC4...
.C..4E4..C..
....C.C.....
)";

// ---- derived frames ----

// Only where the star lands on the body of the picture, so it never lights the ground.
static void stamp_on_body(Picture& onto, const Picture& star, int x, int y, bool on_dark = false)
{
    for (int r = 0; r < star.height; ++r)
        for (int c = 0; c < star.width; ++c) {
            const std::uint8_t v = star.pixels[static_cast<std::size_t>(r * star.width + c)];
            const int tx = x + c, ty = y + r;
            // Clipping has to come before the index below is formed, as a star may hang over the
            // edge: in the last ace sparkle it starts at column 28 and its fifth column would be
            // 32, one past the strip.
            if (v == TRANSPARENT_PIXEL || tx < 0 || ty < 0 || tx >= onto.width || ty >= onto.height)
                continue;
            std::uint8_t& under = onto.pixels[static_cast<std::size_t>(ty * onto.width + tx)];
            // Transparent ground is never lit. Colours 0 and 1, the outlines, are kept too unless
            // `on_dark` is set.
            if (under != TRANSPARENT_PIXEL && (on_dark || (under != 1 && under != 0)))
                under = v;
        }
}

// Copies a rectangle, transparent pixels included. Nothing is clipped here, so the rectangle must
// lie wholly inside `from`.
static Picture cut(const Picture& from, int x, int y, int width, int height, const std::string& label)
{
    Picture p = blank_picture(label.c_str(), width, height, TRANSPARENT_PIXEL);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            p.pixels[static_cast<std::size_t>(r * width + c)] =
                from.pixels[static_cast<std::size_t>((y + r) * from.width + x + c)];
    return p;
}

// The star circles inside the life: up, right, down, left of its middle.
static Picture life_sparkle(const Picture& life, int frame)
{
    // Offsets within the 8 x 8 cut. With a 5 x 5 star none may exceed 3, or the star loses its
    // edge.
    static const int path[4][2] = {{2, 0}, {3, 2}, {1, 3}, {0, 1}};
    // The cut begins at column 8, row 13 of the life, so the sparkle only lines up when drawn at
    // that offset from the life's corner. In frame 2 the star's lowest point falls on row 20,
    // column 11 of the life, which is outline, and stays unlit.
    Picture p = cut(life, 8, 13, 8, 8, "life sparkle " + std::to_string(frame + 1));
    stamp_on_body(p, picture_from_rows("star", star_rows), path[frame][0], path[frame][1]);
    return p;
}

// A fixed scatter order: the life's pixels go a tenth a frame, the top rows first but ragged.
static Picture life_vanishing(const Picture& life, int frame)
{
    // Each frame starts again from the whole life, so it does not depend on the frames before it.
    // The order comes out the same each time, and a pixel once gone stays gone.
    Picture p = life;
    p.label = "life vanishing " + std::to_string(frame + 1);
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t i = 0; i < p.pixels.size(); ++i)
        if (p.pixels[i] != TRANSPARENT_PIXEL) {
            const int r = static_cast<int>(i) / p.width, c = static_cast<int>(i) % p.width;
            // The sort key is six per row plus a scatter of 0 to 36 in steps of 4, so a pixel can
            // be delayed by up to six rows. Row 3, column 4 gets 18 + 28 = 46, while row 4, column
            // 3 gets 24 + 12 = 36 and goes first.
            order.push_back({r * 6 + (c * 7 + r * 3) % 10 * 4, i});
        }
    // Equal keys fall back on the pixel index, the pair's second member, so the order is fully
    // determined.
    std::sort(order.begin(), order.end());
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Runs from 0 to 9 whatever the number of pixels. Frame 0 already lacks the first tenth
        // and shows the second in colour 8, the warning before it goes; frame 9 is wholly
        // transparent.
        const int tenth = static_cast<int>(k * 10 / order.size());
        if (tenth <= frame)
            p.pixels[order[k].second] = TRANSPARENT_PIXEL;
        else if (tenth == frame + 1)
            p.pixels[order[k].second] = 8;
    }
    return p;
}

static Picture tank_frame(int frame)
{
    Picture p = blank_picture(("tank " + std::to_string(frame + 1)).c_str(), 24, 16, TRANSPARENT_PIXEL);
    stamp(p, picture_from_rows("hull", tank_hull_rows), 0, 0);
    stamp(p, picture_from_rows("treads", tank_tread_rows[frame]), 0, 11);
    return p;
}

// Flash at the muzzle, the shell across the strip, then the blast at the far end.
static Picture shot_frame(int frame)
{
    Picture p = blank_picture(("shot " + std::to_string(frame + 1)).c_str(), 64, 16, TRANSPARENT_PIXEL);
    if (frame < 2)
        stamp(p, picture_from_rows("flash", flash_rows), 0, 4);
    // Frames 1 to 11 move the shell 5 pixels at a time, from x = 2 to x = 52. Frame 1 still has
    // the flash and frame 11 already has the blast, so the stages overlap by one frame.
    if (frame >= 1 && frame <= 11)
        stamp(p, picture_from_rows("shell", shell_rows), 2 + (frame - 1) * 5, 5);
    if (frame >= 11) {
        const Picture blast = picture_from_rows("blast", blast_rows);
        // The blast shakes by one pixel: (52, 2) in frames 11 and 13, (51, 3) in frames 12 and 14.
        stamp(p, blast, 52 - (frame - 11) % 2, 2 + (frame - 11) % 2);
        // The last frame adds a star in columns 46 to 50, just left of the blast, which then
        // starts at 51.
        if (frame == 14)
            stamp(p, picture_from_rows("star", star_rows), 46, 1);
    }
    return p;
}

// The glint runs along the ace's middle rows, bobbing one pixel.
static Picture ace_sparkle(int frame)
{
    const Picture& ace = card_face_picture(1, ACE_FACE);
    // Only rows 10 to 18 of the ace are taken, at full card width, so the strip belongs 10 pixels
    // below the card's top.
    Picture p = cut(ace, 0, 10, 32, 9, "ace sparkle " + std::to_string(frame + 1));
    // Filling the open pixels makes the strip opaque. It also lets the star show everywhere, since
    // stamp_on_body skips transparent ground; `on_dark` then carries it across the dark pixels as
    // well.
    for (auto& v : p.pixels)
        if (v == TRANSPARENT_PIXEL)
            v = 7;
    stamp_on_body(p, picture_from_rows("star", star_rows), 2 + frame * 2, 2 + frame % 2, true);
    return p;
}

static Picture balloon_on_card(int frame)
{
    Picture p = card_ground_picture();
    p.label = "balloon " + std::to_string(frame + 1);
    // Repaints the inside of the card and leaves its one-pixel border: colour 9 down to row 27,
    // colour 15 for rows 28 to 30. The index takes the card to be 32 wide.
    for (int r = 1; r < 31; ++r)
        for (int c = 1; c < 31; ++c)
            p.pixels[static_cast<std::size_t>(r * 32 + c)] = r < 28 ? 9 : 15;
    Picture balloon = balloon_picture(frame);
    // The balloon is cut off at the card's border and at its own size, and is read with its own
    // width, which may differ from the card's.
    for (int r = 1; r < 31 && r < balloon.height; ++r)
        for (int c = 1; c < 31 && c < balloon.width; ++c) {
            const std::uint8_t v = balloon.pixels[static_cast<std::size_t>(r * balloon.width + c)];
            if (v != TRANSPARENT_PIXEL)
                p.pixels[static_cast<std::size_t>(r * 32 + c)] = v;
        }
    return p;
}

// Owns all the finished pictures. The array lengths must agree with the loops in build_effect_art,
// the wrapping in the accessors and the steps of Cards21Picture.
struct EffectArt {
    Picture grenade, explosion[2], debris[6];
    Picture life, life_sparkle[4], life_vanish[10];
    Picture tank[4], shot[15];
    Picture ace_sparkle[14];
    Picture balloon[12];
};

static EffectArt build_effect_art()
{
    EffectArt art;
    art.grenade = picture_from_rows("grenade", grenade_rows);
    art.explosion[0] = picture_from_rows("explosion 1", explosion_small_rows);
    art.explosion[1] = picture_from_rows("explosion 2", explosion_large_rows);
    for (int i = 0; i < 6; ++i)
        art.debris[i] = picture_from_rows("debris " + std::to_string(i + 1), debris_rows[i]);
    // The life has to be drawn before the two loops below, which derive their frames from it.
    art.life = picture_from_rows("life", life_rows);
    for (int i = 0; i < 4; ++i)
        art.life_sparkle[i] = life_sparkle(art.life, i);
    for (int i = 0; i < 10; ++i)
        art.life_vanish[i] = life_vanishing(art.life, i);
    for (int i = 0; i < 4; ++i)
        art.tank[i] = tank_frame(i);
    for (int i = 0; i < 15; ++i)
        art.shot[i] = shot_frame(i);
    for (int i = 0; i < 14; ++i)
        art.ace_sparkle[i] = ace_sparkle(i);
    for (int i = 0; i < 12; ++i)
        art.balloon[i] = balloon_on_card(i);
    return art;
}

static const EffectArt& effect_art()
{
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid. The routines used while building, such as card_face_picture and balloon_picture, must
    // not call an accessor of this file, because that would enter this initialisation again.
    static const EffectArt art = build_effect_art();
    return art;
}

const Picture& grenade_picture() { return effect_art().grenade; }
// Frame numbers wrap round, so a running counter can be passed. The masks here and below work only
// because the counts are 2 and 4; the other accessors use a remainder and need a number that is
// not negative.
const Picture& explosion_picture(int frame) { return effect_art().explosion[frame & 1]; }
const Picture& debris_picture(int index) { return effect_art().debris[index % 6]; }
const Picture& life_picture() { return effect_art().life; }
const Picture& life_sparkle_picture(int frame) { return effect_art().life_sparkle[frame & 3]; }
const Picture& life_vanish_picture(int frame) { return effect_art().life_vanish[frame % 10]; }
const Picture& tank_picture(int frame) { return effect_art().tank[frame & 3]; }
const Picture& shot_picture(int frame) { return effect_art().shot[frame % 15]; }
const Picture& ace_sparkle_picture(int frame) { return effect_art().ace_sparkle[frame % 14]; }
const Picture& balloon_cell_picture(int frame) { return effect_art().balloon[frame % 12]; }
