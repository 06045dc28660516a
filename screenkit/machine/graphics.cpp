// The graphics device: pages, viewport, BGI primitives, 8 x 8 text and image copies.
#include "graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host.h"

#include "font_data.inc"

namespace {

// Keeps two pages of one byte a pixel, each byte a colour from 0 to 15, and draws the BGI calls
// into the active one. The state is in the single device record, which initgraph resets once the
// host has opened its screen. Lines, text and single pixels go through plot and bars through
// fill_span, which add the viewport's corner and clip. The drawing calls then note the touched
// rectangle if the active page is also the visual one. A reader compares visual_generation to
// learn of a change and collects the rectangles with take_visual_changes.
constexpr int PIXELS = SCREEN_WIDTH * SCREEN_HEIGHT;

// The corners are absolute screen positions and both belong to the viewport. Its upper left corner
// shifts the drawing even when clip is off.
struct Viewport {
    int x1, y1, x2, y2;
    bool clip;
};

struct Device {
    bool open = false;
    bool registered = false;
    // The result of the last initgraph, held until graphresult reads it.
    int status = grOk;
    std::string driver_name = "EGAVGA";
    std::string failure;  // the host's reason when initgraph failed
    // Pixel (x, y) is at y * SCREEN_WIDTH + x.
    std::uint8_t pages[2][PIXELS] = {};
    int active = 0;
    int visual = 0;
    int colour = 15;
    int fill_pattern = SOLID_FILL;
    int fill_colour = 15;
    Viewport view = {0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, true};
    // initgraph raises this instead of resetting it, so a reader that remembers an old number
    // still sees a change.
    std::uint64_t visual_generation = 0;
    std::vector<gfx::Rect> changes;  // on the visual page, since a host last took them
};

Device device;

// Rows of the BGI fill patterns used here; bit 7 is the leftmost pixel of each 8-pixel group.
// clang-format off
const std::uint8_t fill_patterns[12][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
};
// clang-format on

// Saved images: a small header, then two pixels a byte, rows padded to whole bytes.
struct ImageHeader {
    // Two 16-bit fields make a header of 4 bytes; the pixel data follows at once.
    std::uint16_t width;
    std::uint16_t height;
};

// An odd width leaves half of the last byte unused: 5 pixels take 3 bytes.
int image_row_bytes(int width) { return (width + 1) / 2; }

// A host takes the changes now and then; in between they are kept as a few rectangles.
constexpr std::size_t most_changes = 16;

gfx::Rect bounds(const gfx::Rect& a, const gfx::Rect& b)
{
    int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
    int x2 = std::max(a.x + a.w, b.x + b.w), y2 = std::max(a.y + a.h, b.y + b.h);
    return gfx::Rect{x1, y1, x2 - x1, y2 - y1};
}

long area(const gfx::Rect& r) { return static_cast<long>(r.w) * r.h; }

// Joins the change to the kept one whose bounds grow least, when that costs no more than the
// two apart would or when there is no room left.
void note_change(const gfx::Rect& r)
{
    // Example: a 10 x 10 box is kept at (0, 0). One of the same size at (10, 0) makes the bounds
    // grow by 100, no more than its own area, and is joined. One at (20, 0) would add 200 and is
    // kept apart while there is room. A change inside a kept box adds 0 and vanishes into it.
    std::vector<gfx::Rect>& kept = device.changes;
    // An index equal to the size means that no candidate has been found yet, as with an empty
    // list.
    std::size_t best = kept.size();
    long best_growth = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        long growth = area(bounds(kept[i], r)) - area(kept[i]);
        if (best == kept.size() || growth < best_growth) {
            best = i;
            best_growth = growth;
        }
    }
    if (best < kept.size() && (best_growth <= area(r) || kept.size() >= most_changes))
        kept[best] = bounds(kept[best], r);
    else
        kept.push_back(r);
}

