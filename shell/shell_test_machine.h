// The shell's test program on a fresh headless machine, with helpers to run scripts and read the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script.h"
#include "test_machine.h"
#include "test_program.h"

namespace kit {

class ShellMachine : public TestMachine {
protected:
    pc::HeadlessHost host;

    void SetUp() override
    {
        reset_test_machine(shell_test::program);
        pc::set_host(&host);
    }

    void TearDown() override { end_test_machine(); }

    // Graphics as the program entry leaves it before its menu: mouse shown, background painted.
    void start_screen()
    {
        start_graphics();
        paint_background();
    }

    // Runs f until the script is used up and the program waits for more; false if f returned.
    template <typename F> bool waits_after_script(F f)
    {
        try {
            f();
        } catch (const pc::ScriptEnded&) {
            return true;
        }
        return false;
    }

    // Runs f to the program's end and gives its exit status (-1 when f returned).
    template <typename F> int exit_status(F f)
    {
        try {
            f();
        } catch (const pc::ProgramExit& e) {
            return e.status;
        }
        return -1;
    }

    double now_ms() { return static_cast<double>(host.now_us()) / 1000.0; }
};

}  // namespace kit
