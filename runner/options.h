// The runner's command line: one record of every option, read from the arguments, and the help text.
#pragma once

#include <cstdint>
#include <string>

#include "pc.h"
#include "sdl_options.h"

namespace pc {

struct RunOptions {
    bool headless = false;
    bool help = false;
    const char* script_path = nullptr;
    const char* speaker_log_path = nullptr;
    const char* checkpoints_path = nullptr;  // headless: a line per shot with the page's checksum
    std::int64_t epoch = 1700000000;
    bool clock_given = false;  // the window otherwise starts at the real calendar time
    bool mouse = true;
    unsigned long far_budget = default_far_budget;
    unsigned long failing_far_request = 0;  // trying the answers to a full heap: 0 none
    const char* picture_sheet_path = nullptr;
    // The game in play is kept for the next run: in a window in the XDG state folder, headless
    // only in a folder named.
    const char* state_dir = nullptr;
    bool keep_game = true;

    // The desktop's sound, recording and installation.
    int volume = 100;
    const char* record_path = nullptr;
    bool version = false;
    int icon_size = 0;
    const char* icon_path = nullptr;
    const char* latency_path = nullptr;  // measuring: the window's input latency
    bool busy_poll = false;              // measuring: the naive reference that never waits
    bool screenshot_4_3 = false;         // the screenshot key also writes the 4:3 enlargement
    SdlOptions window;                   // in a browser taken and unused: the page sizes its canvas itself
    // What the command line gave of what the settings file also holds: those override it.
    struct Given {
        bool fullscreen = false;
        bool window = false;
        bool square_pixels = false;
        bool integer_scale = false;
        bool volume = false;
        bool pause_on_focus_loss = false;
        bool keep_game = false;
    } given;
};

// A wrong argument, in the words the usage line follows.
struct BadArgument {
    std::string message;
};

// Reads every argument after the program's name; throws BadArgument at the first wrong one.
void parse_options(int argc, char** argv, RunOptions& o);

extern const char* const usage_words;
extern const char* const help_text;

// A word or line of the user's as a message shows it: control bytes escaped, cut to a readable length.
std::string escaped(const std::string& text);
// The same in single quotes.
std::string quoted(const std::string& text);

}  // namespace pc
