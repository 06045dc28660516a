// Seeded random play for the games' robustness tests: a program driven by thousands of random
// keys and mouse actions on the headless host, with a watch that checks the game's words.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "headless_host.h"
#include "program.h"
#include "test_machine.h"

namespace kit {

struct RandomPlay {
    std::uint32_t seed;
    int events;          // keys, clicks, presses, releases and moves after Play is chosen
    int x1 = 0, y1 = 0;  // where the pointer goes: the play screen, or a window of it
    int x2 = 639, y2 = 349;
    int escape_percent = 1;  // Esc is rare, so that most of the run stays in one game
};

// Program time before the first random event: the title screen and the choice of Play.
constexpr std::uint64_t random_play_lead_ms = 1100;

// Title screen, Play, then the random events with random waits between them. `starts_ms`, when
// given, receives the program time at which each event is played.
inline std::string random_play_script(const RandomPlay& play, std::vector<std::uint64_t>* starts_ms = nullptr)
{
    static const char* const keys[] = {
        "a",  "m",  "o",  "n",  "b",  "e",  "z",  "1",    "5",    "Space", "Enter", "Backspace", "Tab",  "F1",
        "F2", "F3", "F4", "F5", "F6", "F7", "Up", "Down", "Left", "Right", "PgUp",  "PgDn",      "Home", "Del"};
    std::mt19937 random(play.seed);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto x = [&] { return play.x1 + below(play.x2 - play.x1 + 1); };
    auto y = [&] { return play.y1 + below(play.y2 - play.y1 + 1); };
    std::string script = "wait 300\nkey Space\nwait 300\nkey p\nwait 500\n";
    std::uint64_t at_ms = random_play_lead_ms;
    for (int i = 0; i < play.events; ++i) {
        if (starts_ms)
            starts_ms->push_back(at_ms);
        int kind = below(100);
        if (kind < play.escape_percent)
            script += "key Esc\n";
        else if (kind < 20)
            script += std::string("key ") + keys[below(sizeof keys / sizeof *keys)] + "\n";
        else if (kind < 60) {
            script += "click " + std::to_string(x()) + " " + std::to_string(y()) + (below(10) == 0 ? " right\n" : "\n");
            at_ms += 100;  // the click's hold
        } else if (kind < 70)
            script += below(2) ? "press\n" : "release\n";
        else
            script += "move " + std::to_string(x()) + " " + std::to_string(y()) + "\n";
        int pause = below(4) == 0 ? below(2000) : below(60);
        script += "wait " + std::to_string(pause) + "\n";
        at_ms += static_cast<unsigned>(pause);
    }
    return script;
}

enum class RandomPlayEnd { script_used_up, program_exited };

struct ProgramRun {
    RandomPlayEnd end = RandomPlayEnd::script_used_up;
    int status = 0;  // the program's exit status when it exited
};

// Runs the whole program from a fresh machine (the default far budget) on the script; `watch` is
// called at every poll and wait. `failing_far_request`, when not 0, is the number of the far
// request made to fail.
inline ProgramRun run_program_on_script(const Program& program, const std::string& script, std::function<void()> watch,
                                        unsigned long failing_far_request = 0, std::int64_t epoch = 1700000000)
{
    pc::HeadlessHost::Options options;
    options.epoch = epoch;
    pc::HeadlessHost host(options);
    reset_test_machine(program);
    pc::fail_far_request(failing_far_request);
    pc::set_host(&host);
    host.set_watch(std::move(watch));
    host.load_script(script);
    ProgramRun run;
    try {
        program_entry(program);
    } catch (const pc::ScriptEnded&) {
    } catch (const pc::ProgramExit& e) {
        run.end = RandomPlayEnd::program_exited;
        run.status = e.status;
    }
    host.set_watch(nullptr);
    end_test_machine();
    return run;
}

inline RandomPlayEnd run_random_play(const Program& program, const std::string& script, std::function<void()> watch)
{
    return run_program_on_script(program, script, std::move(watch)).end;
}

// ---- the long run: many seeds, each a fresh program, each game it plays checked at the menu ----

// What a long run needs of one game.
struct LongRunGame {
    const Program* program = nullptr;
    std::function<void()> fresh_game;                   // the game's words as a fresh program has them
    std::function<std::string()> out_of_bounds;         // empty while every word is within its bounds
    std::vector<RandomPlay> areas;                      // seed and events are set per run
    std::function<void(std::uint32_t seed)> start_run;  // optional: before each run
    // Optional: the far bytes the game's own records may keep from one game to the next (a sign's
    // background, freed when the sign is next shown).
    std::function<unsigned long()> kept_between_games;
};

// Every game played from the menu is one pass: when it begins and when it returns to the menu,
// the message stack, the saved window and menu backgrounds and the far heap must be where they
// were when the first pass began.
struct PassCheck {
    void (*play_game)() = nullptr;  // the game's own
    std::function<unsigned long()> kept;
    bool have_level = false;
    unsigned long far_left = 0;
    int message_depth = 0, message_unsaved = 0;
    std::vector<bool> saved;  // windows, then menus
    int passes = 0, levels_checked = 0;
    std::string fault;

