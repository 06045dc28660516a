// The fresh machine every test above the toolkit starts from: each word the machine, the toolkit,
// the tune player and the shell hold back at its start value, and the page read back as pixels.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics.h"
#include "headless_host.h"
#include "host.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "program.h"
#include "screen.h"
#include "shell.h"
#include "tune_player.h"
#include "windows.h"

namespace kit {

// Everything but the game's own records as a program's start finds it: the machine's services,
// the toolkit's records, the program's windows and menus without saved images or cursors, the
// tune player's words, the shell's records, the program set. The caller then resets its game's
// records (each game's test machine has a reset_records() that names them all) and sets a host.
inline void reset_test_machine(const Program& program)
{
    pc::reset_machine();
    reset_program_records(program);
}

// What a test leaves behind: no tune player on the tick, no screen, no host.
inline void end_test_machine()
{
    remove_tune_player();
    if (gfx::is_open())
        closegraph();
    pc::set_host(nullptr);
}

inline int key_named(const char* name)
{
    std::uint16_t code = 0;
    EXPECT_TRUE(pc::key_code(name, code)) << name;
    return code;
}

// The shown page read back.
struct PageReading {
    static int pixel(int x, int y) { return gfx::page_pixels(0)[y * SCREEN_WIDTH + x]; }
    static std::vector<std::uint8_t> screen_pixels()
    {
        const std::uint8_t* p = gfx::page_pixels(0);
        return std::vector<std::uint8_t>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
    }
    // How many pixels of the box (corners included) are `colour`.
    static int count_colour(int x1, int y1, int x2, int y2, int colour)
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                n += pixel(x, y) == colour;
        return n;
    }
};

// The fixture the shell's and the games' machines build on.
class TestMachine : public ::testing::Test, public PageReading {};

// A program on the fresh machine, its host made anew by each fresh(): the fixture every game's
// machine is. The game's machine names its program and the reset of its records.
class ProgramMachine : public TestMachine {
protected:
    ProgramMachine(const Program& program, void (*reset_records)()) : program_(program), reset_records_(reset_records)
    {
    }

    std::unique_ptr<pc::HeadlessHost> host;
    int exit_status = -1;  // the program's own, when the last play() ended by its exit

    void SetUp() override { fresh(); }
    void TearDown() override
    {
        host->set_watch(nullptr);
        end_test_machine();
    }

    // The machine as the program's start finds it, every record of the toolkit, the shell and the
    // game reset, with a new host whose calendar starts at `epoch`.
    void fresh(std::int64_t epoch = 1700000000)
    {
        if (host)
            TearDown();
        pc::HeadlessHost::Options options;
        options.epoch = epoch;
        host = std::make_unique<pc::HeadlessHost>(options);
        host->set_end_on_script_end(false);  // steps called directly wait without a script
        reset_test_machine(program_);
        reset_records_();
        pc::set_host(host.get());
    }

    // Runs the script through `entry`, the whole program when none is given; `watch` sees every
    // poll and wait and may load more of the script. True when the script ran out while the
    // program still waited for input; false when it exited (`exit_status`) or `entry` returned.
    // Polls after the script ran out go on ending the run until set_end_on_script_end(false).
    bool play(const std::string& script, std::function<void()> watch = {}, void (*entry)() = nullptr)
    {
        host->set_watch(std::move(watch));
        host->set_end_on_script_end(true);
        host->load_script(script);
        exit_status = -1;
        try {
            if (entry)
                entry();
            else
                program_entry(program_);
        } catch (const pc::ScriptEnded&) {
            return true;
        } catch (const pc::ProgramExit& e) {
            exit_status = e.status;
        }
        return false;
    }

    double now_ms() const { return static_cast<double>(host->now_us()) / 1000.0; }

private:
    const Program& program_;
    void (*reset_records_)();
};

// The four ways the one-press tables press each place where a press acts.
enum class Press { quick, click, held, twice };
inline const Press presses[] = {Press::quick, Press::click, Press::held, Press::twice};
inline const char* const press_names[] = {"quick", "click", "held", "twice"};

// A quick tap as the window's batching shows it, a plain click, a press held for a second and
// a half, and a double click.
inline std::string press_at(int x, int y, Press how)
{
    const std::string at = "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
    const std::string click = at + "press\nwait 100\nrelease\nwait 20\n";
    switch (how) {
    case Press::quick: return at + "press\nwait 30\nrelease\nwait 20\n";
    case Press::click: return click;
    case Press::held: return at + "press\nwait 1500\nrelease\nwait 20\n";
    case Press::twice: return click + "wait 40\n" + click;
    }
    return "";
}

// A one-press case's test name: the place's name and the press, as letters, digits and _.
inline std::string press_test_name(const char* place, Press how)
{
    std::string s = std::string(place) + "_" + press_names[static_cast<int>(how)];
    for (char& ch : s)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}

}  // namespace kit
