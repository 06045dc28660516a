// zantor3 on the fresh test machine for the game's tests, with helpers to drive and read it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "keno.h"
#include "keno_game.h"
#include "pictures.h"
#include "test_machine.h"

namespace keno {

using namespace kit;
using namespace poker_shared;

namespace keno_test {

// From power-on to the first marking round: any key past the title, then (P)lay.
inline const std::string to_play = "wait 300\nkey Space\nwait 300\nkey p\nwait 300\n";
// Past the first round's marking hint.
inline const std::string past_hint = "wait 2100\n";

inline int cell_centre_x(int col) { return cell_x(col) + CELL_W / 2; }
inline int cell_centre_y(int row) { return cell_y(Board::upper, row) + CELL_H / 2; }
// Where the eyes of a cell of the upper board stand.
inline int eye_x(int cell) { return cell_x(cell % BOARD_COLS) + EYE_INSET; }
inline int eye_y(int cell) { return cell_y(Board::upper, cell / BOARD_COLS) + EYE_INSET; }

inline std::string click_at(int x, int y)
{
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n";
}
inline std::string click_number(int n) { return click_at(cell_centre_x((n - 1) % 10), cell_centre_y((n - 1) / 10)); }
inline std::string click_spot(int spot) { return click_at(cell_centre_x(spot % 10), cell_centre_y(spot / 10)); }
inline const std::string click_done = "click 414 66\nwait 20\n";
// The button column's bands: CHANGE BET, SOUND, PAUSE, BOSS, EXIT.
inline std::string click_button(int band) { return click_at(556, 14 + 28 * band + 14); }

// Spots whose hidden numbers are marked (hit) or not (miss), in reading order.
inline std::vector<int> spots_where(bool marked)
{
    std::vector<int> spots;
    for (int s = 0; s < NUMBERS; ++s)
        if ((keno.marked[keno.hidden[s] - 1] != 0) == marked)
            spots.push_back(s);
    return spots;
}

}  // namespace keno_test

class KenoMachine : public ProgramMachine {
protected:
    KenoMachine() : ProgramMachine(keno_program, reset_records) {}

public:
    // Once, when `when` first holds at a poll, `then` runs (it may load more script).
    static std::function<void()> once(std::function<bool()> when, std::function<void()> then)
    {
        auto done = std::make_shared<bool>(false);
        return [=] {
            if (!*done && when()) {
                *done = true;
                then();
            }
        };
    }

    // True when the picture lies on page 0 at (x, y), pixel for pixel.
    static bool shows(const Picture& p, int x, int y, int transparent_as = 0)
    {
        for (int j = 0; j < p.height; ++j)
            for (int i = 0; i < p.width; ++i) {
                int want = p.at(i, j);
                if (want == TRANSPARENT_PIXEL)
                    want = transparent_as;
                if (pixel(x + i, y + j) != want)
                    return false;
            }
        return true;
    }

    // The white digits of a panel field read back: a blank where no digit lies, '?' where unclear.
    static std::string read_digits(int x, int y, int places, int step = 12)
    {
        std::string text;
        for (int k = 0; k < places; ++k) {
            char seen = ' ';
            for (int d = 0; d < 10 && seen == ' '; ++d) {
                const Picture& p = digit_picture(d);
                bool same = true;
                for (int j = 0; j < p.height && same; ++j)
                    for (int i = 0; i < p.width && same; ++i)
                        same = (p.at(i, j) == 15) == (pixel(x + step * k + i, y + j) == 15);
                if (same)
                    seen = static_cast<char>('0' + d);
            }
            if (seen == ' ' && count_colour(x + step * k, y, x + step * k + 11, y + 6, 15) != 0)
                seen = '?';
            text += seen;
        }
        return text;
    }

protected:
    int beeps_at(unsigned hz) const
    {
        int n = 0;
        for (const pc::SpeakerChange& c : host->speaker_changes())
            n += c.hz == hz;
        return n;
    }
};

}  // namespace keno