    std::vector<bool> saved_now() const
    {
        const ScreenTables& t = the_program().tables;
        std::vector<bool> now;
        for (int i = 0; i < t.window_count; ++i)
            now.push_back(t.windows[i].saved_image != nullptr);
        for (int i = 0; i < t.menu_count; ++i)
            now.push_back(t.menus[i].saved_image != nullptr);
        return now;
    }
    unsigned long far_left_now() const { return pc::farcoreleft() + (kept ? kept() : 0); }
    void compare(const char* when)
    {
        if (!have_level) {
            have_level = true;
            far_left = far_left_now(), message_depth = kit::messages.message_depth,
            message_unsaved = kit::messages.message_unsaved;
            saved = saved_now();
            return;
        }
        ++levels_checked;
        std::string why;
        if (far_left_now() != far_left)
            why += "far memory left " + std::to_string(far_left_now()) + ", was " + std::to_string(far_left) + "; ";
        if (kit::messages.message_depth != message_depth || kit::messages.message_unsaved != message_unsaved)
            why += "message stack " + std::to_string(kit::messages.message_depth) + "+" +
                std::to_string(kit::messages.message_unsaved) + ", was " + std::to_string(message_depth) + "+" +
                std::to_string(message_unsaved) + "; ";
        if (saved_now() != saved)
            why += "a window or menu still holds its background; ";
        if (!why.empty() && fault.empty())
            fault = std::string(when) + " game " + std::to_string(passes) + ": " + why;
    }
};
inline PassCheck pass_check;

inline void checked_play_game()
{
    ++pass_check.passes;
    pass_check.compare("at the start of");
    pass_check.play_game();
    pass_check.compare("at the end of");
}

struct LongRunTotals {
    long long events = 0;
    std::uint64_t program_us = 0;
    int runs = 0, passes = 0, failures = 0;
    int levels_checked = 0;  // menu levels compared with the first game's
};

constexpr int long_run_events_per_run = 10000;

inline long long environment_number(const char* name, long long otherwise)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : otherwise;
}

// One run from a fresh program: the seed's script until it is used up or the program ends.
// Returns the first fault, empty when none; adds what was played to the totals.
inline std::string long_run_one(const LongRunGame& g, std::uint32_t seed, LongRunTotals& totals)
{
    RandomPlay play = g.areas[seed % g.areas.size()];
    play.seed = seed;
    play.events = long_run_events_per_run;
    std::vector<std::uint64_t> starts_ms;
    const std::string script = random_play_script(play, &starts_ms);
    g.fresh_game();
    if (g.start_run)
        g.start_run(seed);
    Program checked = *g.program;
    checked.game.play_game = checked_play_game;
    pass_check = PassCheck{};
    pass_check.play_game = g.program->game.play_game;
    pass_check.kept = g.kept_between_games;
    std::string fault;
    std::uint64_t end_us = 0;
    run_random_play(checked, script, [&] {
        if (fault.empty())
            fault = g.out_of_bounds();
        end_us = pc::host().now_us();
    });
    set_program(*g.program);
    if (fault.empty())
        fault = pass_check.fault;
    long long events = 0;
    while (events < static_cast<long long>(starts_ms.size()) && starts_ms[events] * 1000 <= end_us)
        ++events;
    totals.events += events;
    totals.program_us += end_us;
    totals.passes += pass_check.passes;
    totals.levels_checked += pass_check.levels_checked;
    ++totals.runs;
    std::fprintf(stderr, "%lld events, %.1f program minutes, %d games%s%s\n", events, end_us / 60e6, pass_check.passes,
                 fault.empty() ? "" : ": FAILED: ", fault.c_str());
    return fault;
}

inline std::string this_test_program()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string("TEST_PROGRAM");
}

// Seeds from ZANTOR_RANDOM_PLAY_FIRST_SEED (1) on until ZANTOR_RANDOM_PLAY_EVENTS events (20 000)
// and ZANTOR_RANDOM_PLAY_HOURS hours of program time (0) have been played; ZANTOR_RANDOM_PLAY_SEED
// replays that one seed alone. Each run's line is begun before it runs, so that a sanitizer's
// report or a hang comes after the seed that caused it.
inline LongRunTotals long_random_play(const LongRunGame& g, const char* test_filter)
{
    const long long one_seed = environment_number("ZANTOR_RANDOM_PLAY_SEED", 0);
    const long long events_wanted = environment_number("ZANTOR_RANDOM_PLAY_EVENTS", 20000);
    const double hours_wanted = static_cast<double>(environment_number("ZANTOR_RANDOM_PLAY_HOURS", 0));
    auto seed =
        static_cast<std::uint32_t>(one_seed ? one_seed : environment_number("ZANTOR_RANDOM_PLAY_FIRST_SEED", 1));
    const std::string replay = " " + this_test_program() + " --gtest_filter='" + test_filter + "'";
    std::fprintf(stderr, "%s: replay one seed with: ZANTOR_RANDOM_PLAY_SEED=SEED%s\n", g.program->name, replay.c_str());
    LongRunTotals totals;
    do {
        std::fprintf(stderr, "%s seed %u: ", g.program->name, seed);
        if (!long_run_one(g, seed, totals).empty()) {
            ++totals.failures;
            std::fprintf(stderr, "replay: ZANTOR_RANDOM_PLAY_SEED=%u%s\n", seed, replay.c_str());
        }
        ++seed;
    } while (!one_seed && (totals.events < events_wanted || totals.program_us / 3600e6 < hours_wanted));
    std::fprintf(stderr, "%s: %d runs, %lld events, %.2f program hours, %d games, %d levels checked, %d failed\n",
                 g.program->name, totals.runs, totals.events, totals.program_us / 3600e6, totals.passes,
                 totals.levels_checked, totals.failures);
    return totals;
}

}  // namespace kit
