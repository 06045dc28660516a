// Input scripts: timed keys and mouse actions, parsed from text and played against program time.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace pc {

class CheckpointLog;
class ScriptRecorder;

// A shot or the speaker log could not be written; the run ends with its own status.
struct OutputFailed {
    std::string what;  // "shot", "speaker log", "picture sheet"
    std::string path;
    std::string reason = {};  // the system's words, when known
};

// The script ran out while the program still ran (the runner exits with status 3).
struct ScriptEnded {};

// A script line that is not a command.
struct ScriptError {
    int line;
    std::string message;
};

// A `type` and a `click` stay one command each, so that a script's commands take memory by its
// lines, not by its characters.
struct ScriptCommand {
    enum Kind : std::uint8_t { Wait, Key, Move, Press, Release, Shot, Type, Click };
    Kind kind;
    std::uint64_t at_us;  // program time at which it takes effect
    int a = 0;            // Key: BIOS code; Move, Click: x; Press, Release: button bit (1 left, 2 right); Wait: ms
    int b = 0;            // Move, Click: y
    std::string file;     // Shot: the file; Type: the characters
    int line = 0;         // script line it came from
    int button = 0;       // Click: the button it holds down for click_hold_us
};

// The longest `wait` the reader takes, in milliseconds (about 11.6 days).
constexpr std::uint64_t longest_wait_ms = 1000000000;

// Program time a `click` holds its button down.
constexpr std::uint64_t click_hold_us = 100000;

// Parses text into commands timed from start_us; throws ScriptError on the first bad line.
std::vector<ScriptCommand> parse_script(const std::string& text, std::uint64_t start_us);

// The commands as the changes they make one by one: a Type as one Key per character, a Click as
// Move, Press and (click_hold_us later) Release.
std::vector<ScriptCommand> one_change_each(const std::vector<ScriptCommand>& commands);

// The BIOS code of a key name ("a", "Enter", "F1", "0x1C0D"); false when unknown.
bool key_code(const std::string& name, std::uint16_t& code);

// Plays commands in order as program time passes.
class ScriptPlayer {
public:
    static constexpr std::uint64_t never = std::numeric_limits<std::uint64_t>::max();

    void append(std::vector<ScriptCommand> commands);
    // Shots taken are noted there too, so that a recording of a scripted run replays to them.
    void set_recorder(ScriptRecorder* recorder) { recorder_ = recorder; }
    // Each shot notes its line, time and the visual page's checksum there too (nullptr: none).
    void set_checkpoints(CheckpointLog* checkpoints) { checkpoints_ = checkpoints; }
    // Applies every command due at now_us (keys, pointer, buttons; shots through write_shot).
    // Returns the number of changes made (a click's move and press two, a type one a character).
    int play_until(std::uint64_t now_us, bool (*write_shot)(const std::string& file));
    // The first shot whose writing failed since the last call, if any (then true).
    bool take_failed_shot(std::string& file);
    // Every command has taken effect and program time has reached the end of the last wait.
    bool used_up(std::uint64_t now_us) const;
    bool empty() const;
    // Program time at which the last command ends.
    std::uint64_t end_us() const;
    // Program time of the next command still to apply; `never` when none is left.
    std::uint64_t next_at_us() const;
    // What is still to come happens `us` later (earlier when negative): program time jumped
    // under it, and the commands keep their distance from now.
    void shift_rest(std::int64_t us);

private:
    void apply(const ScriptCommand& c, bool (*write_shot)(const std::string& file));
    void release_click();

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    std::uint64_t release_at_ = never;  // a click's button still held down, until then
    int release_button_ = 0;
    std::uint64_t end_us_ = 0;
    int buttons_ = 0;
    std::string failed_shot_;
    ScriptRecorder* recorder_ = nullptr;  // the buttons the script holds down, so press and release keep the other one
    CheckpointLog* checkpoints_ = nullptr;
};

}  // namespace pc
