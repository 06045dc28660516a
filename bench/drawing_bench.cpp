// Drawing against its limit: the primitives, a whole play screen drawn afresh, and a plain page copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics.h"
#include "screen.h"
#include "still_host.h"
#include "windows.h"

using namespace kit;

namespace {

struct OpenDevice {
    OpenDevice()
    {
        pc::set_host(&host);
        int driver = EGA64, mode = EGA64HI;
        initgraph(&driver, &mode, "");
    }
    StillHost host;
};

void open_device() { static OpenDevice open; }

// The limit: one page's bytes copied as they are.
void PageCopy(benchmark::State& state)
{
    open_device();
    std::vector<std::uint8_t> copy(SCREEN_WIDTH * SCREEN_HEIGHT);
    for (auto _ : state) {
        std::memcpy(copy.data(), gfx::page_pixels(0), copy.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(copy.size()));
}
BENCHMARK(PageCopy);

void LineAcross(benchmark::State& state)
{
    open_device();
    setcolor(14);
    for (auto _ : state)
        line(0, 0, 639, 349);
}
BENCHMARK(LineAcross);

void RectangleOutline(benchmark::State& state)
{
    open_device();
    setcolor(15);
    for (auto _ : state)
        rectangle(80, 31, 568, 282);
}
BENCHMARK(RectangleOutline);

void SolidCardBar(benchmark::State& state)
{
    open_device();
    setfillstyle(SOLID_FILL, 7);
    for (auto _ : state)
        bar(100, 100, 147, 163);
}
BENCHMARK(SolidCardBar);

void FramedWindow(benchmark::State& state)
{
    open_device();
    for (auto _ : state)
        draw_frame(80, 42, 568, 282, " WELCOME TO ZANTOR II ");
}
BENCHMARK(FramedWindow);

// A play screen as the games build one: the patterned background, a framed board of 25 cards
// with their numbers, a framed button column of seven faces and a status line.
void draw_play_screen()
{
    paint_background();
    draw_frame(16, 30, 420, 330, " BOARD ");
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            int x = 30 + col * 78, y = 44 + row * 56;
            setfillstyle(SOLID_FILL, 15);
            bar(x, y, x + 64, y + 48);
            setcolor(0);
            rectangle(x, y, x + 64, y + 48);
            setcolor(4);
            outtextxy(x + 24, y + 20, "21");
        }
    draw_frame(460, 30, 620, 330, " ");
    const char* faces[] = {"DEAL", "STAND", "BET", "SOUND", "PAUSE", "BOSS", "EXIT"};
    for (int i = 0; i < 7; ++i) {
        int y = 44 + i * 40;
        setfillstyle(SOLID_FILL, 7);
        bar(476, y, 604, y + 28);
        setcolor(15);
        line(476, y, 604, y);
        line(476, y, 476, y + 28);
        setcolor(8);
        line(604, y, 604, y + 28);
        line(476, y + 28, 604, y + 28);
        setcolor(0);
        outtextxy(508, y + 10, faces[i]);
    }
    setcolor(14);
    outtextxy(16, 338, "BANK 49995   BET 5   LIVES 3");
}

void FullPlayScreenRedraw(benchmark::State& state)
{
    open_device();
    for (auto _ : state)
        draw_play_screen();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * SCREEN_WIDTH * SCREEN_HEIGHT);
}
BENCHMARK(FullPlayScreenRedraw);

}  // namespace
