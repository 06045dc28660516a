// ZANTOR IV on the fresh test machine: the shell alone gives it a moving title, a play loop whose
// buttons reach the game, an exit, a picture sheet and robustness under random play.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fourth_game.h"
#include "random_play.h"
#include "test_machine.h"
#include "title_pictures.h"

namespace fourth_game {

namespace {

const std::string to_play = "wait 300\nkey Space\nwait 300\nkey p\nwait 500\n";
const std::string flip = "click 570 42\nwait 300\n";

void reset_records() { fourth = FourthGame{}; }

class FourthMachine : public ProgramMachine {
protected:
    FourthMachine() : ProgramMachine(fourth_program, reset_records) {}

    // The program from its start on the script: its exit status, or -1 when the script ran out.
    int run(const std::string& script, std::function<void()> watch = {})
    {
        return play(script, std::move(watch)) ? -1 : exit_status;
    }
    double ms() const { return now_ms(); }

    static std::vector<std::uint8_t> box(int x, int y, int w, int h)
    {
        std::vector<std::uint8_t> out;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                out.push_back(static_cast<std::uint8_t>(pixel(x + i, y + j)));
        return out;
    }
};

// The balloons start at (40, 144), the height the program's record gives, and both loops step
// on the title screen though the game wrote nothing of them but two calls in its tick.
TEST_F(FourthMachine, TitleLoopsStepFromTheShell)
{
    std::vector<std::vector<std::uint8_t>> balloons, emblems;
    std::int16_t seen = 0;
    run("wait 600\n", [&] {
        if (title_loops.title_anim.frame != 0 && title_loops.title_anim.frame != seen) {
            seen = title_loops.title_anim.frame;
            balloons.push_back(box(40, 144, 32, 32));
            emblems.push_back(box(title_loops.emblem_anim.x, title_loops.emblem_anim.y, 40, 13));
        }
    });
    ASSERT_GE(balloons.size(), 2u);
    EXPECT_NE(balloons.front(), balloons.back()) << "the balloons never stepped";
    EXPECT_NE(emblems.front(), emblems.back()) << "the emblem never stepped";
}

// Five clicks on FLIP reach the game's button; EXIT and (E)xit then end the program with status 0.
TEST_F(FourthMachine, FlipButtonReachesTheGameAndExitEnds)
{
    // EXIT is the fifth band under FLIP, SOUND, PAUSE and BOSS; Esc confirms it.
    const std::string exit_game = "click 570 154\nwait 500\nkey Esc\nwait 800\n";
    const int status = run(to_play + flip + flip + flip + flip + flip + exit_game + "key e\nwait 20000\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fourth.flips, 5);
    EXPECT_LE(fourth.heads, fourth.flips);
}

// The contact sheet holds the shell's 28 title pictures and nothing of its own.
TEST(FourthPictures, TheTitleComesForNothing)
{
    PictureList pictures;
    add_program_pictures(fourth_program, pictures);
    ASSERT_EQ(pictures.size(), static_cast<std::size_t>(BALLOON_FRAMES + EMBLEM_FRAMES));
    EXPECT_EQ(pictures.front().label, "balloons 1");
    EXPECT_EQ(pictures.back().label, "emblem 16");
}

// Random keys and clicks: no report, no hang, never more heads than flips.
TEST(FourthRandomPlay, StaysInBounds)
{
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        std::string fault;
        run_random_play(fourth_program, random_play_script(RandomPlay{seed, 1500}), [&] {
            if (fourth.heads > fourth.flips && fault.empty())
                fault = std::to_string(fourth.heads) + " heads in " + std::to_string(fourth.flips) + " flips";
        });
        EXPECT_EQ(fault, "") << "seed " << seed;
    }
}

}  // namespace

}  // namespace fourth_game
