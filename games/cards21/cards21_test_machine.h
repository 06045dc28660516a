// zantor1 on the fresh test machine for the game's tests: rigged deals, scripts, the speaker.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cards21.h"
#include "cards21_game.h"
#include "test_machine.h"

namespace cards21 {

using namespace kit;

// A cell as a test writes it: rank A 2..9 T J Q K and suit S D H C ("7D"), "BB" a balloon, "GG"
// the grenade, "--" left as dealt.
inline void rig_cell(int row, int col, const std::string& token)
{
    auto& b = board;
    if (token == "--")
        return;
    if (token == "BB" || token == "GG") {
        b.cell_suit[row][col] = token == "BB" ? BALLOON_SUIT : GRENADE_SUIT;
        b.cell_rank[row][col] = b.cell_value[row][col] = 0;
        return;
    }
    static const std::string ranks = "A23456789TJQK", suits = "SDHC";
    const int rank = static_cast<int>(ranks.find(token[0])) + 1;
    const int suit = static_cast<int>(suits.find(token[1])) + 1;
    b.cell_suit[row][col] = static_cast<std::uint8_t>(suit);
    b.cell_rank[row][col] = static_cast<std::uint8_t>(rank);
    b.cell_value[row][col] = static_cast<std::uint8_t>(rank > 10 ? 10 : rank);
}

// Up to 25 tokens, row after row, separated by blanks.
inline void rig_board(const std::string& layout)
{
    std::size_t pos = 0;
    for (int i = 0; i < 25; ++i) {
        while (pos < layout.size() && layout[pos] == ' ')
            ++pos;
        if (pos + 2 > layout.size())
            return;
        rig_cell(i / 5, i % 5, layout.substr(pos, 2));
        pos += 2;
    }
}

inline int cell_centre_x(int col) { return cell_x(col) + 16; }
inline int cell_centre_y(int row) { return cell_y(row) + 16; }

class Cards21Machine : public ProgramMachine {
protected:
    Cards21Machine() : ProgramMachine(cards21_program, reset_records) {}

    std::string layout;  // rigged into the first screen the play loop deals
    bool rigged = false;
    // Checks run once each while the game plays, when the script's time passes theirs (ms).
    std::vector<std::pair<double, std::function<void()>>> probes;

    // A game's start without its screen: the lives given, the background painted.
    void SetUp() override
    {
        ProgramMachine::SetUp();
        reset_game_state();
        start_graphics();
        paint_background();
    }

    // A screen on display with the given cells in place of the deal.
    void screen_with(const std::string& cells)
    {
        new_screen();
        rig_board(cells);
    }

    // Runs one game of the play loop on the script; the first screen it deals gets `layout` and
    // `before` runs once it is up. False when the script ran out before the game ended.
    template <typename F> bool play(const std::string& script, F before)
    {
        rigged = false;
        const double start = now_ms();
        const bool ran_out = ProgramMachine::play(
            script,
            [this, before, start] {
                if (!rigged && play_state.running && mouse.hit_regions[0].x2 != 0) {
                    rigged = true;
                    rig_board(layout);
                    before();
                }
                for (auto& probe : probes)
                    if (probe.second && now_ms() - start >= probe.first) {
                        auto check = std::move(probe.second);
                        probe.second = nullptr;
                        check();
                    }
            },
            play_game);
        host->set_watch(nullptr);
        host->set_end_on_script_end(false);
        return !ran_out;
    }
    bool play(const std::string& script)
    {
        return play(script, [] {});
    }
    std::vector<std::uint64_t> tone_times_ms(unsigned hz) const
    {
        std::vector<std::uint64_t> times;
        for (const auto& change : host->speaker_changes())
            if (change.hz == hz)
                times.push_back(change.time_us / 1000);
        return times;
    }
    int tones(unsigned hz) const { return static_cast<int>(tone_times_ms(hz).size()); }

    static std::string click(int x, int y, int wait_ms = 400)
    {
        return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait " + std::to_string(wait_ms) + "\n";
    }
    static std::string click_cell_at(int row, int col, int wait_ms = 400)
    {
        return click(cell_centre_x(col), cell_centre_y(row), wait_ms);
    }
    // The middle of a band of the button column: 0 FINISHED, 1 SOUND, 2 PAUSE, 3 BOSS, 4 EXIT.
    static std::string click_band(int band, int wait_ms = 400) { return click(568, 28 + 28 * band + 14, wait_ms); }
};

}  // namespace cards21
