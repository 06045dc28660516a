// The 21 game's pictures composed from their rows into the store, put on the screen, and listed for
// the contact sheet.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cards21.h"
#include "cards21_game.h"
#include "graphics.h"
#include "pictures.h"
#include "title_pictures.h"

namespace cards21 {

// ---- building the faces ----

// White with a black edge and its four corners cut, so it reads as a card on the grey frame.
static Picture card_blank(const char* label)
{
    Picture p = blank_picture(label, 32, 32, 15);
    for (int i = 0; i < 32; ++i) {
        p.at(i, 0) = p.at(i, 31) = 0;
        p.at(0, i) = p.at(31, i) = 0;
    }
    // The two loops above have just painted the corners black, so the cut has to come after them.
    p.at(0, 0) = p.at(31, 0) = p.at(0, 31) = p.at(31, 31) = TRANSPARENT_PIXEL;
    return p;
}

// Nearest-pixel scaling to a square. Multiplying before dividing keeps the fraction, and rounding
// down keeps the index inside the source: from a picture 12 wide, column 18 of 19 reads 18 * 12 /
// 19 = 11, the last column.
static Picture scaled(const Picture& from, int size)
{
    Picture p = blank_picture(from.label.c_str(), size, size, TRANSPARENT_PIXEL);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            p.at(c, r) = from.at(c * from.width / size, r * from.height / size);
    return p;
}

static void frame_in_gold(Picture& p, int inset)
{
    const int a = inset, b = 31 - inset;
    for (int i = a; i <= b; ++i) {
        p.at(i, a) = p.at(a, i) = 14;
        p.at(i, b) = p.at(b, i) = 6;
    }
    static const char* const scroll = R"(
E6.
6E6
.6E
)";
    const Picture curl = picture_from_rows("scroll", scroll);
    // The curl is 3 by 3. With an inset of 2, a is 2 and b is 29, so the curls cover 3 to 5 and 26
    // to 28 and touch the gold lines from inside.
    for (int x : {a + 1, b - 3})
        for (int y : {a + 1, b - 3})
            stamp(p, curl, x, y);
}

struct SuitArt {
    const char* name;
    const char* small;
    const char* symbol;
    // The colours that replace 5 and 13 in the court rows, so that three busts serve all four
    // suits.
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
    // Recolours the robe before the suit mark goes on, so the mark keeps its own colours. Spades
    // turn 5 into 1 and 13 into 9; diamonds keep both as drawn.
    for (auto& v : bust.pixels)
        v = v == 5 ? suit.robe : v == 13 ? suit.robe_lit : v;
    stamp(p, bust, 1, 1);
    stamp(p, picture_from_rows(label, suit.small), 2, 2);
    return p;
}

static Picture number_face(const SuitArt& suit)
{
    Picture p = card_blank("");
    p.label = std::string(suit.name) + " number face";
    stamp(p, picture_from_rows(p.label, suit.symbol), 10, 10);
    return p;
}

static Picture ace_face(const SuitArt& suit, bool ornate)
{
    Picture p = card_blank("");
    p.label = std::string("ace of ") + suit.name;
    if (ornate)
        frame_in_gold(p, 2);
    // At 19 by 19 the symbol covers columns 6 to 24 and rows 7 to 25, which just clears the curls
    // of the ornate frame.
    stamp(p, scaled(picture_from_rows(p.label, suit.symbol), 19), 6, 7);
    return p;
}

static Picture card_back(const char* label, const char* weave, std::uint8_t edge)
{
    Picture p = card_blank(label);
    const Picture tile = picture_from_rows(label, weave);
    for (int r = 3; r <= 28; ++r)
        for (int c = 3; c <= 28; ++c) {
            const bool rim = r == 3 || r == 28 || c == 3 || c == 28;
            // The weave is counted from the card's corner, not from the field's, so the field
            // opens with tile column 3 % width. The remainder lets a tile of any size fill the 26
            // by 26 field.
            p.at(c, r) = rim ? edge : tile.at(c % tile.width, r % tile.height);
        }
    return p;
}