void drew_whole_page()
{
    // Drawing on the hidden page needs no note: setvisualpage marks the whole screen when that
    // page is shown.
    if (device.active != device.visual)
        return;
    ++device.visual_generation;
    // The full screen covers the smaller rectangles, so it replaces them.
    device.changes.assign(1, gfx::Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
}

// Drawing on the active page inside the absolute corners (x1, y1)-(x2, y2), as far as the
// screen (and the viewport, where it clips) lets it through.
void drew_box(int x1, int y1, int x2, int y2, bool clipped)
{
    if (device.active != device.visual)
        return;
    // Counted before the box is cut, so a new number can come without a new rectangle when the
    // drawing was clipped away.
    ++device.visual_generation;
    // line passes its ends as they come, so the corners may be in either order.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    int lo_x = 0, lo_y = 0, hi_x = SCREEN_WIDTH - 1, hi_y = SCREEN_HEIGHT - 1;
    // These need no further cut to the screen, because setviewport has already clamped them.
    if (clipped) {
        lo_x = device.view.x1;
        lo_y = device.view.y1;
        hi_x = device.view.x2;
        hi_y = device.view.y2;
    }
    x1 = std::max(x1, lo_x);
    y1 = std::max(y1, lo_y);
    x2 = std::min(x2, hi_x);
    y2 = std::min(y2, hi_y);
    if (x1 <= x2 && y1 <= y2)
        note_change(gfx::Rect{x1, y1, x2 - x1 + 1, y2 - y1 + 1});
}

// The same, with the corners in viewport coordinates.
void drew(int x1, int y1, int x2, int y2)
{
    drew_box(x1 + device.view.x1, y1 + device.view.y1, x2 + device.view.x1, y2 + device.view.y1, device.view.clip);
}

bool on_screen(int x, int y) { return x >= 0 && y >= 0 && x < SCREEN_WIDTH && y < SCREEN_HEIGHT; }

// Absolute coordinates the viewport lets through.
bool visible(int x, int y)
{
    // Tested even when clipping is off, since a position outside the screen would write outside
    // the page.
    if (!on_screen(x, y))
        return false;
    const Viewport& v = device.view;
    return !v.clip || (x >= v.x1 && x <= v.x2 && y >= v.y1 && y <= v.y2);
}

std::uint8_t* active_page() { return device.pages[device.active]; }

// A pixel in viewport coordinates.
void plot(int x, int y, int colour)
{
    x += device.view.x1;
    y += device.view.y1;
    if (visible(x, y))
        active_page()[y * SCREEN_WIDTH + x] = static_cast<std::uint8_t>(colour & 15);
}

int clamp_colour(int colour) { return colour & 15; }

// Fills x1 to x2 on one line, both ends included, in viewport coordinates. The ends must be in
// order, as the loop draws nothing otherwise.
void fill_span(int y, int x1, int x2, const std::uint8_t* pattern, int colour)
{
    const Viewport& v = device.view;
    int ay = y + v.y1;
    int lo = x1 + v.x1, hi = x2 + v.x1;
    // The limits are worked out once for the span, so the loop needs no test for each pixel.
    int min_x = v.clip ? std::max(v.x1, 0) : 0;
    int max_x = v.clip ? std::min(v.x2, SCREEN_WIDTH - 1) : SCREEN_WIDTH - 1;
    int min_y = v.clip ? std::max(v.y1, 0) : 0;
    int max_y = v.clip ? std::min(v.y2, SCREEN_HEIGHT - 1) : SCREEN_HEIGHT - 1;
    if (ay < min_y || ay > max_y)
        return;
    lo = std::max(lo, min_x);
    hi = std::min(hi, max_x);
    std::uint8_t* row = active_page() + ay * SCREEN_WIDTH;
    // The pattern follows absolute screen positions, not the bar's corner, so bars side by side
    // join without a seam.
    std::uint8_t bits = pattern[ay & 7];
    // Clear bits paint colour 0 rather than letting the old picture through. A pattern row of 0x80
    // colours x = 0, 8, 16 and so on.
    for (int x = lo; x <= hi; ++x)
        row[x] = (bits >> (7 - (x & 7))) & 1 ? static_cast<std::uint8_t>(colour) : 0;
}

}  // namespace

// Does nothing when called; only its address matters, which registerbgidriver compares.
void EGAVGA_driver() {}

int registerbgidriver(void (*driver)())
{
    if (driver != EGAVGA_driver)
        return grInvalidDriver;
    device.registered = true;
    return EGA64;
}

