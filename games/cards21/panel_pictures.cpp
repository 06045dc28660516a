// The 21 game's panels and window pictures: SCORE and BANK, the deck label, the faces of the credit window.
#include <cmath>
#include <cstring>
#include <string>

#include "cards21_game.h"
#include "graphics.h"

// Draws the SCORE and BANK plates, the deck label and the credit faces as pixel pictures, partly
// from text rows and partly pixel by pixel. The first call of a getter runs build_panel_art, which
// makes the whole set at once; later calls hand out references into that same kept set. Each
// credit face starts from the same blank face, and the count of 21s then decides eyes, mouth,
// cheeks, tear and crown.
static const char* const deck_label_rows = R"(
9999999999999999999999999991
9111111111111111111111111110
9111111111111111111111111110
9111111111111111111111111110
9111111111111111111111111110
9111111111111111111111111110
9111111111111111111111111110
9111111111111111111111111110
9111111111111111111111111110
9111111111111111111111111110
1000000000000000000000000000
)";
static const char* const face_rows = R"(
........................
........................
.........000000.........
.......00EEEEEE00.......
.....00EEEEEEEEEE00.....
....0EEEEEEEEEEEEEE0....
...0EEEFFEEEEEEEEEEE0...
...0EEEEEEEEEEEEEEEE0...
..0EEEEEEEEEEEEEEEEEE0..
..0EEEEEEEEEEEEEEEEEE0..
..0EEEEEEEEEEEEEEEEEE0..
..0EEEEEEEEEEEEEEEEEE0..
.0EEEEEEEEEEEEEEEEEEEE0.
..0EEEEEEEEEEEEEEEEEE0..
..0EEEEEEEEEEEEEEEEEE0..
..0EEEEEEEEEEEEEEEEEE0..
..0EEEEEEEEEEEEEEEEE60..
...0EEEEEEEEEEEEEEE60...
...0EEEEEEEEEEEEEE660...
....0EEEEEEEEEEEE660....
.....00EEEEEEEEE600.....
.......00EEEEEE00.......
.........000000.........
........................
)";

static const char* const crown_rows = R"(
.0..0..0..0.
0E00E00E00E0
0EEEEEEEEEE0
0E4EE4EE4EE0
0EEEEEEEEEE0
066666666660
)";

static const char* const tear_rows = R"(
.B.
BBB
.B.
)";

// ---- the panels: a raised blue plate, its word in the screen font, the digit places left clear ----

static void raise_plate(Picture& p)
{
    // The side columns are drawn after the top and bottom rows, so they win at the corners: top
    // right ends as 0 and bottom left as 9.
    for (int x = 0; x < p.width; ++x) {
        p.pixels[static_cast<std::size_t>(x)] = 9;
        p.pixels[static_cast<std::size_t>((p.height - 1) * p.width + x)] = 0;
    }
    for (int y = 0; y < p.height; ++y) {
        p.pixels[static_cast<std::size_t>(y * p.width)] = 9;
        p.pixels[static_cast<std::size_t>(y * p.width + p.width - 1)] = 0;
    }
}

// Sets only the lit bits of the 8x8 glyph, bit 0x80 being the leftmost column. There is no
// clipping here, so the caller must keep the whole cell inside the picture.
static void letter(Picture& p, char ch, int x, int y, std::uint8_t colour)
{
    const std::uint8_t* rows = gfx::glyph8x8(static_cast<unsigned char>(ch));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (rows[r] & (0x80 >> c))
                p.pixels[static_cast<std::size_t>((y + r) * p.width + x + c)] = colour;
}

// The word sits over the field where the panel's four figures are drawn (rows 20 to 26).
static Picture panel(const char* label, const char* word)
{
    Picture p = blank_picture(label, 70, 32, 1);
    raise_plate(p);
    const int length = static_cast<int>(std::strlen(word));
    const int x = (70 - 8 * length) / 2;
    for (int i = 0; i < length; ++i) {
        // The shadow goes down first, one pixel right and down, and the letter covers it. A shadow
        // reaches one column into the next cell, which the next letter then draws over.
        letter(p, word[i], x + 8 * i + 1, 5, 0);
        letter(p, word[i], x + 8 * i, 4, word[i] == '$' ? 14 : 11);
    }
    for (int c = 8; c < 62; ++c)
        p.pixels[static_cast<std::size_t>(15 * 70 + c)] = 9;
    return p;
}

