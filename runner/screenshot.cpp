// The screenshot key's files: named by program and time, in the pictures folder, never overwritten.
#include "screenshot.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "graphics.h"
#include "player_files.h"
#include "png_file.h"

namespace pc {

namespace {

// Every failure of stat reads as "not there", and a link is judged by the file it leads to.
bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A free name: a second shot in the same second gets a number.
std::string free_name(const std::string& folder, const std::string& stem, const char* tail)
{
    // The number goes before the tail: with the tail "-4x3", the second shot of a second is
    // stem-2-4x3.png.
    std::string path = folder + "/" + stem + tail + ".png";
    for (int n = 2; exists(path) && n < 100; ++n)
        path = folder + "/" + stem + "-" + std::to_string(n) + tail + ".png";
    return path;
}

// The page as a 4:3 monitor shows it: each pixel twice across, the lines spread over 960.
std::vector<std::uint8_t> enlarged_page(const std::uint8_t* page)
{
    constexpr int w = 2 * SCREEN_WIDTH;
    constexpr int h = 960;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // With 350 lines, y 0 to 2 give row 0, y 3 gives 3 * 350 / 960 = 1, and y 959 gives 349,
        // so the last row is reached and not passed.
        const std::uint8_t* row = page + (y * SCREEN_HEIGHT / h) * SCREEN_WIDTH;
        for (int x = 0; x < w; ++x)
            out[static_cast<std::size_t>(y) * w + x] = row[x / 2];
    }
    return out;
}

}  // namespace

// The time comes from the caller, so the result depends only on the arguments and the local time
// zone.
std::string screenshot_stem(const std::string& program, std::int64_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d-%H%M%S", &local);
    return program + "-" + when;
}

std::string take_screenshot(const std::string& program, bool enlarged)
{
    std::string folder = pictures_folder();
    if (!make_folders(folder)) {
        std::fprintf(stderr, "%s: no pictures folder for the screenshot (%s)\n", program.c_str(), folder.c_str());
        return "";
    }
    const std::uint8_t* page = gfx::page_pixels(getvisualpage());
    // Both files are named from this one stem, so they carry the same time even if the clock moves
    // on while the first is written.
    std::string stem = screenshot_stem(program, static_cast<std::int64_t>(std::time(nullptr)));
    std::string path = free_name(folder, stem, "");
    if (!write_page_png(path, page)) {
        std::fprintf(stderr, "%s: cannot write the screenshot %s\n", program.c_str(), path.c_str());
        return "";
    }
    std::fprintf(stderr, "%s: screenshot %s\n", program.c_str(), path.c_str());
    if (!enlarged)
        return path;
    std::vector<std::uint8_t> big = enlarged_page(page);
    std::string big_path = free_name(folder, stem, "-4x3");
    // A failure here is only told: the plain shot is already on disk, and its path is still what
    // the caller gets.
    if (!write_ega_png(big_path, 2 * SCREEN_WIDTH, 960, big.data()))
        std::fprintf(stderr, "%s: cannot write the screenshot %s\n", program.c_str(), big_path.c_str());
    return path;
}

}  // namespace pc
