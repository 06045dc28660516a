// The 21 game's playing cards: suit symbols, number, ace and court faces, the two backs, the rank glyphs.
#include <array>
#include <vector>

#include "cards21_game.h"

// ---- suit symbols: small for the court corners, middle for the number faces ----
// Spades, diamonds, hearts, clubs: the order of the card code's suits 1..4.

static const char* const small_spade = R"(
...0...
..000..
.00000.
0000000
0000000
...0...
..000..
)";

// The small symbols share a 7 by 7 grid, so court_face can stamp any of them at the same place.
// Digits and letters are colour numbers in hexadecimal; dots are see-through.
static const char* const small_diamond = R"(
...4...
..444..
.44444.
4444444
.44444.
..444..
...4...
)";

// The empty last row keeps the heart on the same 7 by 7 grid as the others.
static const char* const small_heart = R"(
.44.44.
4444444
4444444
.44444.
..444..
...4...
.......
)";

static const char* const small_club = R"(
..000..
..000..
0000000
0000000
00.0.00
...0...
..000..
)";

// The middle symbols are 13 by 13; number_face stamps them as they are and ace_face enlarges them
// to 19 by 19. The few 8s are a grey glint on the black.
static const char* const spade_symbol = R"(
......0......
.....000.....
....00000....
...0000000...
..080000000..
.08000000000.
0800000000000
0000000000000
0000000000000
.00000000000.
..000.0.000..
.....000.....
....00000....
)";

static const char* const diamond_symbol = R"(
......4......
.....444.....
....4C444....
...4C44444...
..4C4444444..
.4C444444444.
4444444444444
.44444444444.
..444444444..
...4444444...
....44444....
.....444.....
......4......
)";

// The last row is left empty to fill the 13 by 13 grid; the C pixels are the light side, as on the
// diamond.
static const char* const heart_symbol = R"(
..444...444..
.4CC44.44444.
4CC4444444444
4C44444444444
4444444444444
4444444444444
.44444444444.
..444444444..
...4444444...
....44444....
.....444.....
......4......
.............
)";

static const char* const club_symbol = R"(
.....000.....
....00000....
...0800000...
...0000000...
....00000....
.000.000.000.
0800000000000
8000000000000
0000000000000
.000.000.000.
......0......
.....000.....
....00000....
)";

// ---- the rank glyphs, dark figures on white; the light set is the same figures inverted ----

static const char* const glyph_rows[11] = {
    R"(
FFF00000FFFF
FF00FFF00FFF
FF00FFF00FFF
FF00FFF00FFF
FF00FFF00FFF
FF00FFF00FFF
FFF00000FFFF
)",
    R"(
FFFFF00FFFFF
FFFF000FFFFF
FFF0000FFFFF
FFFFF00FFFFF
FFFFF00FFFFF
FFFFF00FFFFF
FFF000000FFF
)",
    R"(
FFF00000FFFF
FF00FFF00FFF
FFFFFFF00FFF
FFFFF000FFFF
FFF000FFFFFF
FF00FFFFFFFF
FF0000000FFF
)",
    R"(
FF0000000FFF
FFFFFF00FFFF
FFFFF00FFFFF
FFFF0000FFFF
FFFFFFF00FFF
FF00FFF00FFF
FFF00000FFFF
)",
    R"(
FFFFFF00FFFF
FFFFF000FFFF
FFFF0000FFFF
FFF00F00FFFF
FF0000000FFF
FFFFFF00FFFF
FFFFFF00FFFF
)",
    R"(
FF0000000FFF
FF00FFFFFFFF
FF000000FFFF
FFFFFFF00FFF
FFFFFFF00FFF
FF00FFF00FFF
FFF00000FFFF
)",
    R"(
FFFF0000FFFF
FFF00FFFFFFF
FF00FFFFFFFF
FF000000FFFF
FF00FFF00FFF
FF00FFF00FFF
FFF00000FFFF
)",
    R"(
FF0000000FFF
FFFFFFF00FFF
FFFFFF00FFFF
FFFFF00FFFFF
FFFF00FFFFFF
FFFF00FFFFFF
FFFF00FFFFFF
)",
    R"(
