// The SDL host's window: the picture sharp in its place, the arrow where no cursor can be set, presenting.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "graphics.h"
#include "pc.h"
#include "pointer.h"
#include "sdl_state.h"

namespace pc {
namespace sdl {

// The picture's place in the window: measured on every present and every change of size.
void measure_view(State& s)
{
    View& v = s.view;
    SDL_GetWindowSize(s.window, &v.win_w, &v.win_h);
    SDL_Surface* surface = s.surface_drawn ? SDL_GetWindowSurface(s.window) : nullptr;
    if (s.shm) {
        shm_pixel_size(s, v.out_w, v.out_h);
    } else if (surface) {
        v.out_w = surface->w;  // the display's pixels, which the surface holds
        v.out_h = surface->h;
    } else if (!s.renderer || SDL_GetRendererOutputSize(s.renderer, &v.out_w, &v.out_h) != 0) {
        v.out_w = v.win_w;
        v.out_h = v.win_h;
    }
    v.win_w = std::max(v.win_w, 1);
    v.win_h = std::max(v.win_h, 1);
    v.out_w = std::max(v.out_w, 1);
    v.out_h = std::max(v.out_h, 1);
    v.picture = picture_box(v.out_w, v.out_h, PictureShape{s.options.square_pixels, s.options.integer_scale});
}

static void initial_window_size(const State& s, int& w, int& h)
{
    PictureShape shape{s.options.square_pixels, s.options.integer_scale};
    default_window_size(1280, 1050, shape, w, h);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        default_window_size(usable.w, usable.h - fitted_decorations, shape, w, h);
    if (s.options.window_w > 0 && s.options.window_h > 0) {
        w = s.options.window_w;
        h = s.options.window_h;
    }
}

// The pointer: the mouse driver's arrow, drawn at PC pixel scale over the copy of the page.
static void draw_arrow(State& s, int px, int py)
{
    const Picture& arrow = pointer_picture();
    std::uint32_t* pixels = s.composed.data();
    for (int r = 0; r < arrow.height; ++r) {
        int y = py + r;
        if (y < 0 || y >= SCREEN_HEIGHT)
            continue;
        for (int c = 0; c < arrow.width; ++c) {
            int x = px + c;
            std::uint8_t ink = arrow.pixels[r * arrow.width + c];
            if (ink == TRANSPARENT_PIXEL || x < 0 || x >= SCREEN_WIDTH)
                continue;
            pixels[y * SCREEN_WIDTH + x] = s.colours[ink & 15];
        }
    }
}

static gfx::Rect arrow_area(int px, int py)
{
    const Picture& arrow = pointer_picture();
    int x1 = std::max(px, 0);
    int y1 = std::max(py, 0);
    int x2 = std::min(px + arrow.width, SCREEN_WIDTH);
    int y2 = std::min(py + arrow.height, SCREEN_HEIGHT);
    return gfx::Rect{x1, y1, std::max(x2 - x1, 0), std::max(y2 - y1, 0)};
}

// The changed parts of the visual page in colours, and the arrow over them.
static void compose_changes(State& s, bool arrow)
{
    s.composed.resize(static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT, s.colours[0]);
    const std::uint8_t* page = gfx::is_open() ? gfx::page_pixels(getvisualpage()) : nullptr;
    for (const gfx::Rect& r : s.changes) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            std::uint32_t* out = s.composed.data() + y * SCREEN_WIDTH;
            const std::uint8_t* in = page ? page + y * SCREEN_WIDTH : nullptr;
            for (int x = r.x; x < r.x + r.w; ++x)
                out[x] = s.colours[in ? in[x] & 15 : 0];
        }
    }
    if (arrow)
        draw_arrow(s, s.pointer_x, s.pointer_y);
}

static SDL_Texture* page_at_1x(State& s, SDL_ScaleMode mode)
{
    SDL_SetTextureScaleMode(s.page_texture, mode);
    return s.page_texture;
}

