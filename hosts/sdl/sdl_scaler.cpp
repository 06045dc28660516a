// The CPU's enlargement of the page: nearest pixels to whole factors, then bilinear to the picture.
#include "sdl_scaler.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace sdl {

namespace {

constexpr int page_w = 640;
constexpr int page_h = 350;

// Each 8-bit channel of p and q mixed, q weighing w / 256.
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, unsigned w)
{
    if (w == 0 || p == q)
        return p;
    unsigned v = 256 - w;
    std::uint32_t even = (((p & 0x00FF00FFu) * v + (q & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    std::uint32_t odd = (((p >> 8) & 0x00FF00FFu) * v + ((q >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return even | odd;
}

}  // namespace

AxisMap axis_map(int pixels, int k, int extent, bool smooth)
{
    AxisMap m;
    m.first.resize(static_cast<std::size_t>(extent));
    m.second.resize(static_cast<std::size_t>(extent));
    m.weight.resize(static_cast<std::size_t>(extent));
    int sharp = k * pixels;  // the enlargement by whole factors
    for (int o = 0; o < extent; ++o) {
        int a = 0;
        int b = 0;
        int w = 0;
        if (!smooth) {
            a = b = std::min(static_cast<int>(static_cast<long long>(o) * sharp / extent), sharp - 1);
        } else {
            // The filter's sample point, as a GPU's linear filter places it.
            double s = (o + 0.5) * sharp / extent - 0.5;
            s = std::clamp(s, 0.0, static_cast<double>(sharp - 1));
            a = static_cast<int>(std::floor(s));
            b = std::min(a + 1, sharp - 1);
            w = static_cast<int>(std::lround((s - a) * 256));
        }
        m.first[o] = a / k;
        m.second[o] = b / k;
        m.weight[o] = static_cast<std::uint16_t>(m.first[o] == m.second[o] ? 0 : std::min(w, 256));
    }
    return m;
}

void output_span(const AxisMap& axis, int from, int n, int& first, int& count)
{
    int last_page = from + n - 1;
    // Both lists rise with the output pixel: the first output that reaches `from`, the last
    // that reaches `last_page`.
    auto lo = std::lower_bound(axis.second.begin(), axis.second.end(), from);
    auto hi = std::upper_bound(axis.first.begin(), axis.first.end(), last_page);
    first = static_cast<int>(lo - axis.second.begin());
    count = std::max(0, static_cast<int>(hi - axis.first.begin()) - first);
}

Scaler make_scaler(const Box& picture)
{
    ScalePlan plan = scale_plan(picture);
    Scaler s;
    s.picture = picture;
    s.x = axis_map(page_w, plan.kx, std::max(picture.w, 1), plan.smooth_last_step);
    s.y = axis_map(page_h, plan.ky, std::max(picture.h, 1), plan.smooth_last_step);
    return s;
}

void scale_area(const Scaler& scaler, const std::uint32_t* page, int x, int y, int w, int h, std::uint32_t* out,
                int pitch)
{
    const AxisMap& mx = scaler.x;
    const AxisMap& my = scaler.y;
    for (int oy = y; oy < y + h; ++oy) {
        const std::uint32_t* upper = page + my.first[oy] * page_w;
        const std::uint32_t* lower = page + my.second[oy] * page_w;
        unsigned wy = my.weight[oy];
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(oy) * pitch;
        for (int ox = x; ox < x + w; ++ox) {
            int a = mx.first[ox];
            int b = mx.second[ox];
            unsigned wx = mx.weight[ox];
            std::uint32_t top = mix(upper[a], upper[b], wx);
            row[ox] = wy ? mix(top, mix(lower[a], lower[b], wx), wy) : top;
        }
    }
}

}  // namespace sdl
}  // namespace pc