FFF00000FFFF
FF00FFF00FFF
FF00FFF00FFF
FFF00000FFFF
FF00FFF00FFF
FF00FFF00FFF
FFF00000FFFF
)",
    R"(
FFF00000FFFF
FF00FFF00FFF
FF00FFF00FFF
FFF000000FFF
FFFFFFF00FFF
FFFFFF00FFFF
FFF0000FFFFF
)",
    R"(
FF00FF0000FF
F000F00FF00F
FF00F00FF00F
FF00F00FF00F
FF00F00FF00F
FF00F00FF00F
F0000F0000FF
)",
};

// ---- the two backs: a lattice woven in two inks, repeated inside a white border ----

static const char* const back_a_weave = R"(
9111
1919
1191
1919
)";

// The same weave as back A, with C in place of 9 and 4 in place of 1, so a change to one pattern
// should be matched in the other.
static const char* const back_b_weave = R"(
C444
4C4C
44C4
4C4C
)";

// ---- court cards: head and shoulders; 5 and D stand for the robe and its lit side ----

static const char* const king_rows = R"(
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFF0FFFF00FFFF0FFFFFFFFF
FFFFFFFF0E0FF0EE0FF0E0FFFFFFFF
FFFFFFFF0EE00EEEE00EE0FFFFFFFF
FFFFFFFF0EEEEEEEEEEEE0FFFFFFFF
FFFFFFFF0EEEEE44EEEEE0FFFFFFFF
FFFFFFFF0EEEE4444EEEE0FFFFFFFF
FFFFFFFF06E6E6EE6E6E60FFFFFFFF
FFFFFFFF00000000000000FFFFFFFF
FFFFFFFF07EEEEEEEEEE70FFFFFFFF
FFFFFFFF07E00EEEE00E70FFFFFFFF
FFFFFFFF07EEEEEEEEEE70FFFFFFFF
FFFFFFFF07CEEE66EEEC70FFFFFFFF
FFFFFFFF07FFEEEEEEFF70FFFFFFFF
FFFFFFFF07FFF4444FFF70FFFFFFFF
FFFFFFFF0FFFFFFFFFFFF0FFFFFFFF
FFFFF00000F7FFFFFF7F00000FFFFF
FFFF0DDDD0F7FFFFFF7F055550FFFF
FFF0D5555E0F7FFFF7F0E555550FFF
FF0D55555E0FF7FF7FF0E5555550FF
FF0D55555E00FFFFFF00E5555550FF
F0D555555E0F0FFFF0F0E55555550F
F0D555555EE00FFFF00EE55555550F
F0D5555555EE000000EE555555550F
F0D55555555EEEEEEEE5555555550F
F0D55555555555555555555555550F
F0D55555555555555555555555550F
F0D5555555555E55E555555555550F
F055555555555E55E555555555550F
)";

// Only 5 and D are recoloured by suit, so the hair in 6 and the crown in E look alike on all four
// queens. Like the other busts it is 30 by 30, to fit inside the card's edge.
static const char* const queen_rows = R"(
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFF0FF00FF0FFFFFFFFFFF
FFFFFFFFFF0E00EE00E0FFFFFFFFFF
FFFFFFFFF0EEEEBBEEEE0FFFFFFFFF
FFFFFFFF06666666666660FFFFFFFF
FFFFFFF06EEEEEEEEEEEE60FFFFFFF
FFFFFFF06EEEEEEEEEEEE60FFFFFFF
FFFFFFF06EE00EEEE00EE60FFFFFFF
FFFFFFF06EEEEEEEEEEEE60FFFFFFF
FFFFFFF06CEEEE66EEEEC60FFFFFFF
FFFFFFF066EEEEEEEEEE660FFFFFFF
FFFFFFF066EEEC44CEEE660FFFFFFF
FFFFFFF0666EEEEEEEE6660FFFFFFF
FFFFFFF06660EEEEEE06660FFFFFFF
FFFFFF066660EEEEEE066660FFFFFF
FFFFF0666660EEEEEE0666660FFFFF
FFFF0DD6660EFEFFEFE0666550FFFF
FFF0D555550EEEEEEEE05555550FFF
FFF0D5555550EEEEEE055555550FFF
FF0D55555550EEEEEE0555555550FF
FF0D555555550EEEE05555555550FF
F0D55555555550EE0555555555550F
F0D55555555555005555555555550F
F0D55555555555D55555555555550F
F0D5555555555D555555555555550F
F0D555555555D5555555555555550F
F0D55555555D55555555555555550F
F0555555555555555555555555550F
)";

