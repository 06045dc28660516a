// The picture's place in the window, its scaling steps and the pointer's mapping both ways.
#include "sdl_geometry.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace sdl {

namespace {

constexpr int page_w = 640;
constexpr int page_h = 350;
// Height over width of a PC pixel on a 4:3 monitor: 350 lines shown as tall as 480 would be.
constexpr double monitor_pixel_shape = 480.0 / 350.0;
// Whole factors rarely give the monitor's shape exactly; this far off still looks like it.
const double shape_tolerance = std::log(1.15);

Box centred(int out_w, int out_h, int w, int h) { return Box{(out_w - w) / 2, (out_h - h) / 2, w, h}; }

Box fitted(int out_w, int out_h, bool square)
{
    // The picture's width over height, as a fraction num / den.
    long long num = square ? page_w : 4;
    long long den = square ? page_h : 3;
    if (out_w * den > out_h * num)
        return centred(out_w, out_h, static_cast<int>(out_h * num / den), out_h);
    return centred(out_w, out_h, out_w, static_cast<int>(out_w * den / num));
}

// The largest whole factors whose pixel shape is near the monitor's; square ones when none is.
bool monitor_factors(int out_w, int out_h, int& kx, int& ky)
{
    kx = ky = 0;
    double best_error = 0;
    for (int x = 1; x * page_w <= out_w; ++x) {
        for (int y = 1; y * page_h <= out_h; ++y) {
            double error = std::fabs(std::log(double(y) / x / monitor_pixel_shape));
            if (error > shape_tolerance)
                continue;
            bool larger = x * y > kx * ky;
            if (larger || (x * y == kx * ky && error < best_error)) {
                kx = x;
                ky = y;
                best_error = error;
            }
        }
    }
    return kx > 0;
}

}  // namespace

Box picture_box(int out_w, int out_h, const PictureShape& shape)
{
    out_w = std::max(out_w, 1);
    out_h = std::max(out_h, 1);
    if (shape.integer_scale) {
        int kx = 0;
        int ky = 0;
        if (shape.square_pixels || !monitor_factors(out_w, out_h, kx, ky))
            kx = ky = std::min(out_w / page_w, out_h / page_h);
        if (kx > 0)
            return centred(out_w, out_h, kx * page_w, ky * page_h);
    }
    return fitted(out_w, out_h, shape.square_pixels);
}

void default_window_size(int usable_w, int usable_h, const PictureShape& shape, int& w, int& h)
{
    // Twice the page across (with whole factors, 2 x 3 is the monitor's shape), or what of it fits.
    int tallest = shape.square_pixels ? 2 * page_h : shape.integer_scale ? 3 * page_h : 960;
    int room_w = std::max(std::min(usable_w, 2 * page_w), 320);
    int room_h = std::max(std::min(usable_h, tallest), 240);
    Box b = picture_box(room_w, room_h, shape);
    w = b.w;
    h = b.h;
}

ScalePlan scale_plan(const Box& picture)
{
    ScalePlan plan;
    plan.kx = std::max(1, (picture.w + page_w - 1) / page_w);
    plan.ky = std::max(1, (picture.h + page_h - 1) / page_h);
    plan.smooth_last_step = picture.w != plan.kx * page_w || picture.h != plan.ky * page_h;
    return plan;
}

PagePoint page_point(const View& v, int win_x, int win_y)
{
    // The middle of the point, in pixels.
    double fx = (win_x + 0.5) * v.out_w / std::max(v.win_w, 1);
    double fy = (win_y + 0.5) * v.out_h / std::max(v.win_h, 1);
    const Box& r = v.picture;
    PagePoint p;
    p.inside = fx >= r.x && fx < r.x + r.w && fy >= r.y && fy < r.y + r.h;
    p.x = std::clamp(static_cast<int>(std::floor((fx - r.x) * page_w / std::max(r.w, 1))), 0, page_w - 1);
    p.y = std::clamp(static_cast<int>(std::floor((fy - r.y) * page_h / std::max(r.h, 1))), 0, page_h - 1);
    return p;
}

void window_point(const View& v, int px, int py, int& win_x, int& win_y)
{
    const Box& r = v.picture;
    double cx = r.x + (px + 0.5) * r.w / page_w;
    double cy = r.y + (py + 0.5) * r.h / page_h;
    win_x = static_cast<int>(std::floor(cx * v.win_w / std::max(v.out_w, 1)));
    win_y = static_cast<int>(std::floor(cy * v.win_h / std::max(v.out_h, 1)));
}

void pixel_span(int i, int extent, int pixels, int& first, int& count)
{
    first = static_cast<int>(static_cast<long long>(i) * extent / pixels);
    int next = static_cast<int>(static_cast<long long>(i + 1) * extent / pixels);
    count = next - first;
}

}  // namespace sdl
}  // namespace pc
