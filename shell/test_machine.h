// A fresh headless machine for the shell's tests, with helpers to run scripts and read the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics.h"
#include "headless_host.h"
#include "host.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "screen.h"
#include "script.h"
#include "shell.h"
#include "test_program.h"
#include "tune_player.h"
#include "windows.h"

inline int key_named(const char* name)
{
    std::uint16_t code = 0;
    EXPECT_TRUE(pc::key_code(name, code)) << name;
    return code;
}

class ShellMachine : public ::testing::Test {
public:
    static int pixel(int x, int y) { return gfx::page_pixels(0)[y * SCREEN_WIDTH + x]; }

protected:
    pc::HeadlessHost host;

    void SetUp() override
    {
        pc::reset_machine();
        reset_screen_words();
        reset_mouse_words();
        reset_message_words();
        for (WindowRecord& w : shell_test::windows) {
            w.saved_image = nullptr;
            w.cursor_row = w.cursor_col = 0;
        }
        shell_test::menus[0].saved_image = nullptr;
        set_program(shell_test::program);
        tune_busy.store(0);
        sound_on.store(1);
        running = paused = 0;
        pc::set_host(&host);
    }

    void TearDown() override
    {
        remove_tune_player();
        pc::set_host(nullptr);
    }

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

    static std::vector<std::uint8_t> screen()
    {
        const std::uint8_t* p = gfx::page_pixels(0);
        return std::vector<std::uint8_t>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
    }
    double now_ms() { return static_cast<double>(host.now_us()) / 1000.0; }
};
