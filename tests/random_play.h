// Seeded random play for the games' robustness tests: a program driven by thousands of random
// keys and mouse actions on the headless host, with a watch that checks the game's words.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "headless_host.h"
#include "program.h"
#include "test_machine.h"

struct RandomPlay {
    std::uint32_t seed;
    int events;          // keys, clicks, presses, releases and moves after Play is chosen
    int x1 = 0, y1 = 0;  // where the pointer goes: the play screen, or a window of it
    int x2 = 639, y2 = 349;
    int escape_percent = 1;  // Esc is rare, so that most of the run stays in one game
};

// Title screen, Play, then the random events with random waits between them.
inline std::string random_play_script(const RandomPlay& play)
{
    static const char* const keys[] = {
        "a",  "m",  "o",  "n",  "b",  "e",  "z",  "1",    "5",    "Space", "Enter", "Backspace", "Tab",  "F1",
        "F2", "F3", "F4", "F5", "F6", "F7", "Up", "Down", "Left", "Right", "PgUp",  "PgDn",      "Home", "Del"};
    std::mt19937 random(play.seed);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto x = [&] { return play.x1 + below(play.x2 - play.x1 + 1); };
    auto y = [&] { return play.y1 + below(play.y2 - play.y1 + 1); };
    std::string script = "wait 300\nkey Space\nwait 300\nkey p\nwait 500\n";
    for (int i = 0; i < play.events; ++i) {
        int kind = below(100);
        if (kind < play.escape_percent)
            script += "key Esc\n";
        else if (kind < 20)
            script += std::string("key ") + keys[below(sizeof keys / sizeof *keys)] + "\n";
        else if (kind < 60)
            script += "click " + std::to_string(x()) + " " + std::to_string(y()) + (below(10) == 0 ? " right\n" : "\n");
        else if (kind < 70)
            script += below(2) ? "press\n" : "release\n";
        else
            script += "move " + std::to_string(x()) + " " + std::to_string(y()) + "\n";
        int pause = below(4) == 0 ? below(2000) : below(60);
        script += "wait " + std::to_string(pause) + "\n";
    }
    return script;
}

enum class RandomPlayEnd { script_used_up, program_exited };

// Runs the whole program from a fresh machine on the script; `watch` is called at every poll
// and wait. The far heap's budget is left as the test set it.
inline RandomPlayEnd run_random_play(const Program& program, const std::string& script, std::function<void()> watch,
                                     std::int64_t epoch = 1700000000)
{
    pc::HeadlessHost::Options options;
    options.epoch = epoch;
    pc::HeadlessHost host(options);
    reset_test_machine(program);
    pc::set_host(&host);
    host.set_watch(std::move(watch));
    host.load_script(script);
    RandomPlayEnd end = RandomPlayEnd::script_used_up;
    try {
        program_entry(program);
    } catch (const pc::ScriptEnded&) {
    } catch (const pc::ProgramExit&) {
        end = RandomPlayEnd::program_exited;
    }
    host.set_watch(nullptr);
    end_test_machine();
    return end;
}