static Picture light_glyph(const Picture& dark, int n)
{
    Picture p = dark;
    p.label = "light glyph " + std::to_string(n);
    for (auto& v : p.pixels)
        v = v == 0 ? 15 : 0;
    return p;
}

// The order of the add calls gives each picture its number, and card_face_picture relies on
// number, ace, jack, queen, king within a suit. The king of hearts is 2 + 5 * 2 + 4 = 16.
// make_store compares the total alone, so a changed order here needs the same change in
// Cards21Picture.
static void add_card_pictures(PictureStore& store)
{
    store.add(card_back("card back A", back_a_weave, 1));
    store.add(card_back("card back B", back_b_weave, 4));
    static const char* const court_names[3] = {"jack", "queen", "king"};
    static const char* const court_rows[3] = {jack_rows, queen_rows, king_rows};
    for (int s = 0; s < 4; ++s) {
        store.add(number_face(suit_art[s]));
        store.add(ace_face(suit_art[s], s == 0));
        for (int k = 0; k < 3; ++k)
            store.add(court_face(suit_art[s], court_rows[k], std::string(court_names[k]) + " of " + suit_art[s].name));
    }
    // Kept in an array because all eleven dark glyphs must be stored before the first light one:
    // glyph_picture adds 11 to get from a dark glyph to its light twin.
    Picture dark[11];
    for (int n = 0; n < 11; ++n) {
        dark[n] = picture_from_rows("dark glyph " + std::to_string(n), glyph_rows[n]);
        store.add(dark[n]);
    }
    for (int n = 0; n < 11; ++n)
        store.add(light_glyph(dark[n], n));
}

// Never put itself: the ground the balloon cells are composed on.
static const Picture& card_ground_picture()
{
    static const Picture ground = card_blank("card ground");
    return ground;
}

// ---- derived frames ----

// Only where the star lands on the body of the picture, so it never lights the ground.
static void stamp_on_body(Picture& onto, const Picture& star, int x, int y, bool on_dark = false)
{
    for (int r = 0; r < star.height; ++r)
        for (int c = 0; c < star.width; ++c) {
            const std::uint8_t v = star.at(c, r);
            const int tx = x + c, ty = y + r;
            if (v == TRANSPARENT_PIXEL || tx < 0 || ty < 0 || tx >= onto.width || ty >= onto.height)
                continue;
            std::uint8_t& under = onto.at(tx, ty);
            // Colours 0 and 1 are left alone unless on_dark is set, so a star passing over a dark
            // outline does not break it.
            if (under != TRANSPARENT_PIXEL && (on_dark || (under != 1 && under != 0)))
                under = v;
        }
}

// Copies without clipping, so the rectangle must lie wholly inside the source.
static Picture cut(const Picture& from, int x, int y, int width, int height, const std::string& label)
{
    Picture p = blank_picture(label.c_str(), width, height, TRANSPARENT_PIXEL);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            p.at(c, r) = from.at(x + c, y + r);
    return p;
}

// The star circles inside the life: up, right, down, left of its middle.
static Picture life_sparkle(const Picture& life, int frame)
{
    static const int path[4][2] = {{2, 0}, {3, 2}, {1, 3}, {0, 1}};
    // An 8 by 8 patch taken from (8, 13) of the life; it lines up with the whole picture only when
    // put at that same offset from the life's corner.
    Picture p = cut(life, 8, 13, 8, 8, "life sparkle " + std::to_string(frame + 1));
    stamp_on_body(p, picture_from_rows("star", star_rows), path[frame][0], path[frame][1]);
    return p;
}