void initgraph(int* driver, int* mode, const char*)
{
    if (!driver || !mode || *driver != EGA64 || *mode != EGA64HI) {
        device.status = driver && *driver != EGA64 ? grInvalidDriver : grInvalidMode;
        return;
    }
    std::string reason;
    // The host comes before the reset below: if it fails, the pages and the drawing state stay as
    // they were.
    if (!pc::has_host() || !pc::host().open_screen(reason)) {
        device.failure = pc::has_host() ? reason : "no host to show the screen on";
        device.status = grNotDetected;
        return;
    }
    device.driver_name = pc::host().driver_name();
    std::memset(device.pages, 0, sizeof device.pages);
    device.active = device.visual = 0;
    device.colour = 15;
    device.fill_pattern = SOLID_FILL;
    device.fill_colour = 15;
    device.view = {0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, true};
    device.open = true;
    device.status = grOk;
    ++device.visual_generation;
    // The pages were cleared directly, so the whole screen is noted by hand.
    device.changes.assign(1, gfx::Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
}

int graphresult()
{
    // Reading the status clears it, so a caller that needs it twice must keep it: a second call
    // returns grOk.
    int status = device.status;
    device.status = grOk;
    return status;
}

const char* grapherrormsg(int code)
{
    switch (code) {
    case grOk: return "No error";
    case grNoInitGraph: return "Graphics not initialized";
    // The returned text can belong to the device record, so it holds only until a later initgraph
    // changes the reason.
    case grNotDetected: return device.failure.empty() ? "Graphics hardware not detected" : device.failure.c_str();
    case grInvalidDriver: return "Invalid graphics driver";
    case grInvalidMode: return "Invalid graphics mode";
    default: return "Graphics error";
    }
}

void closegraph()
{
    // Makes a second call do nothing. The pages keep their pixels after closing.
    if (!device.open)
        return;
    device.open = false;
    if (pc::has_host())
        pc::host().close_screen();
}

int getmaxcolor() { return 15; }
int getmaxx() { return SCREEN_WIDTH - 1; }
int getmaxy() { return SCREEN_HEIGHT - 1; }
const char* getdrivername() { return device.driver_name.c_str(); }
const char* getmodename(int mode) { return mode == EGA64HI ? "640x350x16" : "unknown"; }

// One font, one direction and one size exist; left-top placement is the only one used.
void settextstyle(int, int, int) {}
void settextjustify(int, int) {}

// Only the lowest bit counts, so page 2 is page 0 again.
void setactivepage(int page) { device.active = page & 1; }

void setvisualpage(int page)
{
    if (device.visual != (page & 1)) {
        device.visual = page & 1;
        ++device.visual_generation;
        // The rectangles kept so far describe the other page, so the full screen takes their
        // place.
        device.changes.assign(1, gfx::Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
    }
}

int getactivepage() { return device.active; }
int getvisualpage() { return device.visual; }

void cleardevice()
{
    // Clears the whole page, whatever the viewport.
    std::memset(active_page(), 0, PIXELS);
    drew_whole_page();
}

void setviewport(int x1, int y1, int x2, int y2, int clip)
{
    // Clamped to the screen: corners (-10, 0) and (700, 100) become (0, 0) and (639, 100). Nothing
    // is drawn or cleared.
    device.view = {std::clamp(x1, 0, SCREEN_WIDTH - 1), std::clamp(y1, 0, SCREEN_HEIGHT - 1),
                   std::clamp(x2, 0, SCREEN_WIDTH - 1), std::clamp(y2, 0, SCREEN_HEIGHT - 1), clip != 0};
}

void setcolor(int colour) { device.colour = clamp_colour(colour); }

void setfillstyle(int pattern, int colour)
{
    // A number outside the table of 12 patterns falls back to a solid fill, so the index in bar
    // stays in range.
    device.fill_pattern = pattern >= 0 && pattern < 12 ? pattern : SOLID_FILL;
    device.fill_colour = clamp_colour(colour);
}

void bar(int x1, int y1, int x2, int y2)
{
    // The loop and fill_span both need the corners in order.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y)
        fill_span(y, x1, x2, fill_patterns[device.fill_pattern], device.fill_colour);
    drew(x1, y1, x2, y2);
}

void line(int x1, int y1, int x2, int y2)
{
    // Noted first, because the loop moves x1 and y1 along the line.
    drew(x1, y1, x2, y2);
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // Bresenham's error term, with dy kept negative so that one loop serves every direction. From
    // (0, 0) to (3, 1) it starts at 2 and plots (0, 0), (1, 0), (2, 1) and (3, 1).
    int err = dx + dy;
    for (;;) {
        plot(x1, y1, device.colour);
        if (x1 == x2 && y1 == y2)
            break;
        // Both tests use the value from before either step, so a diagonal move can change x and y
        // in one round.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void rectangle(int x1, int y1, int x2, int y2)
{
    // The corners are plotted twice, which does no harm as plot stores the colour rather than
    // combining it.
    line(x1, y1, x2, y1);
    line(x2, y1, x2, y2);
    line(x2, y2, x1, y2);
    line(x1, y2, x1, y1);
}

void putpixel(int x, int y, int colour)
{
    plot(x, y, clamp_colour(colour));
    drew(x, y, x, y);
}

int getpixel(int x, int y)
{
    x += device.view.x1;
    y += device.view.y1;
    // Reads the active page and ignores clipping; off the screen the answer is 0.
    return on_screen(x, y) ? device.pages[device.active][y * SCREEN_WIDTH + x] : 0;
}

void outtextxy(int x, int y, const char* text)
{
    int length = text ? static_cast<int>(std::strlen(text)) : 0;
    // Three characters at x = 10 cover columns 10 to 33. A null or empty text draws and notes
    // nothing.
    if (length > 0)
        drew(x, y, x + 8 * length - 1, y + 7);
    for (; text && *text; ++text, x += 8) {
        // The cast keeps characters above 127 from becoming negative indexes where char is signed.
        const std::uint8_t* rows = gfx::glyph8x8(static_cast<unsigned char>(*text));
        // Only set bits are plotted, so the background shows between the strokes.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (rows[r] & (0x80 >> c))
                    plot(x + c, y + r, device.colour);
    }
}

unsigned imagesize(int x1, int y1, int x2, int y2)
{
    unsigned long w = static_cast<unsigned long>(std::abs(x2 - x1)) + 1;
    unsigned long h = static_cast<unsigned long>(std::abs(y2 - y1)) + 1;
    // Enough for what getimage writes. A 16 x 10 image gives 6 + 4 * 2 * 10 = 86 bytes, while the
    // header and the packed rows take 4 + 8 * 10 = 84.
    unsigned long size = 6 + 4 * ((w + 7) / 8) * h;
    // 0xFFFF means too large. It cannot be a real size, because the formula gives even numbers
    // only.
    return size >= 65536 ? 0xFFFF : static_cast<unsigned>(size);
}

// Keeps the whole rectangle, so a restore is exact; pixels off the screen are kept as 0.
void getimage(int x1, int y1, int x2, int y2, void* buffer)
{
    // The buffer must hold imagesize bytes for the same corners. A rectangle that is too large,
    // such as the whole screen, leaves it untouched.
    if (!buffer || imagesize(x1, y1, x2, y2) == 0xFFFF)
        return;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    ImageHeader header{static_cast<std::uint16_t>(x2 - x1 + 1), static_cast<std::uint16_t>(y2 - y1 + 1)};
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    // Copied as bytes, since the caller's buffer need not be aligned for the header.
    std::memcpy(bytes, &header, sizeof header);
    std::uint8_t* data = bytes + sizeof header;
    int row_bytes = image_row_bytes(header.width);
    // The pixels are put in with OR below, so old contents of the buffer must go first.
    std::memset(data, 0, static_cast<std::size_t>(row_bytes) * header.height);
    for (int r = 0; r < header.height; ++r) {
        for (int c = 0; c < header.width; ++c) {
            int x = x1 + c + device.view.x1, y = y1 + r + device.view.y1;
            std::uint8_t value = on_screen(x, y) ? active_page()[y * SCREEN_WIDTH + x] : 0;
            // Even columns go into the high half of the byte, odd ones into the low half; putimage
            // unpacks them the same way.
            data[r * row_bytes + c / 2] |= static_cast<std::uint8_t>(c & 1 ? value : value << 4);
        }
    }
}

static std::uint8_t combine(std::uint8_t old, std::uint8_t value, int operation)
{
    switch (operation) {
    case XOR_PUT: return old ^ value;
    case OR_PUT: return old | value;
    case AND_PUT: return old & value;
    // The inversion also sets the bits above the colour, so they are masked off to stay within 0
    // to 15.
    case NOT_PUT: return ~value & 15;
    default: return value;
    }
}

void putimage(int x, int y, const void* buffer, int operation)
{
    if (!buffer)
        return;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    ImageHeader header;
    // The size comes from the buffer itself, so it must have been filled by getimage or
    // make_image.
    std::memcpy(&header, bytes, sizeof header);
    const std::uint8_t* data = bytes + sizeof header;
    int row_bytes = image_row_bytes(header.width);
    for (int r = 0; r < header.height; ++r) {
        int ay = y + r + device.view.y1;
        for (int c = 0; c < header.width; ++c) {
            int ax = x + c + device.view.x1;
            // Clipping goes pixel by pixel: the visible part of an image half outside is still
            // drawn in its right place.
            if (!visible(ax, ay))
                continue;
            std::uint8_t packed = data[r * row_bytes + c / 2];
            std::uint8_t value = c & 1 ? packed & 15 : packed >> 4;
            std::uint8_t& pixel = active_page()[ay * SCREEN_WIDTH + ax];
            // With XOR_PUT, putting the same image twice in one place brings the old pixels back.
            pixel = combine(pixel, value, operation);
        }
    }
    // An empty image would give a right edge left of x, which drew_box would swap and note as a
    // change.
    if (header.width > 0 && header.height > 0)
        drew(x, y, x + header.width - 1, y + header.height - 1);
}

namespace gfx {

// Packs width * height colour bytes, row after row, into the layout putimage reads. A size of zero
// or less gives an empty vector; the header holds each side in 16 bits.
std::vector<std::uint8_t> make_image(int width, int height, const std::uint8_t* pixels)
{
    if (width <= 0 || height <= 0)
        return {};
    ImageHeader header{static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)};
    int row_bytes = image_row_bytes(width);
    std::vector<std::uint8_t> image(sizeof header + static_cast<std::size_t>(row_bytes) * height, 0);
    std::memcpy(image.data(), &header, sizeof header);
    std::uint8_t* data = image.data() + sizeof header;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            std::uint8_t value = pixels[r * width + c] & 15;
            data[r * row_bytes + c / 2] |= static_cast<std::uint8_t>(c & 1 ? value : value << 4);
        }
    return image;
}

// clang-format off
const std::uint32_t ega_palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// clang-format on

const std::uint8_t* page_pixels(int page) { return device.pages[page & 1]; }
// Writing through this pointer notes no change: neither the generation nor the rectangles move.
std::uint8_t* page_pixels_mutable(int page) { return device.pages[page & 1]; }
bool is_open() { return device.open; }
std::uint64_t visual_generation() { return device.visual_generation; }

void take_visual_changes(std::vector<Rect>& out)
{
    // Appends to what out already holds and then empties the list, so each change is handed out
    // once.
    out.insert(out.end(), device.changes.begin(), device.changes.end());
    device.changes.clear();
}
const std::uint8_t* glyph8x8(unsigned char ch) { return font_8x8[ch]; }

// Draws one cell of the 80 x 25 console; cells of 8 x 14 fill the 640 x 350 page exactly. Unlike
// outtextxy, it paints the cell's background with colour 0.
void draw_console_cell(int col, int row, unsigned char ch, int colour)
{
    if (col < 0 || col >= 80 || row < 0 || row >= 25)
        return;
    const std::uint8_t* rows = font_8x14[ch];
    for (int r = 0; r < 14; ++r) {
        std::uint8_t* pixel = active_page() + (row * 14 + r) * SCREEN_WIDTH + col * 8;
        for (int c = 0; c < 8; ++c)
            pixel[c] = rows[r] & (0x80 >> c) ? static_cast<std::uint8_t>(colour & 15) : 0;
    }
    drew_box(col * 8, row * 14, col * 8 + 7, row * 14 + 13, false);  // console text ignores the viewport
}

void scroll_console_up(int rows)
{
    // Scrolling by 2 rows moves 28 lines. The limit of 25 rows is the full 350 lines, which just
    // clears the page.
    int lines = std::clamp(rows, 0, 25) * 14;
    std::uint8_t* page = active_page();
    // The two areas can overlap, which memmove allows and memcpy does not.
    std::memmove(page, page + lines * SCREEN_WIDTH, static_cast<std::size_t>(PIXELS - lines * SCREEN_WIDTH));
    std::memset(page + PIXELS - lines * SCREEN_WIDTH, 0, static_cast<std::size_t>(lines * SCREEN_WIDTH));
    drew_whole_page();
}

}  // namespace gfx