// The hat is drawn in 5 and D as well, so it takes the suit's colours together with the robe; the
// feather in A does not change.
static const char* const jack_rows = R"(
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFF0FFFFFFFFFFF
FFFFFFFFFFFFFFFFF0A0FFFFFFFFFF
FFFFFFFFFFF000000A0FFFFFFFFFFF
FFFFFFFF00055555555000FFFFFFFF
FFFFFFF05DD555555555550FFFFFFF
FFFFFF05D555555555555550FFFFFF
FFFFFF000000000000000000FFFFFF
FFFFFFFF06EEEEEEEEEE60FFFFFFFF
FFFFFFFF06EEEEEEEEEE60FFFFFFFF
FFFFFFFF0EE00EEEE00EE0FFFFFFFF
FFFFFFFF0EEEEEEEEEEEE0FFFFFFFF
FFFFFFFF0CEEEE66EEEEC0FFFFFFFF
FFFFFFFF0EEEEEEEEEEEE0FFFFFFFF
FFFFFFFF0EEEC4444CEEE0FFFFFFFF
FFFFFFFFF0EEEEEEEEEE0FFFFFFFFF
FFFFFFFFFF0EEEEEEEE0FFFFFFFFFF
FFFFFF00000EEEEEEEE00000FFFFFF
FFFF00FFFF70EEEEEE07FFFF00FFFF
FFF0FFFFFFF70000007FFFFFFF0FFF
FF0DF7FFFFFFFFFFFFFFFFFF7F50FF
FF0D5F7FFFFFF7FF7FFFFFF7F550FF
F0D5555F77777F00F77777F555550F
F0D5555555555E55E555555555550F
F0D555555555E5555E55555555550F
F0D5555555555E55E555555555550F
F0D555555555E5555E55555555550F
F0D5555555555E55E555555555550F
F0D555555555E5555E55555555550F
F0555555555555555555555555550F
)";

// ---- building the faces ----

Picture blank_picture(const char* label, int width, int height, std::uint8_t colour)
{
    Picture p;
    p.label = label;
    p.width = width;
    p.height = height;
    // Pixels lie row by row from the top left, so the pixel at column x and row y is at y * width
    // + x; the code below relies on that.
    p.pixels.assign(static_cast<std::size_t>(width * height), colour);
    return p;
}

// Lays one picture over another: see-through pixels leave what is below, while colour 0 is real
// black and is copied. Whatever falls outside the target is dropped, so a part may hang over an
// edge.
void stamp(Picture& onto, const Picture& part, int x, int y)
{
    for (int r = 0; r < part.height; ++r)
        for (int c = 0; c < part.width; ++c) {
            const std::uint8_t v = part.pixels[static_cast<std::size_t>(r * part.width + c)];
            const int tx = x + c, ty = y + r;
            // The bounds are tested on column and row separately; a column past the right edge
            // would otherwise land at the start of the next row.
            if (v != TRANSPARENT_PIXEL && tx >= 0 && ty >= 0 && tx < onto.width && ty < onto.height)
                onto.pixels[static_cast<std::size_t>(ty * onto.width + tx)] = v;
        }
}

// White with a black edge and its four corners cut, so it reads as a card on the grey frame.
static Picture card_blank(const char* label)
{
    Picture p = blank_picture(label, 32, 32, 15);
    for (int i = 0; i < 32; ++i) {
        // One pass draws all four edges: top and bottom rows here, left and right columns on the
        // next line.
        p.pixels[static_cast<std::size_t>(i)] = p.pixels[static_cast<std::size_t>(31 * 32 + i)] = 0;
        p.pixels[static_cast<std::size_t>(i * 32)] = p.pixels[static_cast<std::size_t>(i * 32 + 31)] = 0;
    }
    // Has to follow the loop, which paints these four pixels black. Being see-through, they let
    // the drawing code choose between grey and the ground for a card's corners.
    for (int corner : {0, 31, 31 * 32, 32 * 32 - 1})
        p.pixels[static_cast<std::size_t>(corner)] = TRANSPARENT_PIXEL;
    return p;
}