// The intermediate picture at whole multiples of the page, made anew when the factors change.
static bool sharp_texture_for(State& s, int w, int h, int access)
{
    if (s.sharp_texture && s.sharp_w == w && s.sharp_h == h)
        return true;
    if (s.sharp_texture)
        SDL_DestroyTexture(s.sharp_texture);
    s.sharp_texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (!s.sharp_texture)
        return false;
    SDL_SetTextureScaleMode(s.sharp_texture, SDL_ScaleModeLinear);
    s.sharp_w = w;
    s.sharp_h = h;
    return true;
}

static SDL_Texture* enlarged_by_renderer(State& s, int kx, int ky)
{
    SDL_Texture* page = page_at_1x(s, SDL_ScaleModeNearest);
    if (!sharp_texture_for(s, kx * SCREEN_WIDTH, ky * SCREEN_HEIGHT, SDL_TEXTUREACCESS_TARGET))
        return page;
    if (SDL_SetRenderTarget(s.renderer, s.sharp_texture) != 0)
        return page;
    SDL_RenderCopy(s.renderer, page, nullptr, nullptr);
    SDL_SetRenderTarget(s.renderer, nullptr);
    return s.sharp_texture;
}

// Nearest scaling to whole multiples and smooth scaling from there keeps the pixels sharp
// without the uneven line heights that 350 lines stretched to any height would get; below 1x
// the page is only filtered, so that text stays readable.
static SDL_Texture* sharp_copy(State& s, const Box& dst)
{
    ScalePlan plan = scale_plan(dst);
    if (!plan.smooth_last_step)
        return page_at_1x(s, SDL_ScaleModeNearest);
    if (plan.kx == 1 && plan.ky == 1)
        return page_at_1x(s, SDL_ScaleModeLinear);
    return enlarged_by_renderer(s, plan.kx, plan.ky);
}

static bool same_box(const Box& a, const Box& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The picture's output pixels [x, x + w) x [y, y + h) scaled by the CPU into the texture.
static bool scale_into_texture(State& s, int x, int y, int w, int h)
{
    SDL_Rect r{x, y, w, h};
    void* raw = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(s.sharp_texture, &r, &raw, &pitch) != 0)
        return false;
    // The lock hands the rectangle's corner of the texture's own copy, which holds the whole picture.
    int words = pitch / 4;
    std::uint32_t* origin = static_cast<std::uint32_t*>(raw) - (static_cast<std::ptrdiff_t>(y) * words + x);
    scale_area(s.scaler, s.composed.data(), x, y, w, h, origin, words);
    SDL_UnlockTexture(s.sharp_texture);
    return true;
}

// Where the renderer draws on the CPU too (no window surface to draw into, as under Wayland) or
// has no pass to enlarge with, the CPU scales only the page's changes, as for a surface, into a
// texture of the picture's size; the renderer copies that as it is, pixel for pixel.
static void present_scaled_texture(State& s, const Box& box, bool whole)
{
    bool fresh = !s.sharp_texture || s.sharp_w != box.w || s.sharp_h != box.h;
    if (!sharp_texture_for(s, box.w, box.h, SDL_TEXTUREACCESS_STREAMING))
        return;
    SDL_SetTextureScaleMode(s.sharp_texture, SDL_ScaleModeNearest);
    if (fresh || !same_box(s.scaler.picture, box)) {
        s.scaler = make_scaler(box);
        whole = true;
    }
    if (whole) {
        scale_into_texture(s, 0, 0, box.w, box.h);
    } else {
        for (const gfx::Rect& c : s.changes) {
            int x = 0, w = 0, y = 0, h = 0;
            output_span(s.scaler.x, c.x, c.w, x, w);
            output_span(s.scaler.y, c.y, c.h, y, h);
            if (w > 0 && h > 0)
                scale_into_texture(s, x, y, w, h);
        }
    }
    SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.sharp_texture, nullptr, &dst);
    SDL_RenderPresent(s.renderer);
}

