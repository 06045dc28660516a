// Putting the 21 game's pictures on the screen, and the labelled list of them all for the contact sheet.
#include <map>
#include <utility>
#include <vector>

#include "cards21.h"
#include "cards21_game.h"
#include "graphics.h"

// Image buffers are made once per picture and ground colour, the first time they are put.
struct ImageCache {
    std::map<std::pair<const Picture*, int>, std::vector<std::uint8_t>> images;
};
static ImageCache cache;

void put_picture(const Picture& picture, int x, int y, int operation, std::uint8_t transparent_as)
{
    auto& image = cache.images[{&picture, transparent_as}];
    if (image.empty())
        image = image_of(picture, transparent_as);
    if (!image.empty())
        putimage(x, y, image.data(), operation);
}

void put_masked(const Picture& picture, int x, int y)
{
    std::vector<std::uint8_t> ground(picture.pixels.size());
    read_ground(x, y, picture.width, picture.height, ground.data());
    put_over(picture, x, y, ground.data());
}

static void add_cards(PictureList& out)
{
    out.push_back(card_back_picture(0));
    out.push_back(card_back_picture(1));
    for (int suit = 1; suit <= 4; ++suit)
        for (CardFace face : {NUMBER_FACE, ACE_FACE, JACK_FACE, QUEEN_FACE, KING_FACE})
            out.push_back(card_face_picture(suit, face));
    for (bool light : {false, true})
        for (int n = 0; n <= 10; ++n)
            out.push_back(glyph_picture(n, light));
}

static void add_effects(PictureList& out)
{
    for (int i = 0; i < BALLOON_FRAMES; ++i)
        out.push_back(balloon_cell_picture(i));
    for (int i = 0; i < SPARKLE_FRAMES; ++i)
        out.push_back(ace_sparkle_picture(i));
    out.push_back(grenade_picture());
    for (int i = 0; i < 2; ++i)
        out.push_back(explosion_picture(i));
    for (int i = 0; i < 6; ++i)
        out.push_back(debris_picture(i));
    out.push_back(life_picture());
    for (int i = 0; i < LIFE_SPARKLE_FRAMES; ++i)
        out.push_back(life_sparkle_picture(i));
    for (int i = 0; i < 10; ++i)
        out.push_back(life_vanish_picture(i));
    for (int i = 0; i < 4; ++i)
        out.push_back(tank_picture(i));
    for (int i = 0; i < 15; ++i)
        out.push_back(shot_picture(i));
}

static void add_panels(PictureList& out)
{
    out.push_back(score_panel_picture());
    out.push_back(bank_panel_picture());
    out.push_back(deck_label_picture());
    for (int i = 0; i < CREDIT_PICTURES; ++i)
        out.push_back(credit_picture(i));
}

void cards21_pictures(PictureList& out)
{
    add_cards(out);
    add_effects(out);
    add_panels(out);
}
