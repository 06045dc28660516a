// The DEAL and DONE sign with its saved background, the dancers and their box.
#include "sign_and_dancers.h"

#include <vector>

#include "bet_window.h"
#include "graphics.h"
#include "mouse.h"
#include "pc.h"
#include "picture_rows.h"

namespace {

struct Images {
    std::vector<Picture> dancers;
    std::vector<std::vector<std::uint8_t>> dancer_images;
    Picture signs[2];
    std::vector<std::uint8_t> sign_images[2];
    bool ready = false;
};

}  // namespace

static Images images;

// The dancers stand on the box's black, so their transparent pixels are black too.
static void load_images()
{
    if (images.ready)
        return;
    for (int i = 0; i < DANCER_STEPS; ++i) {
        images.dancers.push_back(picture_from_rows("dancer step " + std::to_string(i + 1), dancer_rows[i]));
        images.dancer_images.push_back(image_of(images.dancers.back(), 0));
    }
    images.signs[0] = picture_from_rows("DEAL sign", deal_sign_rows);
    images.signs[1] = picture_from_rows("DONE sign", done_sign_rows);
    for (int i = 0; i < 2; ++i)
        images.sign_images[i] = image_of(images.signs[i]);
    images.ready = true;
}

const Picture& dancer_picture(int step)
{
    load_images();
    return images.dancers.at(static_cast<std::size_t>(step));
}

const Picture& sign_picture(SignWord word)
{
    load_images();
    return images.signs[word == SignWord::deal ? 0 : 1];
}

void poker_shared_pictures(PictureList& out)
{
    load_images();
    out.push_back(images.signs[0]);
    out.push_back(images.signs[1]);
    for (const Picture& p : images.dancers)
        out.push_back(p);
    bet_window_pictures(out);
}

void show_sign(SignSlot& sign, SignWord word, int region)
{
    load_images();
    if (sign.saved) {
        pc::farfree(sign.saved);
        sign.saved = nullptr;
    }
    sign.saved = pc::farmalloc(SIGN_SAVE_BYTES);
    if (!sign.saved)
        return;
    const int x2 = sign.x + SIGN_WIDTH - 1, y2 = sign.y + SIGN_HEIGHT - 1;
    getimage(sign.x, sign.y, x2, y2, sign.saved);
    putimage(sign.x, sign.y, images.sign_images[word == SignWord::deal ? 0 : 1].data(), COPY_PUT);
    hit_regions[region] = HitRegion{sign.x, sign.y, static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

void remove_sign(SignSlot& sign)
{
    if (!sign.saved)
        return;
    putimage(sign.x, sign.y, sign.saved, COPY_PUT);
    pc::farfree(sign.saved);
    sign.saved = nullptr;
}

void start_dancers(DancerRow& row, int x1, int y1)
{
    static const std::int16_t first_steps[DANCERS] = {0, 9, 5, 7, 2};
    row.x1 = static_cast<std::int16_t>(x1);
    row.y1 = static_cast<std::int16_t>(y1);
    for (int i = 0; i < DANCERS; ++i)
        row.frame[i] = first_steps[i];
}

void step_dancers(DancerRow& row)
{
    load_images();
    for (int i = 0; i < DANCERS; ++i) {
        putimage(row.x1 + 15 + 33 * i, row.y1 + 9, images.dancer_images[static_cast<std::size_t>(row.frame[i])].data(),
                 COPY_PUT);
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
    setcolor(0);
    line(x1, y1, x1, y2);
    line(x1, y2, x2, y2);
}
