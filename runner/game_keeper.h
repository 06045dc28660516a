// Keeps the game in play for the next run: the run's input as a script, written whole at every
// press and now and then, offered at Play, played again on the player's word.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "host.h"
#include "kept_game.h"
#include "kept_store.h"
#include "replaying_host.h"
#include "script_recorder.h"

namespace pc {

// What the runner starts the program again with: a script played at once, under its calendar start.
struct Restart {
    std::int64_t epoch;
    std::string script;
};

class GameKeeper : public Keeper, public InputTap {
public:
    struct Setup {
        KeptStore* store = nullptr;  // where the game is kept; null: nothing is kept
        std::string program;         // "zantor2"
        // What must be the same for a kept game to play the same: the build and the machine's options.
        std::string build;
        std::string machine;
    };
    GameKeeper(Setup setup, ReplayingHost& host);

    // The run begins, or begins again after a Restart: its recording starts afresh under `epoch`.
    void start(std::int64_t epoch);
    // The program calls its host to wait: what it drew at this time is drawn, nothing of it is
    // shown yet, and the input of the last wait is in but unanswered. After a press or a key, and
    // a second after the last write, a game in play is written here.
    void at_call();
    // The first call after a restart that went on with the kept game: it must show what it
    // showed when it was written.
    void caught_up();
    // The run ends without the game ending (the window closed, a signal): it is written as it
    // stood at the last call.
    void finish();
    // The page is hidden or left while the program waits: written as it stood at the last call,
    // unless the visual page has been drawn on since (then the last write stands, as what it
    // shows could not be shown again at that call).
    void keep_now();
    // The tap that was set before, told everything this one is.
    void also_tell(InputTap* next) { next_ = next; }

    KeptGame on_offer() override;
    [[noreturn]] void answer(bool go_on) override;
    void game_begins(std::string (*holds)()) override;
    void game_ends() override;

    void key_fed(std::uint16_t code) override;
    void pointer_fed(int x, int y) override;
    void buttons_fed(int buttons) override;

    // What the program showed when the kept game was written: its time, the page, the pointer.
    struct Shown {
        std::uint64_t ms = 0;
        std::uint32_t page = 0;
        std::string pointer;
    };

private:
    // Where the last call found the recording: its length, the time it reached, the pointer.
    struct Call {
        bool seen = false;
        std::size_t size = 0;
        std::uint64_t reached_ms = 0;
        std::uint64_t generation = 0;  // of the visual page
        Shown shown;
    };
    std::string title() const;
    std::string header(const Shown& shown) const;
    // The file's sum over its title and the recording's first `size` bytes.
    std::uint32_t sum_to(std::size_t size);
    // False with why_not empty when there is none.
    bool read_kept(std::string& why_not);
    void set_aside();
    // The recording's first `size` bytes and the waits after them, under the header.
    void write(std::size_t size, const std::string& waits, const Shown& shown);
    // The recording as it stood at the last call, with the page as it is now.
    void write_last_call();

    Setup setup_;
    ReplayingHost& host_;
    InputTap* next_ = nullptr;
    ScriptRecorder recorder_;
    std::int64_t epoch_ = 0;
    bool in_play_ = false;
    std::string (*holds_)() = nullptr;
    Call call_;
    // The sum as far as the recording was written, carried on at the next write: a long game's
    // write sums what came since, not the whole.
    struct Summed {
        bool started = false;
        std::size_t size = 0;
        std::uint32_t sum = 0;
    } summed_;
    std::chrono::steady_clock::time_point written_at_{};
    bool pressed_ = false;       // a key or a button change since the last write
    bool write_failed_ = false;  // said once
    // The kept game read at Play, and what it showed when it was written.
    Restart kept_{0, {}};
    std::string kept_holds_;
    Shown kept_shown_;
    bool going_on_ = false;       // the restart now replaying goes on with the kept game
    bool told_unusable_ = false;  // a kept game that did not play back as written: said at Play
    Restart at_play_{0, {}};      // this run up to the moment Play was chosen
};

}  // namespace pc
