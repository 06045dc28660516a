// Every far-memory request of a program's main paths made to fail in turn: the program must answer
// with the notice or with what the game does without the block, and play on to its goodbye.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "graphics.h"
#include "random_play.h"
#include "screen.h"

namespace kit {

// How each game's main paths begin: the menu's memory box, display panel, instructions and message,
// then in play the instructions and the memory notice. Each step waits long enough for a notice's
// pause, so that the next step is not lost in it; the game's own steps follow.
inline const char* const far_menu_paths = R"(wait 300
key Space
wait 2600
key F2
wait 2600
key F3
wait 2600
key Space
wait 2600
key g
wait 2600
key Space
wait 2600
key m
wait 2600
key Space
wait 2600
key p
wait 2600
key F1
wait 2600
key Space
wait 2600
key F2
wait 2600
)";

// What one run with request `number` failing did.
struct FaultRun {
    unsigned long requests = 0;      // made in the whole run
    unsigned long failed_bytes = 0;  // what the failed request asked for
    bool notice_seen = false;        // the not-enough-memory notice stood after the failure
    ProgramRun run;
    std::string out_of_bounds;  // the first word out of its bounds, if any
};

// True while `text` stands in the 8 x 8 font at (x, y) of the visual page in the text colour.
inline bool text_on_screen(const char* text, int x, int y)
{
    const std::uint8_t* page = gfx::page_pixels(getvisualpage());
    for (int i = 0; text[i]; ++i) {
        const std::uint8_t* rows = gfx::glyph8x8(static_cast<unsigned char>(text[i]));
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b) {
                const bool lit = page[(y + r) * SCREEN_WIDTH + x + 8 * i + b] == colours.text_colour;
                if (lit != (((rows[r] >> (7 - b)) & 1) != 0))
                    return false;
            }
    }
    return true;
}

// The toolkit's not-enough-memory notice, in window 0 borrowed at cells (10, 10) to (70, 12): its
// text begins on the first text cell, after a blank.
inline bool notice_standing() { return text_on_screen("ERROR: NOT ENOUGH MEMORY", 8 * 13, 14 * 11 - 3); }

inline FaultRun run_with_failing_request(const Program& program, const std::string& script, unsigned long number,
                                         const std::function<std::string()>& out_of_bounds, std::int64_t epoch)
{
    FaultRun f;
    f.run = run_program_on_script(
        program, script,
        [&] {
            if (!f.notice_seen && (number == 0 || pc::far_requests() >= number) && notice_standing())
                f.notice_seen = true;
            if (f.out_of_bounds.empty())
                f.out_of_bounds = out_of_bounds();
        },
        number, epoch);
    f.requests = pc::far_requests();
    f.failed_bytes = pc::failed_far_request_bytes();
    return f;
}

struct FaultTotals {
    unsigned long requests = 0;  // in the path without failures
    unsigned long with_notice = 0, game_handled = 0;
    std::string faults;  // one line per request whose failure was not survived
    std::string sizes;   // the bytes each request asked for, in order
};

// Request 1, 2, ... of the script's path (played from the calendar time `epoch`), each failing alone, until a run makes
// no request of that number. Without failures the path must end with the program's own exit 0 and no notice; with one
// it must end so too, with the notice unless the failed request's size is one the game handles itself (`game_handles`).
inline FaultTotals fail_each_far_request(const Program& program, const std::string& script,
                                         const std::function<void()>& fresh_game,
                                         const std::function<std::string()>& out_of_bounds,
                                         const std::set<unsigned long>& game_handles, std::int64_t epoch = 1700000000)
{
    FaultTotals totals;
    fresh_game();
    const FaultRun clean = run_with_failing_request(program, script, 0, out_of_bounds, epoch);
    totals.requests = clean.requests;
    std::ostringstream faults;
    if (clean.run.end != RandomPlayEnd::program_exited || clean.run.status != 0 || !clean.out_of_bounds.empty())
        faults << "without failures the path does not end with the goodbye: " << clean.out_of_bounds << "\n";
    if (clean.notice_seen)
        faults << "without failures the notice stood: it cannot tell a failure\n";
    for (unsigned long n = 1;; ++n) {
        fresh_game();
        const FaultRun f = run_with_failing_request(program, script, n, out_of_bounds, epoch);
        if (f.requests < n)
            break;
        const bool own = game_handles.count(f.failed_bytes) != 0;
        std::ostringstream why;
        if (f.run.end != RandomPlayEnd::program_exited)
            why << "the script ran out before the goodbye (a hang, or keys that no longer answer); ";
        else if (f.run.status != 0)
            why << "exit status " << f.run.status << "; ";
        if (!f.out_of_bounds.empty())
            why << "out of bounds: " << f.out_of_bounds << "; ";
        if (!own && !f.notice_seen)
            why << "no notice; ";
        if (!why.str().empty())
            faults << "request " << n << " (" << f.failed_bytes << " bytes): " << why.str() << "\n";
        ++(own ? totals.game_handled : totals.with_notice);
        totals.sizes += (n > 1 ? " " : "") + std::to_string(f.failed_bytes) + (own ? "*" : "");
    }
    totals.faults = faults.str();
    return totals;
}

// Tells what `program`'s run of fail_each_far_request found, and checks what holds for every game:
// each failure survived, and at least `notices` answered with the notice.
inline void expect_far_faults_survived(const char* program, const FaultTotals& totals, unsigned long notices = 10)
{
    std::printf(
        "%s: %lu far requests in the main paths, each failed in turn: %lu with the notice, %lu as the game "
        "does without the block (*): %s\n",
        program, totals.requests, totals.with_notice, totals.game_handled, totals.sizes.c_str());
    EXPECT_EQ(totals.faults, "");
    EXPECT_GE(totals.with_notice, notices);
}

}  // namespace kit
