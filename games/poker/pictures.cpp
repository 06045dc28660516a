// ZANTOR II's pictures made ready for putimage, the ace sparkle derived from the ace of spades,
// and the game's page of the picture sheet.
#include "pictures.h"

#include <cmath>
#include <string>

#include "poker.h"
#include "sign_and_dancers.h"

namespace {

const char* const suit_names[4] = {"spades", "diamonds", "hearts", "clubs"};

struct Gallery {
    PictureList pictures;  // in the order of the picture sheet
    std::vector<Image> images;
    int back = 0, faces = 0, aces = 0, courts = 0, numerals = 0, digits = 0, bet_panel = 0, money_panel = 0,
        sparkles = 0;
    bool ready = false;
};

}  // namespace

static Gallery gallery;

static int add(const Picture& p, std::uint8_t transparent_as = 0)
{
    gallery.pictures.push_back(p);
    gallery.images.push_back(image_of(p, transparent_as));
    return static_cast<int>(gallery.pictures.size()) - 1;
}

static int add_rows(const std::string& label, const char* rows) { return add(picture_from_rows(label, rows)); }

// A four-pointed star of white and light cyan, larger on every other step.
static void put_star(Picture& band, int cx, int cy, bool large)
{
    auto set = [&](int x, int y, std::uint8_t c) {
        if (x >= 0 && x < band.width && y >= 0 && y < band.height)
            band.pixels[static_cast<std::size_t>(y * band.width + x)] = c;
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
    gallery.sparkles = static_cast<int>(gallery.pictures.size());
    for (int k = 0; k < SPARKLE_FRAMES; ++k) {
        Picture band{"ace sparkle " + std::to_string(k + 1), 32, 9, {}};
        band.pixels.assign(ace_of_spades.pixels.begin() + 10 * 32, ace_of_spades.pixels.begin() + 19 * 32);
        const double a = 2 * M_PI * k / SPARKLE_FRAMES;
        put_star(band, 16 + static_cast<int>(std::lround(11 * std::cos(a))),
                 4 + static_cast<int>(std::lround(2 * std::sin(a))), k % 2 == 0);
        add(band);
    }
}

static void load()
{
    if (gallery.ready)
        return;
    gallery.ready = true;
    gallery.back = add_rows("card back", card_back_rows);
    gallery.faces = static_cast<int>(gallery.pictures.size());
    for (int s = 0; s < 4; ++s)
        add_rows(std::string("face of ") + suit_names[s], number_face_rows[s]);
    gallery.aces = static_cast<int>(gallery.pictures.size());
    for (int s = 0; s < 4; ++s)
        add_rows(std::string("ace of ") + suit_names[s], ace_rows[s]);
    gallery.courts = static_cast<int>(gallery.pictures.size());
    const char* const* courts[3] = {jack_rows, queen_rows, king_rows};
    const char* const court_names[3] = {"jack", "queen", "king"};
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 4; ++s)
            add_rows(std::string(court_names[r]) + " of " + suit_names[s], courts[r][s]);
    gallery.numerals = static_cast<int>(gallery.pictures.size());
    for (int n = 0; n <= 10; ++n)
        add_rows("numeral " + std::to_string(n), numeral_rows[n]);
    gallery.digits = static_cast<int>(gallery.pictures.size());
    for (int d = 0; d <= 9; ++d)
        add_rows("digit " + std::to_string(d), digit_rows[d]);
    gallery.bet_panel = add_rows("BET panel", bet_panel_rows);
    gallery.money_panel = add_rows("CASH panel left", money_panel_rows[0]);
    add_rows("CASH panel right", money_panel_rows[1]);
    add_sparkles(gallery.pictures[static_cast<std::size_t>(gallery.aces)]);
}

static const Image& image_at(int index)
{
    load();
    return gallery.images.at(static_cast<std::size_t>(index));
}

const Image& card_back_image() { return image_at(gallery.back); }

const Image& card_face_image(int suit, int rank)
{
    load();
    if (rank == 1)
        return image_at(gallery.aces + suit - 1);
    if (rank >= 11)
        return image_at(gallery.courts + 4 * (rank - 11) + suit - 1);
    return image_at(gallery.faces + suit - 1);
}

const Image& numeral_image(int rank)
{
    load();
    return image_at(gallery.numerals + rank);
}
const Image& digit_image(int digit)
{
    load();
    return image_at(gallery.digits + digit);
}
const Image& bet_panel_image()
{
    load();
    return image_at(gallery.bet_panel);
}
const Image& money_panel_image(int half)
{
    load();
    return image_at(gallery.money_panel + half);
}
const Image& sparkle_image(int frame)
{
    load();
    return image_at(gallery.sparkles + frame);
}

void poker_pictures(PictureList& out)
{
    load();
    out.insert(out.end(), gallery.pictures.begin(), gallery.pictures.end());
    poker_shared_pictures(out);
}