// A GPU redraws the whole window for next to nothing; only the page's changes are uploaded.
static void present_texture(State& s, const Box& box, bool whole)
{
    if (!s.smooth) {
        present_scaled_texture(s, box, whole);
        return;
    }
    if (whole) {
        SDL_UpdateTexture(s.page_texture, nullptr, s.composed.data(), SCREEN_WIDTH * 4);
    } else {
        for (const gfx::Rect& c : s.changes) {
            SDL_Rect r{c.x, c.y, c.w, c.h};
            SDL_UpdateTexture(s.page_texture, &r, s.composed.data() + c.y * SCREEN_WIDTH + c.x, SCREEN_WIDTH * 4);
        }
    }
    SDL_Texture* picture = sharp_copy(s, box);
    SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, picture, nullptr, &dst);
    SDL_RenderPresent(s.renderer);
}

// Where the CPU draws, each change is enlarged straight into the window's surface and only
// those rectangles are sent to the display.
static void present_surface(State& s, const Box& box, bool whole)
{
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface || surface->format->BytesPerPixel != 4 || box.x + box.w > surface->w || box.y + box.h > surface->h) {
        s.must_present = true;  // the window is between two sizes: the next present sends all
        return;
    }
    if (!same_box(s.scaler.picture, box))
        s.scaler = make_scaler(box);
    int pitch = surface->pitch / 4;
    std::uint32_t* origin = static_cast<std::uint32_t*>(surface->pixels) + box.y * pitch + box.x;
    if (whole) {
        SDL_FillRect(surface, nullptr, s.colours[0]);
        scale_area(s.scaler, s.composed.data(), 0, 0, box.w, box.h, origin, pitch);
        SDL_UpdateWindowSurface(s.window);
        return;
    }
    std::vector<SDL_Rect> sent;
    for (const gfx::Rect& c : s.changes) {
        int x = 0, w = 0, y = 0, h = 0;
        output_span(s.scaler.x, c.x, c.w, x, w);
        output_span(s.scaler.y, c.y, c.h, y, h);
        if (w <= 0 || h <= 0)
            continue;
        scale_area(s.scaler, s.composed.data(), x, y, w, h, origin, pitch);
        sent.push_back(SDL_Rect{box.x + x, box.y + y, w, h});
    }
    if (!sent.empty())
        SDL_UpdateWindowSurfaceRects(s.window, sent.data(), static_cast<int>(sent.size()));
}

static void note_presented(State& s, std::uint64_t now, bool arrow_drawn)
{
    s.presented.generation = gfx::visual_generation();
    s.presented.picture = s.view.picture;
    s.presented.arrow_drawn = arrow_drawn;
    s.presented.x = s.pointer_x;
    s.presented.y = s.pointer_y;
    s.presented.at_us = now;
    s.presented.ever = true;
    s.presented.behind = false;
    s.must_present = false;
}