// A fixed scatter order: the life's pixels go a tenth a frame, the top rows first but ragged.
static Picture life_vanishing(const Picture& life, int frame)
{
    Picture p = life;
    p.label = "life vanishing " + std::to_string(frame + 1);
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t i = 0; i < p.pixels.size(); ++i)
        if (p.pixels[i] != TRANSPARENT_PIXEL) {
            const int r = static_cast<int>(i) / p.width, c = static_cast<int>(i) % p.width;
            // The key grows by 6 a row, plus a scatter of 0 to 36 from the column and row, so
            // pixels up to six rows apart can change places: row 0, column 7 and row 6, column 6
            // both get 36. The pixel index settles such ties, which makes the order the same on
            // each run.
            order.push_back({r * 6 + (c * 7 + r * 3) % 10 * 4, i});
        }
    std::sort(order.begin(), order.end());
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Runs from 0 to 9. With 200 opaque pixels, frame 3 clears the first 80 in the order and
        // turns the next 20 to colour 8, as a warning of what goes next; frame 9 clears them all.
        // A picture with no opaque pixel never reaches the division.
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
    // The shell moves 5 pixels a frame, from x = 2 in frame 1 to x = 52 in frame 11. It shares
    // frame 1 with the flash and frame 11 with the blast, which is stamped over it.
    if (frame >= 1 && frame <= 11)
        stamp(p, picture_from_rows("shell", shell_rows), 2 + (frame - 1) * 5, 5);
    if (frame >= 11) {
        const Picture blast = picture_from_rows("blast", blast_rows);
        // The blast shakes between (52, 2) on odd frames and (51, 3) on even ones; the last frame
        // adds a star.
        stamp(p, blast, 52 - (frame - 11) % 2, 2 + (frame - 11) % 2);
        if (frame == 14)
            stamp(p, picture_from_rows("star", star_rows), 46, 1);
    }
    return p;
}

// The glint runs along the ace's middle rows, bobbing one pixel.
static Picture ace_sparkle(const Picture& ace, int frame)
{
    Picture p = cut(ace, 0, 10, 32, 9, "ace sparkle " + std::to_string(frame + 1));
    for (auto& v : p.pixels)
        if (v == TRANSPARENT_PIXEL)
            v = 7;
    // The star goes from x = 2 to x = 28 in frame 13, where stamp_on_body clips what would pass
    // the right edge. on_dark lets it light colours 0 and 1 too, so it does not vanish while
    // crossing them.
    stamp_on_body(p, picture_from_rows("star", star_rows), 2 + frame * 2, 2 + frame % 2, true);
    return p;
}

static Picture balloon_on_card(int frame)
{
    Picture p = card_ground_picture();
    p.label = "balloon " + std::to_string(frame + 1);
    // Fills the inside and leaves the ground's black edge and cut corners: colour 9 down to row
    // 27, then three rows of 15. The balloon loop below keeps to the same bounds, so a larger
    // balloon picture cannot paint over the edge.
    for (int r = 1; r < 31; ++r)
        for (int c = 1; c < 31; ++c)
            p.at(c, r) = r < 28 ? 9 : 15;
    Picture balloon = balloon_picture(frame);
    for (int r = 1; r < 31 && r < balloon.height; ++r)
        for (int c = 1; c < 31 && c < balloon.width; ++c) {
            const std::uint8_t v = balloon.at(c, r);
            if (v != TRANSPARENT_PIXEL)
                p.at(c, r) = v;
        }
    return p;
}

static void add_effect_pictures(PictureStore& store)
{
    for (int i = 0; i < 12; ++i)
        store.add(balloon_on_card(i));
    // This is number 2 + 1 = 3, the ace of spades with the gold frame. It has to be in the store
    // already, so add_card_pictures must run before this function.
    const Picture ace_of_spades = store.picture(CARD_FACES + ACE_FACE);  // a copy: the store grows
    for (int i = 0; i < 14; ++i)
        store.add(ace_sparkle(ace_of_spades, i));
    store.add(picture_from_rows("grenade", grenade_rows));
    store.add(picture_from_rows("explosion 1", explosion_small_rows));
    store.add(picture_from_rows("explosion 2", explosion_large_rows));
    for (int i = 0; i < 6; ++i)
        store.add(picture_from_rows("debris " + std::to_string(i + 1), debris_rows[i]));
    const Picture life = picture_from_rows("life", life_rows);
    store.add(life);
    for (int i = 0; i < 4; ++i)
        store.add(life_sparkle(life, i));
    for (int i = 0; i < 10; ++i)
        store.add(life_vanishing(life, i));
    for (int i = 0; i < 4; ++i)
        store.add(tank_frame(i));
    for (int i = 0; i < 15; ++i)
        store.add(shot_frame(i));
}

