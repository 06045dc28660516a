// Benchmarks of the drawing a player waits on: full-screen fills, window saves and restores, sprites.
#include <benchmark/benchmark.h>

#include <vector>

#include "graphics.h"
#include "still_host.h"

namespace {

// The host member is built before the constructor body runs, so its address is already good when
// set_host takes it, and initgraph comes after because it needs a host to open on.
struct OpenDevice {
    OpenDevice()
    {
        pc::set_host(&host);
        int driver = EGA64, mode = EGA64HI;
        initgraph(&driver, &mode, "");
    }
    StillHost host;
};

OpenDevice& device()
{
    // Built on the first call and kept to the end of the run, so the benchmarks share one opened
    // device and the opening stays outside their timed loops.
    static OpenDevice open;
    return open;
}

void PatternedBackground(benchmark::State& state)
{
    device();
    setfillstyle(CLOSE_DOT_FILL, 1);
    for (auto _ : state)
        bar(0, 0, 639, 349);
}
BENCHMARK(PatternedBackground);

void SaveAndRestoreLargestWindow(benchmark::State& state)
{
    device();
    std::vector<unsigned char> buffer(imagesize(80, 31, 568, 282));
    for (auto _ : state) {
        getimage(80, 31, 568, 282, buffer.data());
        putimage(80, 31, buffer.data(), COPY_PUT);
    }
}
BENCHMARK(SaveAndRestoreLargestWindow);

void SpriteWithMask(benchmark::State& state)
{
    device();
    std::vector<unsigned char> sprite(imagesize(0, 0, 31, 31));
    getimage(0, 0, 31, 31, sprite.data());
    for (auto _ : state) {
        // With d on the page and s in the sprite, (d & s) | s = s, so each pass ends with the
        // sprite itself.
        putimage(300, 150, sprite.data(), AND_PUT);
        putimage(300, 150, sprite.data(), OR_PUT);
    }
}
BENCHMARK(SpriteWithMask);

void TextLine(benchmark::State& state)
{
    device();
    setcolor(15);
    for (auto _ : state)
        outtextxy(96, 53, " 1  - Uncover CARDS, trying to SCORE maximum 21's.");
}
BENCHMARK(TextLine);

}  // namespace
