// The whole of ZANTOR II run on a script on the fresh test machine, for the game's tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board.h"
#include "hands.h"
#include "poker.h"
#include "poker_game.h"
#include "test_machine.h"

namespace poker {

using namespace kit;
using namespace poker_shared;

// The title screen, the menu and Play: the game's first deal is on the screen when it ends.
inline const std::string to_play = "wait 600\nkey Space\nwait 300\nkey p\nwait 800\n";
inline const std::string deal = "click 335 65\nwait 1500\n";
inline const std::string stand = "click 570 42\nwait 400\n";
inline const std::string change_bet = "click 570 70\nwait 400\n";
inline const std::string boss = "click 570 154\nwait 400\n";

inline std::string click_card(int row, int column, int dx = 16)
{
    return "click " + std::to_string(cell_x(column) + dx) + " " + std::to_string(cell_y(row) + 16) + "\nwait 200\n";
}
inline std::string repeat(int n, const std::string& s)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

class PokerMachine : public ProgramMachine {
protected:
    PokerMachine() : ProgramMachine(poker_program, reset_records) {}

    std::vector<std::pair<std::uint64_t, std::function<void()>>> pokes;
    std::function<void()> watch;

    // Changes a game word once program time reaches `ms`, as if the game had come there itself.
    void at(std::uint64_t ms, std::function<void()> poke) { pokes.emplace_back(ms * 1000, std::move(poke)); }

    // The program on a fresh machine, on the script, until the script is used up (true) or the
    // program ends; the pokes and the watch see every poll.
    bool run(const std::string& script, std::int64_t epoch = 1700000059)
    {
        fresh(epoch);  // a fresh machine holds none of the last run's blocks
        return play(script, [this] {
            for (auto& p : pokes)
                if (p.second && host->now_us() >= p.first) {
                    auto f = std::move(p.second);
                    p.second = nullptr;
                    f();
                }
            if (watch)
                watch();
        });
    }

    double ms() const { return static_cast<double>(host->now_us()) / 1000.0; }

    // The speaker's frequencies from `from_ms` on, silences left out.
    std::vector<unsigned> notes_from(double from_ms) const
    {
        std::vector<unsigned> out;
        for (const pc::SpeakerChange& c : host->speaker_changes())
            if (c.hz != 0 && c.time_us >= static_cast<std::uint64_t>(from_ms * 1000))
                out.push_back(c.hz);
        return out;
    }
    // How long the speaker sounded `hz` each time it did.
    std::vector<double> lengths_of(unsigned hz) const
    {
        std::vector<double> out;
        const auto& log = host->speaker_changes();
        for (std::size_t i = 0; i + 1 < log.size(); ++i)
            if (log[i].hz == hz)
                out.push_back(static_cast<double>(log[i + 1].time_us - log[i].time_us) / 1000.0);
        return out;
    }

    // The picture's opaque pixels at (x, y) on the shown page, `inset` pixels in from its edges
    // (a cell's frame is drawn over the card's outline); a digit put with OR shows only its ink.
    static bool shows(const Picture& p, int x, int y, int inset = 0, bool ink_only = false)
    {
        for (int j = inset; j < p.height - inset; ++j)
            for (int i = inset; i < p.width - inset; ++i) {
                const std::uint8_t v = p.at(i, j);
                if (v == TRANSPARENT_PIXEL || (ink_only && v == 0))
                    continue;
                if (pixel(x + i, y + j) != v)
                    return false;
            }
        return true;
    }
    static bool shows_digit(int digit, int x, int y)
    {
        return shows(picture("digit " + std::to_string(digit)), x, y, 0, true);
    }
    static const Picture& picture(const std::string& label)
    {
        static PictureList all;
        if (all.empty())
            poker_pictures(all);
        for (const Picture& p : all)
            if (p.label == label)
                return p;
        static Picture none;
        ADD_FAILURE() << "no picture " << label;
        return none;
    }
};

}  // namespace poker
