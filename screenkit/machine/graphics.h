// The graphics device: two 640 x 350 pages of EGA colour numbers behind a BGI-style API.
#pragma once

#include <cstdint>
#include <vector>

// Result codes of graphresult.
enum GraphResult {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grInvalidDriver = -4,
    grInvalidMode = -10,
};

enum PutOperation { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };
enum FillPattern { EMPTY_FILL = 0, SOLID_FILL = 1, CLOSE_DOT_FILL = 11 };

constexpr int EGA64 = 4;
constexpr int EGA64HI = 1;
constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 350;

// The driver image linked into every program; registerbgidriver accepts only this.
void EGAVGA_driver();

int registerbgidriver(void (*driver)());
void initgraph(int* driver, int* mode, const char* path);
int graphresult();
const char* grapherrormsg(int code);
void closegraph();

int getmaxcolor();
int getmaxx();
int getmaxy();
const char* getdrivername();
const char* getmodename(int mode);

void settextstyle(int font, int direction, int size);
void settextjustify(int horizontal, int vertical);
void setactivepage(int page);
void setvisualpage(int page);
int getactivepage();
int getvisualpage();
void cleardevice();
void setviewport(int x1, int y1, int x2, int y2, int clip);

void setcolor(int colour);
void setfillstyle(int pattern, int colour);
void bar(int x1, int y1, int x2, int y2);
void line(int x1, int y1, int x2, int y2);
void rectangle(int x1, int y1, int x2, int y2);
void putpixel(int x, int y, int colour);
int getpixel(int x, int y);
void outtextxy(int x, int y, const char* text);

// Bytes getimage needs: 6 + 4 x ceil(w / 8) x h, or 0xFFFF from 64 KB up.
unsigned imagesize(int x1, int y1, int x2, int y2);
void getimage(int x1, int y1, int x2, int y2, void* buffer);
void putimage(int x, int y, const void* buffer, int operation);

namespace gfx {

// What the hosts and the tests read of the device.
const std::uint8_t* page_pixels(int page);  // 640 x 350 bytes, row after row
std::uint8_t* page_pixels_mutable(int page);
bool is_open();
// Grows whenever the picture on the visual page may have changed (drawing on it, a page flip).
std::uint64_t visual_generation();

// A part of the page, in page pixels.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};
// Appends to `out` the parts of the visual page that may have changed since the last call (a
// few rectangles; a page flip or a clear gives the whole page), and forgets them. For a host
// that sends only what changed.
void take_visual_changes(std::vector<Rect>& out);

// 8 x 8 glyph rows for outtextxy; bit 7 is the leftmost pixel.
const std::uint8_t* glyph8x8(unsigned char ch);
// Console text: one 8 x 14 cell drawn with its ground, as the BIOS writes text in graphics modes.
void draw_console_cell(int col, int row, unsigned char ch, int colour);
void scroll_console_up(int rows);

// An image buffer, as getimage would fill it, of w x h colour numbers (row after row).
std::vector<std::uint8_t> make_image(int width, int height, const std::uint8_t* pixels);

// The EGA palette as 0xRRGGBB.
extern const std::uint32_t ega_palette[16];

}  // namespace gfx