// What the present must send: the page's changes and where the drawn arrow was and is now,
// or everything when the window's picture as a whole must be made again.
static bool gather_changes(State& s, bool arrow)
{
    bool whole = s.must_present || !s.presented.ever || !same_box(s.view.picture, s.presented.picture);
    gfx::take_visual_changes(s.changes);
    if (s.presented.arrow_drawn)
        s.changes.push_back(arrow_area(s.presented.x, s.presented.y));
    if (arrow)
        s.changes.push_back(arrow_area(s.pointer_x, s.pointer_y));
    if (whole || s.composed.empty())
        s.changes.assign(1, gfx::Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
    return whole || s.composed.empty();
}

void present(State& s, std::uint64_t now)
{
    std::uint64_t began = real_micros(s);
    bool first = !s.presented.ever;  // it waits for the window to map: no measure of the renderer
    bool shown = mouse_cursor_shown();
    measure_view(s);
    const Box& box = s.view.picture;
    fit_cursor(s, box.w, box.h);
    bool arrow = shown && !hardware_pointer(s);
    bool whole = gather_changes(s, arrow);
    compose_changes(s, arrow);
    note_presented(s, now, arrow);
    if (s.shm) {
        if (!present_shm(s, box, whole))
            s.must_present = true;
    } else if (s.surface_drawn)
        present_surface(s, box, whole);
    else
        present_texture(s, box, whole);
    s.changes.clear();
    show_cursor(s, shown);
    std::uint64_t cost = std::min<std::uint64_t>(real_micros(s) - began, 50000);
    if (!first)
        s.present_cost_us = (3 * s.present_cost_us + cost) / 4;
}

// Where pictures are drawn by the CPU (SDL's software renderer, or Mesa's llvmpipe under a
// virtual X server or in a VM) a present costs milliseconds of the program's thread, and a
// second pass of the renderer's would add as much again.
static bool drawn_by_cpu(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
        return true;
    if (std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(0x1F01) : nullptr;  // GL_RENDERER
    if (!name)
        return false;
    std::string text = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"}) {
        if (text.find(soft) != std::string::npos)
            return true;
    }
    return false;
}

// Notes when the picture or the pointer's visibility last changed, to tell a finished
// drawing step from one in progress.
void note_activity(State& s, std::uint64_t now)
{
    std::uint64_t generation = gfx::visual_generation();
    bool shown = mouse_cursor_shown();
    if (generation != s.seen_generation || shown != s.seen_pointer_shown) {
        s.seen_generation = generation;
        s.seen_pointer_shown = shown;
        s.quiet_since_us = now;
    }
}

// A slow renderer gets no more than a third of the program's time.
static std::uint64_t present_gap_us(const State& s) { return std::max(s.present_interval_us, 3 * s.present_cost_us); }

// The toolkit hides the pointer around every drawing step: a shown pointer means a finished
// step, and so does a program that waits (in a delay, or polling again with nothing drawn).
static bool step_finished(bool waiting) { return mouse_cursor_shown() || waiting || !mouse_driver_present(); }

std::uint64_t present_due_us(const State& s, bool waiting)
{
    const Presented& p = s.presented;
    if (!p.behind)
        return ~std::uint64_t{0};
    std::uint64_t due = p.ever ? p.at_us + present_gap_us(s) : 0;
    if (!step_finished(waiting) && !s.must_present)
        due = std::max(due, std::min(s.quiet_since_us + settle_us, p.behind_since_us + stale_us));
    return due;
}

void present_if_due(State& s, std::uint64_t now, bool waiting)
{
    if (!s.renderer && !s.surface_drawn && !s.shm)
        return;
    bool shown = mouse_cursor_shown();
    bool hardware = hardware_pointer(s);
    bool arrow = shown && !hardware;
    Presented& p = s.presented;
    bool moved = arrow && (s.pointer_x != p.x || s.pointer_y != p.y);
    bool redraw = gfx::visual_generation() != p.generation || arrow != p.arrow_drawn || moved || s.must_present;
    bool cursor = hardware && shown != s.cursor_visible;
    if (!redraw && !cursor)
        return;
    if (!p.behind) {
        p.behind = true;
        p.behind_since_us = now;
    }
    if (p.ever && now - p.at_us < present_gap_us(s))
        return;
    bool finished = step_finished(waiting) || now - s.quiet_since_us >= settle_us;
    if (!finished && !s.must_present && now - p.behind_since_us < stale_us)
        return;
    if (redraw) {
        present(s, now);
        return;
    }
    // Only the cursor's visibility changed: the picture on the screen is still right.
    show_cursor(s, shown);
    p.behind = false;
}

void measure_refresh(State& s)
{
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(s.window);
    int hz = 60;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        hz = std::clamp(mode.refresh_rate, 30, 240);
    }
    s.present_interval_us = 1000000 / static_cast<std::uint64_t>(hz);
}