// Enlarges by picking the nearest source pixel, without blending, so no new colours appear and
// see-through pixels stay so. From 13 to 19, rows 0 and 1 both take source row 0, row 2 takes row
// 1, and row 18 takes row 12, the last.
static Picture scaled(const Picture& from, int size)
{
    Picture p = blank_picture(from.label.c_str(), size, size, TRANSPARENT_PIXEL);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            p.pixels[static_cast<std::size_t>(r * size + c)] =
                from.pixels[static_cast<std::size_t>((r * from.height / size) * from.width + c * from.width / size)];
    return p;
}

// Works on 32 by 32 pictures only, as its index sums have that width built in.
static void frame_in_gold(Picture& p, int inset)
{
    // With an inset of 2 the frame runs from 2 to 29.
    const int a = inset, b = 31 - inset;
    for (int i = a; i <= b; ++i) {
        // Top and left are yellow, bottom and right brown, as if lit from the top left. At the two
        // corners where the colours meet, the last turn of the loop writes 14 over the earlier 6.
        p.pixels[static_cast<std::size_t>(a * 32 + i)] = p.pixels[static_cast<std::size_t>(i * 32 + a)] = 14;
        p.pixels[static_cast<std::size_t>(b * 32 + i)] = p.pixels[static_cast<std::size_t>(i * 32 + b)] = 6;
    }
    static const char* const scroll = R"(
E6.
6E6
.6E
)";
    const Picture curl = picture_from_rows("scroll", scroll);
    // With an inset of 2 the 3 by 3 curls start at 3 and 26, so they cover 3 to 5 and 26 to 28,
    // just inside the frame. All four are the same way round, not mirrored.
    for (int x : {a + 1, b - 3})
        for (int y : {a + 1, b - 3})
            stamp(p, curl, x, y);
}

// What sets one suit's cards apart. The table below has to keep the order spades, diamonds,
// hearts, clubs, because card_face_picture finds a suit by its number less one.
struct SuitArt {
    const char* name;
    const char* small;
    const char* symbol;
    // Colours put in place of 5 and 13 in the court drawings; for diamonds they are 5 and 13
    // again, so those busts stay as drawn.
    std::uint8_t robe, robe_lit;
};
// clang-format off
static const SuitArt suit_art[4] = {
    {"spades", small_spade, spade_symbol, 1, 9},
    {"diamonds", small_diamond, diamond_symbol, 5, 13},
    {"hearts", small_heart, heart_symbol, 4, 12},
    {"clubs", small_club, club_symbol, 2, 10},
};
// clang-format on

static Picture court_face(const SuitArt& suit, const char* rows, const std::string& label)
{
    Picture p = card_blank("");
    p.label = label;
    Picture bust = picture_from_rows(label, rows);
    // Each pixel is mapped once from its old value, so a colour just put in is not changed again:
    // for hearts 5 becomes 4 and 13 becomes 12.
    for (auto& v : bust.pixels)
        v = v == 5 ? suit.robe : v == 13 ? suit.robe_lit : v;
    // The 30 by 30 bust fills 1 to 30 and leaves the black edge and cut corners alone. The suit
    // symbol goes on afterwards, since the bust's white background would cover it.
    stamp(p, bust, 1, 1);
    stamp(p, picture_from_rows(label, suit.small), 2, 2);
    return p;
}

// Every picture of the deck, built once and then only read. Faces are indexed by suit less one and
// by CardFace, glyphs by dark (0) or light (1) and then by number.
struct CardArt {
    Picture faces[4][5];
    Picture backs[2];
    Picture ground;
    Picture glyphs[2][11];
};

static Picture number_face(const SuitArt& suit)
{
    Picture p = card_blank("");
    p.label = std::string(suit.name) + " number face";
    // Covers 10 to 22 both ways. That leaves rows 2 to 8 and 23 to 29 free for the two rank
    // glyphs, which draw_card_face adds when the card is drawn, so one face serves ranks 2 to 10.
    stamp(p, picture_from_rows(p.label, suit.symbol), 10, 10);
    return p;
}

