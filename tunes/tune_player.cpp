// The background tune player: ten tunes stepped by the timer tick on the PC speaker.
#include "tune_player.h"

#include <iterator>

#include "bios_keys.h"
#include "pc.h"
#include "sound_switch.h"

namespace kit {

std::atomic<std::int16_t> tune_busy{0};

// Each tune is (frequency, duration) pairs; below 25 Hz is a rest; one tick is worth 50 units.
// clang-format off
static const std::int16_t tune1[] = {
    0, 0, 262, 100, 247, 100, 262, 100, 0, 100, 131, 150, 0, 100, 131, 150,
    0, 100, 196, 100, 175, 100, 165, 100, 196, 150, 262, 100, 247, 100, 262, 200,
    330, 100, 294, 100, 262, 100, 294, 100, 0, 100, 147, 100, 0, 100, 147, 100,
    0, 100, 294, 100, 262, 100, 247, 100, 0, 100, 196, 100, 0, 100, 196, 100,
};
// clang-format on
static_assert(std::size(tune1) == 64);
// clang-format off
static const std::int16_t tune2[] = {
    0, 0, 0, 50, 523, 50, 0, 50, 0, 50, 0, 50, 523, 50, 0, 50,
    523, 100, 494, 100, 440, 100, 392, 300, 494, 200, 587, 100, 880, 300, 0, 50,
    880, 300, 0, 50, 880, 300, 0, 100,
};
// clang-format on
static_assert(std::size(tune2) == 40);
// clang-format off
static const std::int16_t tune3[] = {
    0, 0, 0, 100, 175, 100, 0, 100, 349, 100, 330, 100, 349, 100, 0, 100,
    220, 100, 0, 100, 233, 100, 0, 100, 349, 100, 0, 100, 220, 100, 0, 100,
    349, 100, 0, 100, 196, 100, 0, 100, 330, 100, 0, 100, 349, 200,
};
// clang-format on
static_assert(std::size(tune3) == 46);
// clang-format off
static const std::int16_t tune4[] = {
    0, 0, 698, 100, 880, 100, 784, 100, 880, 100, 698, 100, 880, 100, 784, 100,
    880, 100, 698, 100, 880, 100, 784, 100, 880, 100, 588, 100, 698, 100, 660, 100,
    698, 100, 588, 100, 698, 100, 660, 100, 698, 100, 588, 100, 698, 100, 660, 100,
    698, 100, 494, 100, 0, 100, 392, 100, 0, 100, 588, 100, 0, 100, 494, 100,
    0, 100, 698, 100, 0, 100, 588, 100, 0, 100, 784, 100, 880, 100, 784, 100,
    698, 100, 660, 100, 698, 100, 660, 100, 588, 100, 524, 100, 588, 100, 524, 100,
    466, 100, 440, 100, 0, 100, 588, 100, 524, 100, 494, 100, 524, 100, 494, 100,
    440, 100, 392, 100, 440, 100, 392, 100, 349, 100, 330, 100, 349, 100, 330, 100,
    294, 100, 262, 100, 0, 100, 524, 100, 494, 100, 524, 100, 0, 100, 330, 100,
    0, 100, 349, 100, 0, 100, 524, 100, 0, 100, 330, 100, 0, 100, 524, 100,
    0, 100, 294, 100, 0, 100, 494, 100, 0, 100, 524, 400, 0, 50,
};
// clang-format on
static_assert(std::size(tune4) == 174);
static const std::int16_t tune5[] = {
    0, 0, 294, 400, 247, 200, 196, 400, 147, 200, 196, 200, 247, 200, 294, 400,
};
static_assert(std::size(tune5) == 16);
// clang-format off
static const std::int16_t tune6[] = {
    0, 0, 392, 100, 220, 100, 392, 100, 220, 100, 392, 100, 220, 100, 392, 100,
    262, 100, 392, 100, 262, 100, 392, 100, 262, 100, 392, 100, 220, 100, 392, 100,
    220, 100, 392, 100, 220, 100, 392, 100,
};
// clang-format on
static_assert(std::size(tune6) == 40);
// clang-format off
static const std::int16_t tune7[] = {
    0, 0, 587, 100, 262, 100, 587, 100, 294, 100, 587, 100, 330, 100, 587, 100,
    349, 100, 587, 100, 392, 100, 587, 100, 440, 100, 494, 100, 523, 100, 587, 100,
    523, 100, 659, 100, 523, 100, 494, 100, 523, 100,
};
// clang-format on
static_assert(std::size(tune7) == 42);
static const std::int16_t tune8[] = {
    0, 0, 330, 100, 392, 100, 494, 100, 587, 200, 0, 100, 494, 100, 587, 400,
};
static_assert(std::size(tune8) == 16);
static const std::int16_t tune9[] = {
    0, 0, 330, 100, 392, 100, 494, 100, 349, 100, 440, 100, 523, 100,
};
static_assert(std::size(tune9) == 14);

struct Tune {
    const std::int16_t* words;
    std::int16_t count;
};

// Numbers 0 and 1 select the same tune.
// clang-format off
static const Tune tune_table[10] = {
    {tune1, std::size(tune1)}, {tune1, std::size(tune1)}, {tune2, std::size(tune2)},
    {tune3, std::size(tune3)}, {tune4, std::size(tune4)}, {tune5, std::size(tune5)},
    {tune6, std::size(tune6)}, {tune7, std::size(tune7)}, {tune8, std::size(tune8)},
    {tune9, std::size(tune9)},
};
// clang-format on

static constexpr int units_per_tick = 50;
static constexpr int lowest_tone = 25;

// Shared with tune_tick, which runs on the host's timer thread: start_tune writes the step words
// only while tune_busy is 0 and publishes them with its store of 1; the handler writes them only
// while tune_busy is 1.
struct TunePlayer {
    std::atomic<const std::int16_t*> words{nullptr};
    std::atomic<std::int16_t> count{0};
    std::atomic<std::int16_t> index{0};
    std::atomic<std::int16_t> duration{0};
    std::atomic<std::int16_t> elapsed{0};
    std::atomic<pc::TickHandler> previous{nullptr};
    bool installed = false;  // main thread only
    bool ticking = false;    // main thread only: the tick source runs, so tunes can end
};

static TunePlayer player;

static bool valid_tune(int n) { return n >= 0 && n <= 9; }

static void play_next_pair()
{
    const std::int16_t* words = player.words.load();
    std::int16_t i = player.index.load();
    const std::int16_t hz = words[i++];
    if (hz < lowest_tone || sound_on.load() == 0) {
        pc::nosound();
    } else {
        pc::sound(static_cast<unsigned>(hz));
    }
    player.duration.store(words[i++]);
    player.index.store(i);
    player.elapsed.store(0);
}

static void step_tune()
{
    const std::int16_t elapsed = static_cast<std::int16_t>(player.elapsed.load() + units_per_tick);
    player.elapsed.store(elapsed);
    if (elapsed < player.duration.load())
        return;
    if (player.index.load() >= player.count.load()) {
        pc::nosound();
        tune_busy.store(0);
        return;
    }
    play_next_pair();
}

void tune_tick()
{
    if (tune_busy.load() == 1)
        step_tune();
    const pc::TickHandler previous = player.previous.load();
    if (previous)
        previous();
}

void install_tune_player()
{
    if (player.installed)
        return;
    player.previous.store(pc::get_tick_vector());
    pc::set_tick_vector(tune_tick);
    player.installed = true;
    player.ticking = pc::start_tick_source();
    // Without ticks a started tune would never end and every wait on it would hang.
    if (!player.ticking) {
        pc::set_tick_vector(player.previous.load());
        player.installed = false;
    }
}

void remove_tune_player()
{
    if (player.ticking)
        pc::stop_tick_source();
    player.ticking = false;
    if (player.installed)
        pc::set_tick_vector(player.previous.load());
    player.installed = false;
    tune_busy.store(0);
}

void start_tune(int n)
{
    if (tune_busy.load() == 1)
        return;
    player.words.store(nullptr);
    if (!player.ticking || !valid_tune(n))
        return;
    const Tune& tune = tune_table[n];
    player.words.store(tune.words);
    player.count.store(tune.count);
    player.duration.store(units_per_tick);
    player.index.store(0);
    player.elapsed.store(0);
    tune_busy.store(1);
}

void tune_key(int code)
{
    switch (code) {
    case key::F4: start_tune(1); break;
    case key::F5: start_tune(2); break;
    case key::F6: start_tune(3); break;
    case key::F7: start_tune(4); break;
    default: break;
    }
}

static int step_ticks(int duration)
{
    const int ticks = (duration + units_per_tick - 1) / units_per_tick;
    return ticks < 1 ? 1 : ticks;
}

int tune_length_ticks(int n)
{
    if (!valid_tune(n))
        return 0;
    const Tune& tune = tune_table[n];
    int ticks = 1;  // the tick that finds the last step over and ends the tune
    for (int i = 1; i < tune.count; i += 2)
        ticks += step_ticks(tune.words[i]);
    return ticks;
}

}  // namespace kit
