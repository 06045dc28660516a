// Reads the runner's command line into its one record of options; the usage line and the help.
#include "options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "whole_file.h"

namespace pc {

// The adjacent strings join into one, so each piece but the last ends in a space to keep two
// options apart. Nothing ties this list to the parser: a new option needs a branch in parse_option
// or parse_desktop_option, an entry here and a paragraph in help_text.
const char* const usage_words =
    "[--headless] [--script FILE] [--speaker-log FILE] [--checkpoints FILE] [--clock EPOCH] [--no-mouse] "
    "[--far-memory BYTES] [--fail-far-request N] [--picture-sheet FILE] [--square-pixels] [--integer-scale] "
    "[--fullscreen] [--window WxH] [--pause-on-focus-loss] [--volume N] [--record FILE] [--write-icon SIZE FILE] "
    "[--state-dir DIR] [--no-continue] [--measure-latency FILE] [--busy-poll] [--version] [--help]";

// The limits told here for --volume, --window and --write-icon repeat by hand the ones the parsing
// functions below check, so change both together.
const char* const help_text =
    "Without options the game opens in a window.\n"
    "\n"
    "  --headless            run without a window or sound, on a virtual clock that moves only\n"
    "                        when the program waits; ends with status 3 when the script runs out\n"
    "  --script FILE         feed the program the timed keys and mouse actions in FILE\n"
    "                        (in a window without --headless, at real speed)\n"
    "  --speaker-log FILE    write a line \"MS HZ\" at every change of the speaker (HZ 0: silence)\n"
    "  --checkpoints FILE    headless: write a line \"LINE MS CHECKSUM FILE POINTER\" at every\n"
    "                        shot, the checksum (FNV-1a, hex) of the 640 x 350 colour numbers\n"
    "                        shown and where the arrow is (X,Y, or - while hidden)\n"
    "  --clock EPOCH         calendar time at start, seconds since 1970 (headless default\n"
    "                        1700000000; in a window the real time)\n"
    "  --no-mouse            run as on a machine without a mouse driver\n"
    "  --far-memory BYTES    far heap budget (default 400000)\n"
    "  --fail-far-request N  the program's Nth request for far memory (from 1) fails as on a\n"
    "                        full heap, to see what it does then\n"
    "  --picture-sheet FILE  first write every picture of the program, labelled and enlarged,\n"
    "                        to one PNG\n"
    "  --square-pixels       show the page with square pixels instead of a 4:3 monitor's\n"
    "  --integer-scale       enlarge by whole factors only, with black borders\n"
    "  --fullscreen          start in full screen (Alt+Enter or F11 switches)\n"
    "  --window WxH          start with a window of W x H (at least 320 x 240)\n"
    "  --pause-on-focus-loss stop the program while its window is not the one in use (it always\n"
    "                        stops while the window is minimized or hidden)\n"
    "  --volume N            loudness of the speaker, 0 (silent) to 100 (the default)\n"
    "  --record FILE         write the session (keys, pointer, buttons, shots, at the times they\n"
    "                        happened) as a script that replays it with --headless --script FILE\n"
    "  --state-dir DIR       keep the game in play there for the next run to go on with (in a\n"
    "                        window by default $XDG_STATE_HOME/zantor, else ~/.local/state/zantor;\n"
    "                        headless only with this option)\n"
    "  --no-continue         keep no game for the next run, and offer none at Play\n"
    "  --write-icon SIZE FILE  write the program's desktop icon, SIZE 32, 48, 64, 128 or 256 pixels,\n"
    "                        as a PNG, and end\n"
    "  --measure-latency FILE  in the window, write a line \"KIND IN_US SHOWN_US REFRESH_US\" for\n"
    "                        each key and button change (KIND key, press or release): when it\n"
    "                        came and when a page drawn after it was presented (\"KIND IN_US\n"
    "                        lost\" if never; \"KIND IN_US none\" for a button change nothing was\n"
    "                        drawn after before the next one)\n"
    "  --busy-poll           in the window, poll without ever waiting (the benchmarks' naive\n"
    "                        reference; it burns a core)\n"
    "  --version             show the version and end\n"
    "  --help                show this text\n"
    "\n"
    "Script commands, one a line, '#' starts a comment:\n"
    "  wait MS | key NAME | type TEXT | move X Y | press [left|right] | release [left|right]\n"
    "  click X Y [left|right] | shot FILE\n"
    "\n"
    "Exit status: the program's own (0, or 1 when no screen could be had); 2 for a bad option or\n"
    "script; 3 when a headless script ran out; 4 when a shot, the speaker log, the picture sheet,\n"
    "an icon or the recording could not be written.\n";

namespace {

// The limit handed to printable for text repeated in a message, so that a very long argument does
// not swamp it.
constexpr std::size_t longest_quote = 120;

}  // namespace

std::string escaped(const std::string& text) { return printable(text, longest_quote); }

std::string quoted(const std::string& text) { return "'" + escaped(text) + "'"; }

namespace {

// Takes a decimal number only when the whole text is used up and it lies within low to high, both
// included. strtoll allows leading blanks and a sign, so "+5" passes, while "12x" stops at the x
// and is refused. `value` may be written even when the result is false, so callers use it only
// after true.
bool parse_integer(const char* text, long long low, long long high, long long& value)
{
    // An empty text must be refused here: strtoll would give 0 with `end` on the terminator, which
    // passes for a number wherever 0 is in range, as for --volume.
    if (!text || !*text)
        return false;
    char* end = nullptr;
    // strtoll sets errno to ERANGE on overflow but never clears it, so an error left from an
    // earlier call would otherwise refuse a good number.
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// A window size "WxH" within what a desktop can show.
bool parse_size(const char* text, int& w, int& h)
{
    std::string word = text ? text : "";
    // The split is at the first x of either case: "640X480" gives "640" and "480". In "640x480x2"
    // the second part is "480x2", which parse_integer refuses.
    std::size_t x = word.find_first_of("xX");
    long long a = 0;
    long long b = 0;
    // The npos test has to come first. Without an x, substr(0, x) would be the whole word and x +
    // 1 would wrap to 0, so "640" would pass as 640 by 640.
    if (x == std::string::npos || !parse_integer(word.substr(0, x).c_str(), 320, 16384, a) ||
        !parse_integer(word.substr(x + 1).c_str(), 240, 16384, b))
        return false;
    // Written only once both halves are good, so a refused size leaves the caller's width and
    // height as they were.
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// The value after an option that takes one.
const char* option_value(int argc, char** argv, int& i)
{
    // Checked before `i` moves, so argv[i] still names the option that lacks its value.
    if (i + 1 >= argc)
        throw BadArgument{std::string(argv[i]) + " needs a value"};
    // Leaves `i` on the value, and the loop in parse_options then steps past it. The next word is
    // taken whatever it looks like: "--record --headless" records to a file named "--headless".
    return argv[++i];
}

long long integer_value(int argc, char** argv, int& i, long long low, long long high)
{
    // Kept before option_value advances `i`, since the message needs the option's name as well as
    // its value: "--volume 101" gives "bad value '101' for --volume".
    const char* option = argv[i];
    const char* text = option_value(argc, argv, i);
    long long value = 0;
    if (!parse_integer(text, low, high, value))
        throw BadArgument{std::string("bad value ") + quoted(text) + " for " + option};
    return value;
}

// The options of the desktop's sound, recording and installation; false for any other.
bool parse_desktop_option(int argc, char** argv, int& i, RunOptions& o)
{
    std::string arg = argv[i];
    if (arg == "--volume") {
        o.volume = static_cast<int>(integer_value(argc, argv, i, 0, 100));
        // Marks that the command line set the volume, which the number alone cannot tell:
        // "--volume 100" equals the default.
        o.given.volume = true;
    } else if (arg == "--record")
        o.record_path = option_value(argc, argv, i);
    else if (arg == "--version")
        o.version = true;
    else if (arg == "--state-dir")
        o.state_dir = option_value(argc, argv, i);
    else if (arg == "--no-continue") {
        o.keep_game = false;
        o.given.keep_game = true;
    } else if (arg == "--measure-latency")
        o.latency_path = option_value(argc, argv, i);
    else if (arg == "--busy-poll")
        o.busy_poll = true;
    else if (arg == "--write-icon") {
        // This option takes two values, so `i` advances twice: with "--write-icon 48 a.png" at 1,
        // 2 and 3, it ends at 3.
        long long size = integer_value(argc, argv, i, 32, 256);
        // The range alone would let through sizes such as 100. `i` already stands on SIZE here, so
        // argv[i] in the message is the refused number.
        if (size != 32 && size != 48 && size != 64 && size != 128 && size != 256)
            throw BadArgument{"bad value " + quoted(argv[i]) + " for --write-icon (32, 48, 64, 128 or 256)"};
        o.icon_size = static_cast<int>(size);
        o.icon_path = option_value(argc, argv, i);
    } else
        return false;
    return true;
}

// Handles the option at argv[i] and leaves `i` on the last word it used. The desktop's options are
// tried first; when they return false `i` has not moved, so the same word is compared again here.
void parse_option(int argc, char** argv, int& i, RunOptions& o)
{
    if (parse_desktop_option(argc, argv, i, o))
        return;
    std::string arg = argv[i];
    if (arg == "--headless")
        o.headless = true;
    else if (arg == "--help")
        o.help = true;
    else if (arg == "--no-mouse")
        o.mouse = false;
    else if (arg == "--script")
        o.script_path = option_value(argc, argv, i);
    else if (arg == "--checkpoints")
        o.checkpoints_path = option_value(argc, argv, i);
    else if (arg == "--speaker-log")
        o.speaker_log_path = option_value(argc, argv, i);
    else if (arg == "--picture-sheet")
        o.picture_sheet_path = option_value(argc, argv, i);
    else if (arg == "--clock") {
        o.epoch = integer_value(argc, argv, i, 0, 253402300799LL);  // up to the year 9999
        // Needed beside the epoch because 0 is itself a valid start time.
        o.clock_given = true;
    } else if (arg == "--square-pixels")
        o.window.square_pixels = o.given.square_pixels = true;
    else if (arg == "--integer-scale")
        o.window.integer_scale = o.given.integer_scale = true;
    else if (arg == "--fullscreen")
        o.window.fullscreen = o.given.fullscreen = true;
    else if (arg == "--pause-on-focus-loss")
        o.window.pause_on_focus_loss = o.given.pause_on_focus_loss = true;
    else if (arg == "--window") {
        const char* text = option_value(argc, argv, i);
        if (!parse_size(text, o.window.window_w, o.window.window_h))
            throw BadArgument{std::string("bad value ") + quoted(text) + " for --window (WxH, from 320x240)"};
        o.given.window = true;
    } else if (arg == "--far-memory")
        o.far_budget = static_cast<unsigned long>(integer_value(argc, argv, i, 0, 0xFFFFFFFFLL));
    else if (arg == "--fail-far-request")
        o.failing_far_request = static_cast<unsigned long>(integer_value(argc, argv, i, 1, 0xFFFFFFFFLL));
    else
        throw BadArgument{"unknown argument " + quoted(arg)};
}

}  // namespace

// Starts at 1 because argv[0] is the program's name. Options apply in order, so a repeated one
// overwrites its earlier value. A BadArgument passes through to the caller, with the options
// before the bad one already stored in `o`.
void parse_options(int argc, char** argv, RunOptions& o)
{
    for (int i = 1; i < argc; ++i)
        parse_option(argc, argv, i, o);
}

}  // namespace pc
