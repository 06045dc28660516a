// The number hunt's pictures composed from their rows into the store, and the sheet's list.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "bet_window.h"
#include "keno.h"
#include "pictures.h"
#include "pointer.h"
#include "sign_and_dancers.h"

namespace keno {

using namespace poker_shared;

int background_dot(int x, int y)
{
    static const Picture dots = picture_from_rows("close dots", close_dot_rows);
    return dots.at(x & 7, y & 7);
}

// Pupils: two columns at the side the pointer is on, three in the middle; the same for the rows.
static Picture eyes_looking(int gaze)
{
    Picture eyes = picture_from_rows(gaze_labels[gaze], eye_band_rows);
    static const int first[3] = {0, 2, 5}, last[3] = {1, 4, 6};
    static const int top[3] = {0, 1, 3}, bottom[3] = {1, 3, 4};
    const int h = gaze / 3, v = gaze % 3;
    for (int eye_x : {0, 9})
        for (int y = top[v]; y <= bottom[v]; ++y)
            for (int x = first[h]; x <= last[h]; ++x) {
                std::uint8_t& p = eyes.at(eye_x + x, y);
                if (p == 15)
                    p = 0;
            }
    return eyes;
}

// The screen's own ground where the burst stands, so that the last frame leaves nothing behind.
static Picture burst_ground(int frame)
{
    Picture p;
    p.label = "burst " + std::to_string(frame + 1);
    p.width = p.height = BURST_SIZE;
    p.pixels.resize(BURST_SIZE * BURST_SIZE);
    for (int y = 0; y < BURST_SIZE; ++y)
        for (int x = 0; x < BURST_SIZE; ++x)
            p.at(x, y) = static_cast<std::uint8_t>(background_dot(BURST_X + x, BURST_Y + y));
    return p;
}

// Where pointer pixel (x, y) lands in a frame: pieces of 3 x 3 pixels fly straight away from
// the pointer's middle, the outer ones fastest; the hot spot starts at (8, 8).
static void piece_place(int x, int y, int flight, int& tx, int& ty)
{
    static const int tip = 8, centre_x = 4, centre_y = 8;
    const int dx = x / 3 * 3 + 1 - centre_x, dy = y / 3 * 3 + 1 - centre_y;
    tx = tip + x + dx * flight / 3;
    ty = tip + y + dy * flight / 3;
}

// The pointer cracks, its pieces fly apart and fade through fire colours, and the ground is left.
static Picture burst_frame(int frame)
{
    const Picture& pointer = pointer_picture();  // the mouse driver's own arrow, as it stands on the dot
    static const std::uint8_t fade_white[] = {15, 15, 14, 14, 12, 12, 4, 4, 4};
    static const std::uint8_t fade_edge[] = {0, 0, 8, 8, 8, 8, 0, 0, 0};
    Picture p = burst_ground(frame);
    if (frame == BURST_FRAMES - 1)
        return p;
    const int flight = frame < 2 ? 0 : frame - 1;  // frames 0 and 1: whole, then cracked
    const int fade = frame < 6 ? 0 : std::min(frame - 6, 8);
    for (int y = 0; y < pointer.height; ++y)
        for (int x = 0; x < pointer.width; ++x) {
            const std::uint8_t c = pointer.at(x, y);
            if (c == TRANSPARENT_PIXEL || (flight > 0 && (x * 5 + y * 3) % 8 < fade))
                continue;  // outside the pointer, or crumbled away as its piece fades
            int tx = 0, ty = 0;
            piece_place(x, y, flight, tx, ty);
            if (tx < 0 || ty < 0 || tx >= BURST_SIZE || ty >= BURST_SIZE)
                continue;
            const bool seam = (x % 3 == 0 || y % 3 == 0) && c == 15;
            const std::uint8_t colour = frame == 1 && seam ? 7 : c == 15 ? fade_white[fade] : fade_edge[fade];
            p.at(tx, ty) = colour;  // grey seams: the cracks show before the pieces part
        }
    return p;
}

// Kept in the order of KenoPicture, which the last line checks.
static PictureStore make_store()
{
    PictureStore store;
    store.add(picture_from_rows("blank tile", blank_tile_rows));
    store.add(picture_from_rows("ticked tile", ticked_tile_rows));
    for (int i = 0; i < PANEL_PICTURES; ++i)
        store.add(picture_from_rows(panel_labels[i], *panel_sources[i]));
    for (int d = 0; d < 10; ++d)
        store.add(picture_from_rows("digit " + std::to_string(d), digit_rows[d]));
    for (int g = 0; g < EYE_PICTURES; ++g)
        store.add(eyes_looking(g));
    for (int f = 0; f < BURST_FRAMES; ++f)
        store.add(burst_frame(f));
    if (store.size() != KENO_PICTURES)
        throw std::logic_error("the number hunt's pictures are not in the order of KenoPicture");
    return store;
}

static const PictureStore& store()
{
    static const PictureStore kept = make_store();
    return kept;
}

const Image& keno_image(int number) { return store().image(number); }

const Picture& blank_tile_picture() { return store().picture(BLANK_TILE); }
const Picture& ticked_tile_picture() { return store().picture(TICKED_TILE); }
const Picture& panel_picture(int index) { return store().picture(PANELS + index); }
const Picture& digit_picture(int digit) { return store().picture(DIGITS + digit); }
const Picture& eyes_picture(int gaze) { return store().picture(EYES + gaze); }
const Picture& burst_picture(int frame) { return store().picture(BURSTS + frame); }

void keno_pictures(PictureList& out)
{
    PictureList own;
    store().list(own);
    out.insert(out.end(), own.begin(), own.begin() + PANELS);  // the tiles, then the DONE sign
    out.push_back(sign_picture(SignWord::done));
    out.insert(out.end(), own.begin() + PANELS, own.end());
    for (int step = 0; step < DANCER_STEPS; ++step)
        out.push_back(dancer_picture(step));
    bet_window_pictures(out);
}

}  // namespace keno
