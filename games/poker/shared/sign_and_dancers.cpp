// The DEAL and DONE sign with its saved background, the dancers and their box.
#include "sign_and_dancers.h"

#include <stdexcept>
#include <string>

#include "bet_window.h"
#include "graphics.h"
#include "mouse.h"
#include "pc.h"
#include "picture_rows.h"

namespace poker_shared {

using namespace kit;

// Kept in the order of SharedPicture, which the last line checks. The dancers stand on the box's
// black, as every transparent pixel here is put.
static PictureStore make_store()
{
    // A picture's number is its place in this sequence, so a new one must go in at the same
    // position here and in SharedPicture.
    PictureStore store;
    store.add(picture_from_rows("DEAL sign", deal_sign_rows));
    store.add(picture_from_rows("DONE sign", done_sign_rows));
    for (int i = 0; i < DANCER_STEPS; ++i)
        store.add(picture_from_rows("dancer step " + std::to_string(i + 1), dancer_rows[i]));
    for (int i = 0; i < 6; ++i)
        store.add(picture_from_rows(bet_button_labels[i], bet_button_rows[i]));
    // 2 signs, 11 steps and 6 buttons make 19. A picture added to the enum but not here, or the
    // reverse, throws when the store is first used.
    if (store.size() != SHARED_PICTURES)
        throw std::logic_error("the shared pictures are not in the order of SharedPicture");
    return store;
}

// Built on the first call, so callers do not depend on the order in which static objects start up.
static const PictureStore& store()
{
    static const PictureStore kept = make_store();
    return kept;
}

const Image& shared_image(int number) { return store().image(number); }

// step runs from 0 to 10, giving pictures 2 to 12; 11 would already be the first bet button.
const Picture& dancer_picture(int step) { return store().picture(DANCER_STEP_PICTURES + step); }

const Picture& sign_picture(SignWord word) { return store().picture(word == SignWord::deal ? DEAL_SIGN : DONE_SIGN); }

void poker_shared_pictures(PictureList& out) { store().list(out); }

void show_sign(SignSlot& sign, SignWord word, int region)
{
    // An older background is released without being put back. If the sign is still up, the new
    // save therefore holds the sign itself; call remove_sign first to get the ground back.
    if (sign.saved) {
        pc::farfree(sign.saved);
        sign.saved = nullptr;
    }
    // SIGN_SAVE_BYTES must cover what getimage writes for the whole sign, so a larger sign needs a
    // larger value.
    sign.saved = pc::farmalloc(SIGN_SAVE_BYTES);
    if (!sign.saved)
        return;
    // getimage and the hit region both include their far corner, hence the - 1: a sign at x 300
    // ends at 369.
    const int x2 = sign.x + SIGN_WIDTH - 1, y2 = sign.y + SIGN_HEIGHT - 1;
    getimage(sign.x, sign.y, x2, y2, sign.saved);
    putimage(sign.x, sign.y, shared_image(word == SignWord::deal ? DEAL_SIGN : DONE_SIGN).data(), COPY_PUT);
    mouse.hit_regions[region] = HitRegion{sign.x, sign.y, static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

void remove_sign(SignSlot& sign)
{
    if (!sign.saved)
        return;
    putimage(sign.x, sign.y, sign.saved, COPY_PUT);
    pc::farfree(sign.saved);
    // Clearing the pointer makes a second call do nothing instead of freeing twice. The hit region
    // is left as it is.
    sign.saved = nullptr;
}

void start_dancers(DancerRow& row, int x1, int y1)
{
    // Five different numbers: each call of step_dancers adds 1 to all of them modulo 11, so they
    // stay different.
    static const std::int16_t first_steps[DANCERS] = {0, 9, 5, 7, 2};
    row.x1 = static_cast<std::int16_t>(x1);
    row.y1 = static_cast<std::int16_t>(y1);
    for (int i = 0; i < DANCERS; ++i)
        row.frame[i] = first_steps[i];
}

void step_dancers(DancerRow& row)
{
    for (int i = 0; i < DANCERS; ++i) {
        // Places are 33 apart, one pixel more than a dancer's width. COPY_PUT overwrites the whole
        // previous step, so nothing is erased first.
        putimage(row.x1 + 15 + 33 * i, row.y1 + 9, shared_image(DANCER_STEP_PICTURES + row.frame[i]).data(), COPY_PUT);
        row.frame[i] = static_cast<std::int16_t>((row.frame[i] + 1) % DANCER_STEPS);
    }
}

void draw_dancer_box(int x1, int y1, int x2, int y2)
{
    setfillstyle(SOLID_FILL, 7);
    bar(x1, y1, x2, y2);
    setfillstyle(SOLID_FILL, 0);
    bar(x1 + 8, y1 + 8, x2 - 8, y2 - 8);
    setcolor(15);
    line(x1, y1, x2, y1);
    line(x2, y1, x2, y2);
    line(x1 + 7, y1 + 7, x1 + 7, y2 - 7);
    line(x1 + 7, y2 - 7, x2 - 7, y2 - 7);
    // The black edges come last and so take the corners they share with the white ones.
    setcolor(0);
    line(x1, y1, x1, y2);
    line(x1, y2, x2, y2);
}

}  // namespace poker_shared