// ---- the credit faces: glum at no 21, beaming at nine, crowned for all ten lines ----

static void put_pixel(Picture& p, int x, int y, std::uint8_t colour)
{
    if (x >= 0 && y >= 0 && x < p.width && y < p.height)
        p.pixels[static_cast<std::size_t>(y * p.width + x)] = colour;
}

// The mouth bends from a deep frown (count 0) to a broad smile; from count 7 it opens wider.
static void mouth(Picture& p, int count)
{
    static const int depth[10] = {-3, -2, -1, 0, 1, 2, 2, 3, 3, 3};
    // The table has ten entries, so count must be 0 to 9; credit_face passes 9 for a count of 10.
    const int d = depth[count];
    const int open = count >= 7 ? count - 5 : 0;
    for (int x = 7; x <= 16; ++x) {
        const double t = (x - 11.5) / 5.0;
        // A parabola, deepest in the middle. For count 0, d is -3: the middle sits at row 14 and
        // the ends at row 16, a frown. For count 9, d is 3: the middle is at row 18 and the ends
        // at 16.
        const int y = (d > 0 ? 15 : 17) + static_cast<int>(std::lround(d * (1.0 - t * t)));
        put_pixel(p, x, y, 0);
        // Fills between the lips, leaving the two end columns out. At count 9, open is 4, so going
        // up from the lower lip come 12, 4 and 15, then the upper lip.
        for (int k = 1; k < open && x > 7 && x < 16; ++k)
            put_pixel(p, x, y - k, k == 1 && open > 2 ? 12 : k == open - 1 ? 15 : 4);
        if (open > 0)
            put_pixel(p, x, y - open, 0);
    }
}

static void eyes(Picture& p, int count)
{
    for (int ex : {8, 14}) {
        if (count >= 9) {
            put_pixel(p, ex, 9, 0), put_pixel(p, ex + 1, 8, 0), put_pixel(p, ex + 2, 9, 0);
            continue;
        }
        put_pixel(p, ex, 8, 0), put_pixel(p, ex + 1, 8, 0), put_pixel(p, ex, 9, 0), put_pixel(p, ex + 1, 9, 0);
        // Brows for the low counts, one pixel higher on the nose side than on the outer side.
        if (count <= 2) {
            const int inner = ex == 8 ? ex + 2 : ex - 1;
            const int outer = ex == 8 ? ex - 1 : ex + 2;
            put_pixel(p, outer, 7, 0), put_pixel(p, inner, 6, 0);
        }
    }
}

static Picture credit_face(int count)
{
    Picture p = picture_from_rows("credit " + std::to_string(count), face_rows);
    for (auto& v : p.pixels)
        if (v == TRANSPARENT_PIXEL)
            v = 2;  // the credit window's green
    eyes(p, count);
    mouth(p, count < 10 ? count : 9);
    if (count >= 6)
        put_pixel(p, 5, 13, 12), put_pixel(p, 18, 13, 12);
    if (count == 0)
        stamp(p, picture_from_rows("tear", tear_rows), 7, 11);
    if (count == 10)
        stamp(p, picture_from_rows("crown", crown_rows), 6, 0);
    return p;
}

struct PanelArt {
    Picture score, bank, deck_label;
    Picture credits[CREDIT_PICTURES];
};

static PanelArt build_panel_art()
{
    PanelArt art;
    art.score = panel("score panel", "SCORE");
    art.bank = panel("bank panel", "$BANK$");
    art.deck_label = picture_from_rows("deck label", deck_label_rows);
    for (int i = 0; i < CREDIT_PICTURES; ++i)
        art.credits[i] = credit_face(i);
    return art;
}

static const PanelArt& panel_art()
{
    // Built on the first call and kept until the program ends, so the references the getters
    // return stay good.
    static const PanelArt art = build_panel_art();
    return art;
}

const Picture& score_panel_picture() { return panel_art().score; }
const Picture& bank_panel_picture() { return panel_art().bank; }
const Picture& deck_label_picture() { return panel_art().deck_label; }

// Every count of 21s has its own face, all ten lines included.
const Picture& credit_picture(int count)
{
    // A count outside the range takes the nearest face: -1 gives the face for 0.
    return panel_art().credits[count < 0 ? 0 : count >= CREDIT_PICTURES ? CREDIT_PICTURES - 1 : count];
}
