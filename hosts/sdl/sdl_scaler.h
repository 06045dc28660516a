// The page enlarged into the window by the CPU, one changed rectangle at a time, as the GPU
// path does it: whole factors by nearest pixels, then a filtered last step. Free of SDL.
#pragma once

#include <cstdint>
#include <vector>

#include "sdl_geometry.h"

namespace pc {
namespace sdl {

// One axis of the picture: for each of its output pixels the two page pixels it blends and
// the second one's weight in 256ths.
struct AxisMap {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<std::uint16_t> weight;
};
// An axis of `pixels` page pixels shown `extent` output pixels long, enlarged k times first.
AxisMap axis_map(int pixels, int k, int extent, bool smooth);

// The span [first, first + count) of output pixels that page pixels [from, from + n) reach.
void output_span(const AxisMap& axis, int from, int n, int& first, int& count);

// Colours (32 bits, 8 a channel in any order) of a 640 x 350 page.
struct Scaler {
    AxisMap x;
    AxisMap y;
    Box picture;
};
Scaler make_scaler(const Box& picture);
// Writes the output pixels [x, x + w) x [y, y + h) of the picture (picture coordinates) from
// `page` into `out`, whose row pitch is `pitch` words and which points at the picture's origin.
void scale_area(const Scaler& scaler, const std::uint32_t* page, int x, int y, int w, int h, std::uint32_t* out,
                int pitch);

}  // namespace sdl
}  // namespace pc