// Opening the window.
static bool named_in(const char* list, const char* name)
{
    std::string names = list ? list : "";
    std::size_t at = 0;
    while (at <= names.size()) {
        std::size_t comma = std::min(names.find(',', at), names.size());
        if (SDL_strcasecmp(names.substr(at, comma - at).c_str(), name) == 0)
            return true;
        at = comma + 1;
    }
    return false;
}

// SDL's stand-in drivers show nothing; a player must hear that there is no display.
bool stand_in_driver(const char* name)
{
    static const char* const stand_ins[] = {"offscreen", "dummy", "evdev"};
    for (const char* s : stand_ins) {
        if (name && SDL_strcasecmp(name, s) == 0)
            return !named_in(SDL_getenv("SDL_VIDEODRIVER"), s);
    }
    return false;
}

bool fail(State& s, std::string& reason, const std::string& why)
{
    reason = why.empty() ? "No available video device" : why;
    if (s.renderer)
        SDL_DestroyRenderer(s.renderer);
    if (s.window)
        SDL_DestroyWindow(s.window);
    end_shm(s);
    s.renderer = nullptr;
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s.video_up = false;
    return false;
}

// Whether the renderer SDL would pick draws on the CPU, asked of a window nobody sees.
static bool renderer_on_cpu()
{
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = probe ? SDL_CreateRenderer(probe, -1, 0) : nullptr;
    bool cpu = !renderer || drawn_by_cpu(renderer);  // no renderer at all: the surface is what is left
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (probe)
        SDL_DestroyWindow(probe);
    return cpu;
}

static bool surface_ready(State& s)
{
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface || surface->format->BytesPerPixel != 4)
        return false;
    for (int i = 0; i < 16; ++i) {
        std::uint32_t c = gfx::ega_palette[i];
        s.colours[i] = SDL_MapRGB(surface->format, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }
    return true;
}

static bool renderer_ready(State& s)
{
    // No vsync: the games poll in tight loops, and presents are paced by time instead.
    s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (!s.renderer)
        return false;
    s.page_texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                                       SCREEN_HEIGHT);
    if (!s.page_texture)
        return false;
    SDL_SetTextureScaleMode(s.page_texture, SDL_ScaleModeNearest);
    // A renderer on the CPU would redraw the window's every pixel twice more for the passes.
    s.smooth = SDL_RenderTargetSupported(s.renderer) && !drawn_by_cpu(s.renderer);
    for (int i = 0; i < 16; ++i)
        s.colours[i] = 0xFF000000u | gfx::ega_palette[i];
    return true;
}

void show_icon(State& s)
{
    if (!s.window || s.icon.empty())
        return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(s.icon.data(), s.icon_w, s.icon_h, 32, s.icon_w * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    SDL_SetWindowIcon(s.window, icon);
    SDL_FreeSurface(icon);
}

bool create_window(State& s)
{
    int w = 0;
    int h = 0;
    initial_window_size(s, w, h);
    // A window's surface is the display's own image of it, not a texture of a renderer's; set
    // before the probe, whose software renderer (SDL_RENDER_DRIVER=software) would otherwise make
    // every later window's surface such a texture, redrawn whole on each present.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // On Wayland no renderer is asked: the window is made without OpenGL, for its buffers.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool wayland = driver && SDL_strcmp(driver, "wayland") == 0;
    bool cpu = wayland || renderer_on_cpu();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!s.window)
        return false;
    SDL_SetWindowMinimumSize(s.window, 320, 240);
    show_icon(s);
    if (wayland && begin_shm(s)) {
        measure_view(s);
        return true;
    }
    s.surface_drawn = cpu && surface_ready(s);
    if (!s.surface_drawn && !renderer_ready(s))
        return false;
    measure_view(s);
    return true;
}

}  // namespace sdl
}  // namespace pc