// ---- the panels: a raised blue plate, its word in the screen font, the digit places left clear ----

static void raise_plate(Picture& p)
{
    for (int x = 0; x < p.width; ++x) {
        p.at(x, 0) = 9;
        p.at(x, p.height - 1) = 0;
    }
    // Runs after the rows and so settles the shared corners: the bottom left ends as 9 and the top
    // right as 0.
    for (int y = 0; y < p.height; ++y) {
        p.at(0, y) = 9;
        p.at(p.width - 1, y) = 0;
    }
}

static void letter(Picture& p, char ch, int x, int y, std::uint8_t colour)
{
    // Each byte is one row of the glyph with its top bit leftmost. The cast keeps characters above
    // 127 from becoming negative. There is no clipping, so the whole 8 by 8 cell must fit in the
    // picture.
    const std::uint8_t* rows = gfx::glyph8x8(static_cast<unsigned char>(ch));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (rows[r] & (0x80 >> c))
                p.at(x + c, y + r) = colour;
}

// The word sits over the field where the panel's four figures are drawn (rows 20 to 26).
static Picture panel(const char* label, const char* word)
{
    Picture p = blank_picture(label, 70, 32, 1);
    raise_plate(p);
    const int length = static_cast<int>(std::strlen(word));
    // Centres the word: SCORE starts at (70 - 40) / 2 = 15 and $BANK$ at 11. Eight letters still
    // fit; nine would give -1 and write outside the panel.
    const int x = (70 - 8 * length) / 2;
    for (int i = 0; i < length; ++i) {
        // The shadow goes down first, one pixel right and below, so that the coloured letter
        // covers it where they overlap.
        letter(p, word[i], x + 8 * i + 1, 5, 0);
        letter(p, word[i], x + 8 * i, 4, word[i] == '$' ? 14 : 11);
    }
    for (int c = 8; c < 62; ++c)
        p.at(c, 15) = 9;
    return p;
}

// ---- the credit faces: glum at no 21, beaming at nine, crowned for all ten lines ----

static void put_pixel(Picture& p, int x, int y, std::uint8_t colour)
{
    if (x >= 0 && y >= 0 && x < p.width && y < p.height)
        p.at(x, y) = colour;
}

