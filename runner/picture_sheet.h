// The contact sheet: every picture of a program, labelled and enlarged, in one PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

namespace pc {

struct Sheet {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // colour numbers
};

// Lays the pictures out in rows, each enlarged by `scale` on a framed plate with its label
// under it; transparent pixels show as a grey checker.
Sheet lay_out_sheet(const PictureList& pictures, int scale);

bool write_sheet(const std::string& path, const Sheet& sheet);

}  // namespace pc
