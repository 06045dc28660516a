// The mouse driver's arrow as the desktop's cursor, drawn at the picture's scale.
#include <algorithm>

#include "graphics.h"
#include "pointer.h"
#include "sdl_state.h"

namespace pc {
namespace sdl {

namespace {

constexpr int page_w = 640;
constexpr int page_h = 350;

SDL_Cursor* arrow_cursor(int picture_w, int picture_h)
{
    const Picture& arrow = pointer_picture();
    int w = std::max(1, (arrow.width * picture_w + page_w / 2) / page_w);
    int h = std::max(1, (arrow.height * picture_h + page_h / 2) / page_h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    int words = surface->pitch / 4;
    for (int r = 0; r < arrow.height; ++r) {
        int y0 = 0, rows = 0;
        pixel_span(r, h, arrow.height, y0, rows);
        for (int c = 0; c < arrow.width; ++c) {
            std::uint8_t ink = arrow.pixels[r * arrow.width + c];
            if (ink == TRANSPARENT_PIXEL)
                continue;
            int x0 = 0, cols = 0;
            pixel_span(c, w, arrow.width, x0, cols);
            for (int y = y0; y < y0 + rows; ++y)
                for (int x = x0; x < x0 + cols; ++x)
                    pixels[y * words + x] = 0xFF000000u | gfx::ega_palette[ink & 15];
        }
    }
    // The hot spot is the arrow's tip, its top-left pixel.
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, 0, 0);
    SDL_FreeSurface(surface);
    return cursor;
}

}  // namespace

bool hardware_pointer(const State& s)
{
    // A script moves the driver's pointer, not the player's: its arrow is drawn.
    return s.cursor && !s.scripted;
}

void fit_cursor(State& s, int picture_w, int picture_h)
{
    if (s.cursor_unavailable || (s.cursor && s.cursor_for_w == picture_w && s.cursor_for_h == picture_h))
        return;
    SDL_Cursor* made = arrow_cursor(picture_w, picture_h);
    if (!made) {
        // No cursor on this platform: the arrow is drawn into the picture instead.
        s.cursor_unavailable = !s.cursor;
        return;
    }
    SDL_SetCursor(made);
    if (s.cursor)
        SDL_FreeCursor(s.cursor);
    s.cursor = made;
    s.cursor_for_w = picture_w;
    s.cursor_for_h = picture_h;
}

void show_cursor(State& s, bool shown)
{
    shown = shown && hardware_pointer(s);
    if (shown == s.cursor_visible)
        return;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    s.cursor_visible = shown;
}

void free_cursor(State& s)
{
    if (s.cursor)
        SDL_FreeCursor(s.cursor);
    s.cursor = nullptr;
    s.cursor_visible = false;
}

}  // namespace sdl
}  // namespace pc