// The mouth bends from a deep frown (count 0) to a broad smile; from count 7 it opens wider.
static void mouth(Picture& p, int count)
{
    static const int depth[10] = {-3, -2, -1, 0, 1, 2, 2, 3, 3, 3};
    // The table has ten entries, so count must be 0 to 9; credit_face passes 9 for a count of 10.
    const int d = depth[count];
    // The distance between the two lips: 2 at count 7, 3 at 8 and 4 at 9.
    const int open = count >= 7 ? count - 5 : 0;
    for (int x = 7; x <= 16; ++x) {
        const double t = (x - 11.5) / 5.0;
        // Rows grow downward, so a positive depth lowers the middle into a smile. At count 9 the
        // middle is at 15 + 3 = 18 and the ends at 16; at count 0 the middle is at 17 - 3 = 14 and
        // the ends at 16, a frown.
        const int y = (d > 0 ? 15 : 17) + static_cast<int>(std::lround(d * (1.0 - t * t)));
        put_pixel(p, x, y, 0);
        // Fills between the lips, from the lower one up. At count 9 the rows are 12, 4 and 15; at
        // count 7 there is a single row, and the test on open makes it 15 rather than 12.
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
        if (count <= 2) {
            // Mirrors the brow for the two eyes. Its end near the nose is on row 6 and the outer
            // end on row 7, so both brows slope down outward and look sad.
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

static void add_panel_pictures(PictureStore& store)
{
    store.add(panel("score panel", "SCORE"));
    store.add(panel("bank panel", "$BANK$"));
    store.add(picture_from_rows("deck label", deck_label_rows));
    for (int i = 0; i < CREDIT_PICTURES; ++i)
        store.add(credit_face(i));
}

// Filled on first use, in the order of Cards21Picture, which the last line checks.
static PictureStore make_store()
{
    PictureStore store;
    add_card_pictures(store);
    add_effect_pictures(store);
    add_panel_pictures(store);
    // The total is 127: 44 card pictures, 69 effects and 14 for the panels, label and credit
    // faces. A picture added or dropped without its place in the enum stops here, before any
    // number is used.
    if (store.size() != CARDS21_PICTURES)
        throw std::logic_error("the 21 game's pictures are not in the order of Cards21Picture");
    return store;
}

static PictureStore& store()
{
    // Built on the first call and then kept until the program ends. If make_store throws, the
    // static stays unset and the next call tries again.
    static PictureStore kept = make_store();
    return kept;
}

static const Picture& kept(int number) { return store().picture(number); }

// Suits count from 1 here and from 0 in the store. The mask wraps other values into the four
// suits, so BALLOON_SUIT (5) would give a spade; callers must sort out balloons and grenades
// first.
const Picture& card_face_picture(int suit, CardFace face) { return kept(CARD_FACES + 5 * ((suit - 1) & 3) + face); }
const Picture& card_back_picture(int which) { return kept(CARD_BACKS + (which & 1)); }
const Picture& glyph_picture(int n, bool light)
{
    // A number outside 0 to 10 gets glyph 0 of the chosen shade instead of a neighbouring picture.
    return kept(GLYPHS + (light ? 11 : 0) + (n >= 0 && n <= 10 ? n : 0));
}
// The remainder wraps frames past the end but stays negative for a negative frame, so here and in
// the other getters that use % the argument must be 0 or more. Those that mask with & wrap
// negative values as well.
const Picture& balloon_cell_picture(int frame) { return kept(BALLOON_CELLS + frame % 12); }
const Picture& ace_sparkle_picture(int frame) { return kept(ACE_SPARKLES + frame % 14); }
const Picture& grenade_picture() { return kept(GRENADE); }
const Picture& explosion_picture(int frame) { return kept(EXPLOSIONS + (frame & 1)); }
const Picture& debris_picture(int index) { return kept(DEBRIS + index % 6); }
const Picture& life_picture() { return kept(LIFE); }
const Picture& life_sparkle_picture(int frame) { return kept(LIFE_SPARKLES + (frame & 3)); }
const Picture& life_vanish_picture(int frame) { return kept(LIFE_VANISHING + frame % 10); }
const Picture& tank_picture(int frame) { return kept(TANKS + (frame & 3)); }
const Picture& shot_picture(int frame) { return kept(SHOTS + frame % 15); }
const Picture& score_panel_picture() { return kept(SCORE_PANEL); }
const Picture& bank_panel_picture() { return kept(BANK_PANEL); }
const Picture& deck_label_picture() { return kept(DECK_LABEL); }

// Every count of 21s has its own face, all ten lines included.
const Picture& credit_picture(int count)
{
    // Clamps rather than wraps: -1 gives face 0 and 12 gives the crowned face 10.
    return kept(CREDITS + (count < 0 ? 0 : count >= CREDIT_PICTURES ? CREDIT_PICTURES - 1 : count));
}

void put_picture(const Picture& picture, int x, int y, int operation, std::uint8_t transparent_as)
{
    // Looks the number up again from the reference, so the argument has to be a picture that came
    // from this store; a foreign one throws.
    const int number = store().number_of(picture);
    if (number < 0)
        throw std::logic_error("put_picture: " + picture.label + " is not one of the game's pictures");
    // The image depends on what transparent pixels turn into. The default 0 leaves the screen
    // under them unchanged in an XOR or OR put, but paints them black in a plain copy.
    const Image& image = store().image(number, transparent_as);
    if (!image.empty())
        putimage(x, y, image.data(), operation);
}

void put_masked(const Picture& picture, int x, int y)
{
    std::vector<std::uint8_t> ground(picture.pixels.size());
    // The screen under the picture must be read before the put, since put_over needs it for the
    // transparent pixels. The store is not consulted, so this also takes pictures that are not in
    // it.
    read_ground(x, y, picture.width, picture.height, ground.data());
    put_over(picture, x, y, ground.data());
}

void cards21_pictures(PictureList& out) { store().list(out); }

}  // namespace cards21