static Picture ace_face(const SuitArt& suit, bool ornate)
{
    Picture p = card_blank("");
    p.label = std::string("ace of ") + suit.name;
    if (ornate)
        frame_in_gold(p, 2);
    // The enlarged symbol covers columns 6 to 24 and rows 7 to 25, which keeps it clear of the
    // curls ending at 5 and starting at 26.
    stamp(p, scaled(picture_from_rows(p.label, suit.symbol), 19), 6, 7);
    return p;
}

static Picture card_back(const char* label, const char* weave, std::uint8_t edge)
{
    Picture p = card_blank(label);
    const Picture tile = picture_from_rows(label, weave);
    // The patterned square runs from 3 to 28, leaving two white pixels inside the black edge. Its
    // outermost ring is the plain edge colour, and the 24 pixels within hold six repeats of the
    // 4-pixel weave.
    for (int r = 3; r <= 28; ++r)
        for (int c = 3; c <= 28; ++c) {
            const bool rim = r == 3 || r == 28 || c == 3 || c == 28;
            p.pixels[static_cast<std::size_t>(r * 32 + c)] =
                rim ? edge : tile.pixels[static_cast<std::size_t>((r % tile.height) * tile.width + c % tile.width)];
        }
    return p;
}

// Swaps figure and ground: black becomes white and anything else black. The light set can then be
// put with OR_PUT, where black leaves the screen as it is, while the dark set suits AND_PUT, where
// white does.
static Picture light_glyph(const Picture& dark, int n)
{
    Picture p = dark;
    p.label = "light glyph " + std::to_string(n);
    for (auto& v : p.pixels)
        v = v == 0 ? 15 : 0;
    return p;
}

static CardArt build_card_art()
{
    CardArt art;
    static const char* const court_names[3] = {"jack", "queen", "king"};
    // Jack, queen, king is the order draw_card_face counts in, as JACK_FACE + rank - 11; the names
    // above must keep it too.
    static const char* const court_rows[3] = {jack_rows, queen_rows, king_rows};
    for (int s = 0; s < 4; ++s) {
        art.faces[s][NUMBER_FACE] = number_face(suit_art[s]);
        // Only the ace of spades, suit index 0, gets the gold frame.
        art.faces[s][ACE_FACE] = ace_face(suit_art[s], s == 0);
        for (int k = 0; k < 3; ++k)
            art.faces[s][JACK_FACE + k] =
                court_face(suit_art[s], court_rows[k], std::string(court_names[k]) + " of " + suit_art[s].name);
    }
    art.backs[0] = card_back("card back A", back_a_weave, 1);
    art.backs[1] = card_back("card back B", back_b_weave, 4);
    art.ground = card_blank("card ground");
    // Eleven glyphs, because 10 is a single picture and a rank therefore takes one put, not two.
    for (int n = 0; n < 11; ++n) {
        art.glyphs[0][n] = picture_from_rows("dark glyph " + std::to_string(n), glyph_rows[n]);
        art.glyphs[1][n] = light_glyph(art.glyphs[0][n], n);
    }
    return art;
}

static const CardArt& card_art()
{
    // Built on the first request and kept until the program ends, so the references handed out
    // below stay valid.
    static const CardArt art = build_card_art();
    return art;
}

// Suits 1 to 4 give rows 0 to 3; the mask folds any other number into that range, so 5 gives
// spades and 0 gives clubs. The face itself is not checked and must be a CardFace value.
const Picture& card_face_picture(int suit, CardFace face) { return card_art().faces[(suit - 1) & 3][face]; }

const Picture& card_back_picture(int which) { return card_art().backs[which & 1]; }

const Picture& card_ground_picture() { return card_art().ground; }

// A number outside 0 to 10 gives the figure 0, so callers split larger values into digits first,
// as draw_sum_box does.
const Picture& glyph_picture(int n, bool light) { return card_art().glyphs[light ? 1 : 0][n >= 0 && n <= 10 ? n : 0]; }
