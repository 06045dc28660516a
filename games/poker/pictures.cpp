// ZANTOR II's pictures made ready for putimage, the ace sparkle derived from the ace of spades,
// and the game's page of the picture sheet.
#include "pictures.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "poker.h"
#include "sign_and_dancers.h"

namespace poker {

using namespace poker_shared;

namespace {

const char* const suit_names[4] = {"spades", "diamonds", "hearts", "clubs"};

}  // namespace

static PictureStore store;

static int add(const Picture& p) { return store.add(p); }

static int add_rows(const std::string& label, const char* rows) { return add(picture_from_rows(label, rows)); }

// A four-pointed star of white and light cyan, larger on every other step.
static void put_star(Picture& band, int cx, int cy, bool large)
{
    auto set = [&](int x, int y, std::uint8_t c) {
        if (x >= 0 && x < band.width && y >= 0 && y < band.height)
            band.at(x, y) = c;
    };
    const int arm = large ? 3 : 2;
    for (int d = 1; d <= arm; ++d) {
        const std::uint8_t c = d == arm ? 11 : 15;
        set(cx + d, cy, c), set(cx - d, cy, c), set(cx, cy + d, c), set(cx, cy - d, c);
    }
    set(cx, cy, 15);
    if (large)
        set(cx + 1, cy + 1, 11), set(cx - 1, cy - 1, 11), set(cx + 1, cy - 1, 11), set(cx - 1, cy + 1, 11);
}

// The band of rows 10..18 of the ace of spades with a star circling over it: the sparkle is
// put over the card, so it carries the card's own pixels around the star.
static void add_sparkles(const Picture& ace_of_spades)
{
    for (int k = 0; k < SPARKLE_FRAMES; ++k) {
        Picture band{"ace sparkle " + std::to_string(k + 1), 32, 9, {}};
        band.pixels.assign(ace_of_spades.pixels.begin() + 10 * 32, ace_of_spades.pixels.begin() + 19 * 32);
        const double a = 2 * M_PI * k / SPARKLE_FRAMES;
        put_star(band, 16 + static_cast<int>(std::lround(11 * std::cos(a))),
                 4 + static_cast<int>(std::lround(2 * std::sin(a))), k % 2 == 0);
        add(band);
    }
}

// Kept in the order of PokerPicture, which the last line checks.
static void load()
{
    if (store.size() != 0)
        return;
    add_rows("card back", card_back_rows);
    for (int s = 0; s < 4; ++s)
        add_rows(std::string("face of ") + suit_names[s], number_face_rows[s]);
    for (int s = 0; s < 4; ++s)
        add_rows(std::string("ace of ") + suit_names[s], ace_rows[s]);
    const char* const* courts[3] = {jack_rows, queen_rows, king_rows};
    const char* const court_names[3] = {"jack", "queen", "king"};
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 4; ++s)
            add_rows(std::string(court_names[r]) + " of " + suit_names[s], courts[r][s]);
    for (int n = 0; n <= 10; ++n)
        add_rows("numeral " + std::to_string(n), numeral_rows[n]);
    for (int d = 0; d <= 9; ++d)
        add_rows("digit " + std::to_string(d), digit_rows[d]);
    add_rows("BET panel", bet_panel_rows);
    add_rows("CASH panel left", money_panel_rows[0]);
    add_rows("CASH panel right", money_panel_rows[1]);
    add_sparkles(store.picture(ACES));
    if (store.size() != POKER_PICTURES)
        throw std::logic_error("ZANTOR II's pictures are not in the order of PokerPicture");
}

static const Image& image_at(int number)
{
    load();
    return store.image(number);
}

const Image& card_back_image() { return image_at(CARD_BACK); }

const Image& card_face_image(int suit, int rank)
{
    if (rank == 1)
        return image_at(ACES + suit - 1);
    if (rank >= 11)
        return image_at(COURTS + 4 * (rank - 11) + suit - 1);
    return image_at(NUMBER_FACES + suit - 1);
}

const Image& numeral_image(int rank) { return image_at(NUMERALS + rank); }
const Image& digit_image(int digit) { return image_at(DIGITS + digit); }
const Image& bet_panel_image() { return image_at(BET_PANEL); }
const Image& money_panel_image(int half) { return image_at(MONEY_PANEL + half); }
const Image& sparkle_image(int frame) { return image_at(SPARKLES + frame); }

void poker_pictures(PictureList& out)
{
    load();
    store.list(out);
    poker_shared_pictures(out);
}

}  // namespace poker
