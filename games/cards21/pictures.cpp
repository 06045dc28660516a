// The 21 game's pictures in their store, put on the screen, and listed for the contact sheet.
#include <stdexcept>
#include <string>
#include <vector>

#include "cards21.h"
#include "cards21_game.h"
#include "graphics.h"

// Filled on first use, in the order of Cards21Picture, which the last line checks.
static PictureStore make_store()
{
    PictureStore store;
    add_card_pictures(store);
    add_effect_pictures(store);
    add_panel_pictures(store);
    if (store.size() != CARDS21_PICTURES)
        throw std::logic_error("the 21 game's pictures are not in the order of Cards21Picture");
    return store;
}

static PictureStore& store()
{
    static PictureStore kept = make_store();
    return kept;
}

static const Picture& kept(int number) { return store().picture(number); }

const Picture& card_face_picture(int suit, CardFace face) { return kept(CARD_FACES + 5 * ((suit - 1) & 3) + face); }
const Picture& card_back_picture(int which) { return kept(CARD_BACKS + (which & 1)); }
const Picture& glyph_picture(int n, bool light)
{
    return kept(GLYPHS + (light ? 11 : 0) + (n >= 0 && n <= 10 ? n : 0));
}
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
    return kept(CREDITS + (count < 0 ? 0 : count >= CREDIT_PICTURES ? CREDIT_PICTURES - 1 : count));
}

void put_picture(const Picture& picture, int x, int y, int operation, std::uint8_t transparent_as)
{
    const int number = store().number_of(picture);
    if (number < 0)
        throw std::logic_error("put_picture: " + picture.label + " is not one of the game's pictures");
    const Image& image = store().image(number, transparent_as);
    if (!image.empty())
        putimage(x, y, image.data(), operation);
}

void put_masked(const Picture& picture, int x, int y)
{
    std::vector<std::uint8_t> ground(picture.pixels.size());
    read_ground(x, y, picture.width, picture.height, ground.data());
    put_over(picture, x, y, ground.data());
}

void cards21_pictures(PictureList& out) { store().list(out); }
