// The headless host: a virtual clock that moves only when the program waits, input from a script.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host.h"
#include "program_clock.h"
#include "script.h"

namespace pc {

struct SpeakerChange {
    std::uint64_t time_us;
    unsigned hz;
};

class HeadlessHost : public Host {
public:
    struct Options {
        std::int64_t epoch = 1700000000;
        std::string speaker_log_path;        // empty: keep every change in memory only
        bool display_available = true;       // false: open_screen fails, as on a machine without one
        ScriptRecorder* recorder = nullptr;  // notes the script's shots while recording
        std::string checkpoints_path;        // empty: no checkpoint log of the shots
    };
    // Program time an input poll lets pass.
    static constexpr std::uint64_t poll_step_us = pace::poll_step_us;

    HeadlessHost();
    explicit HeadlessHost(const Options& options);
    ~HeadlessHost() override;

    // Parses a whole script (see the README); throws ScriptError naming the first bad line.
    // May be called more than once: the commands are appended after those already given,
    // counted from the current program time.
    void load_script(const std::string& text);
    // Appends commands already parsed, at the program times they carry.
    void load_commands(std::vector<ScriptCommand> commands);
    // True once every command has taken effect and the last wait is over.
    bool script_used_up() const;
    // When set (the default), a poll after the script is used up throws ScriptEnded.
    void set_end_on_script_end(bool end);

    // Called at every poll and wait, before time moves: lets a test check the program's words
    // while it runs. Empty by default.
    void set_watch(std::function<void()> watch);

    // Every change; with a speaker log file, only the latest few thousand (the file has them all).
    const std::vector<SpeakerChange>& speaker_changes() const;
    // False when the speaker log file asked for could not be opened or written. A poll or wait
    // that finds a shot or the log failed throws OutputFailed.
    bool speaker_log_ok() const;
    // Writes out what the speaker log holds so far; false when it could not.
    bool flush_speaker_log();
    // The same for the checkpoint log (true when none was asked for).
    bool checkpoints_ok() const;
    bool flush_checkpoints();

    bool open_screen(std::string& reason) override;
    void close_screen() override;
    std::string driver_name() override;
    std::uint64_t now_us() override;
    std::int64_t epoch_at_start() override;
    void poll() override;
    void sleep_us(std::uint64_t us) override;
    void speaker_changed(unsigned hz) override;
    void warp_pointer(int x, int y) override;
    bool start_ticks() override;
    void stop_ticks() override;
    void go_on_from(std::uint64_t us) override;

private:
    void wait_for(std::uint64_t us, bool in_poll);

    struct State;
    std::unique_ptr<State> state_;
    std::function<void()> watch_;
};

}  // namespace pc
