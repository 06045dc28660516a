// Reads a program's command line, sets the machine up on the headless or the SDL host, and runs it.
#include "runner.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "headless_host.h"
#include "pc.h"
#include "picture_sheet.h"
#include "pointer.h"
#include "script.h"
#include "sdl_host.h"
#include "window_host.h"

namespace pc {

namespace {

struct RunOptions {
    bool headless = false;
    bool help = false;
    const char* script_path = nullptr;
    const char* speaker_log_path = nullptr;
    std::int64_t epoch = 1700000000;
    bool clock_given = false;  // the window otherwise starts at the real calendar time
    bool mouse = true;
    unsigned long far_budget = default_far_budget;
    const char* picture_sheet_path = nullptr;
    SdlOptions window;
};

// A script is a few kilobytes; anything past this is not one (a device, a wrong file).
constexpr std::size_t longest_script = 4u << 20;
constexpr std::size_t longest_quote = 120;
constexpr int sheet_scale = 4;

const char* const usage_words =
    "[--headless] [--script FILE] [--speaker-log FILE] [--clock EPOCH] [--no-mouse] "
    "[--far-memory BYTES] [--picture-sheet FILE] [--square-pixels] [--integer-scale] [--fullscreen] "
    "[--window WxH] [--help]";

const char* const help_text =
    "Without options the game opens in a window.\n"
    "\n"
    "  --headless            run without a window or sound, on a virtual clock that moves only\n"
    "                        when the program waits; ends with status 3 when the script runs out\n"
    "  --script FILE         feed the program the timed keys and mouse actions in FILE\n"
    "                        (in a window without --headless, at real speed)\n"
    "  --speaker-log FILE    write a line \"MS HZ\" at every change of the speaker (HZ 0: silence)\n"
    "  --clock EPOCH         calendar time at start, seconds since 1970 (headless default\n"
    "                        1700000000; in a window the real time)\n"
    "  --no-mouse            run as on a machine without a mouse driver\n"
    "  --far-memory BYTES    far heap budget (default 400000)\n"
    "  --picture-sheet FILE  first write every picture of the program, labelled and enlarged,\n"
    "                        to one PNG\n"
    "  --square-pixels       show the page with square pixels instead of a 4:3 monitor's\n"
    "  --integer-scale       enlarge by whole factors only, with black borders\n"
    "  --fullscreen          start in full screen (Alt+Enter or F11 switches)\n"
    "  --window WxH          start with a window of W x H (at least 320 x 240)\n"
    "  --help                show this text\n"
    "\n"
    "Script commands, one a line, '#' starts a comment:\n"
    "  wait MS | key NAME | type TEXT | move X Y | press [left|right] | release [left|right]\n"
    "  click X Y [left|right] | shot FILE\n"
    "\n"
    "Exit status: the program's own (0, or 1 when no screen could be had); 2 for a bad option or\n"
    "script; 3 when a headless script ran out; 4 when a shot, the speaker log or the picture sheet\n"
    "could not be written.\n";

// A word or line of the user's as a message shows it: control bytes escaped, cut to a readable length.
std::string escaped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (out.size() >= longest_quote) {
            out += "...";
            break;
        }
        unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch < 32 || ch >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", ch);
            out += hex;
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out;
}

std::string quoted(const std::string& text)
{
    return "'" + escaped(text) + "'";
}

struct BadArgument {
    std::string message;
};

bool parse_integer(const char* text, long long low, long long high, long long& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// A window size "WxH" within what a desktop can show.
bool parse_size(const char* text, int& w, int& h)
{
    std::string word = text ? text : "";
    std::size_t x = word.find_first_of("xX");
    long long a = 0;
    long long b = 0;
    if (x == std::string::npos || !parse_integer(word.substr(0, x).c_str(), 320, 16384, a) ||
        !parse_integer(word.substr(x + 1).c_str(), 240, 16384, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// The value after an option that takes one.
const char* option_value(int argc, char** argv, int& i)
{
    if (i + 1 >= argc)
        throw BadArgument{std::string(argv[i]) + " needs a value"};
    return argv[++i];
}

long long integer_value(int argc, char** argv, int& i, long long low, long long high)
{
    const char* option = argv[i];
    const char* text = option_value(argc, argv, i);
    long long value = 0;
    if (!parse_integer(text, low, high, value))
        throw BadArgument{std::string("bad value ") + quoted(text) + " for " + option};
    return value;
}

void parse_option(int argc, char** argv, int& i, RunOptions& o)
{
    std::string arg = argv[i];
    if (arg == "--headless")
        o.headless = true;
    else if (arg == "--help")
        o.help = true;
    else if (arg == "--no-mouse")
        o.mouse = false;
    else if (arg == "--script")
        o.script_path = option_value(argc, argv, i);
    else if (arg == "--speaker-log")
        o.speaker_log_path = option_value(argc, argv, i);
    else if (arg == "--picture-sheet")
        o.picture_sheet_path = option_value(argc, argv, i);
    else if (arg == "--clock") {
        o.epoch = integer_value(argc, argv, i, 0, 253402300799LL);  // up to the year 9999
        o.clock_given = true;
    }
    else if (arg == "--square-pixels")
        o.window.square_pixels = true;
    else if (arg == "--integer-scale")
        o.window.integer_scale = true;
    else if (arg == "--fullscreen")
        o.window.fullscreen = true;
    else if (arg == "--window") {
        const char* text = option_value(argc, argv, i);
        if (!parse_size(text, o.window.window_w, o.window.window_h))
            throw BadArgument{std::string("bad value ") + quoted(text) + " for --window (WxH, from 320x240)"};
    }
    else if (arg == "--far-memory")
        o.far_budget = static_cast<unsigned long>(integer_value(argc, argv, i, 0, 0xFFFFFFFFLL));
    else
        throw BadArgument{"unknown argument " + quoted(arg)};
}

// Reads at most longest_script bytes; a pipe or /dev/stdin reads like a file.
bool read_script(const char* name, const char* path, std::string& text)
{
    struct stat info;
    if (stat(path, &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "%s: script %s is a directory\n", name, quoted(path).c_str());
        return false;
    }
    std::FILE* in = std::fopen(path, "rb");
    if (!in) {
        std::fprintf(stderr, "%s: cannot read script %s: %s\n", name, quoted(path).c_str(), std::strerror(errno));
        return false;
    }
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0 && text.size() <= longest_script)
        text.append(buffer, got);
    bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        std::fprintf(stderr, "%s: cannot read script %s\n", name, quoted(path).c_str());
        return false;
    }
    if (text.size() > longest_script) {
        std::fprintf(stderr, "%s: script %s is larger than %zu MB\n", name, quoted(path).c_str(), longest_script >> 20);
        return false;
    }
    return true;
}

// Reads and parses the script before anything starts; false (after saying why) when it cannot.
bool load_script_file(const char* name, const char* path, std::vector<ScriptCommand>& commands)
{
    std::string text;
    if (!read_script(name, path, text))
        return false;
    try {
        commands = parse_script(text, 0);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", escaped(path).c_str(), e.line, escaped(e.message).c_str());
        return false;
    }
    return true;
}

int output_failed(const ProgramInfo& program, const std::string& what, const std::string& path)
{
    std::fprintf(stderr, "%s: cannot write %s %s\n", program.name, what.c_str(), quoted(path).c_str());
    return STATUS_OUTPUT_FAILED;
}

// Runs the entry on the host that is set; the status it ends with.
int run_entry(const ProgramInfo& program)
{
    try {
        program.entry();
        return 0;
    } catch (const ProgramExit& e) {
        return e.status;
    } catch (const ScriptEnded&) {
        return STATUS_SCRIPT_ENDED;
    } catch (const OutputFailed& e) {
        return output_failed(program, e.what, e.path);
    }
}

int run_on(Host& host, const ProgramInfo& program)
{
    set_host(&host);
    int status = run_entry(program);
    stop_tick_source();
    host.close_screen();
    set_host(nullptr);
    std::fflush(stdout);
    return status;
}

void set_machine(const RunOptions& o)
{
    reset_machine();
    set_mouse_driver_present(o.mouse);
    set_far_budget(o.far_budget);
}

int run_headless(const RunOptions& o, std::vector<ScriptCommand> commands, const ProgramInfo& program)
{
    HeadlessHost::Options options;
    options.epoch = o.epoch;
    if (o.speaker_log_path)
        options.speaker_log_path = o.speaker_log_path;
    HeadlessHost host(options);
    if (!host.speaker_log_ok())
        return output_failed(program, "speaker log", o.speaker_log_path);
    host.load_commands(std::move(commands));
    set_machine(o);
    int status = run_on(host, program);
    if (!host.flush_speaker_log() && status != STATUS_OUTPUT_FAILED)
        return output_failed(program, "speaker log", o.speaker_log_path);
    return status;
}

int run_windowed(const RunOptions& o, std::vector<ScriptCommand> commands, const ProgramInfo& program)
{
    SdlHost sdl(o.window);
    WindowHost host(sdl, WindowHost::Options{o.epoch, o.clock_given, o.speaker_log_path});
    if (!host.log_ok())
        return output_failed(program, "speaker log", o.speaker_log_path);
    sdl.set_title(program.name);
    if (o.script_path)
        host.play_script(std::move(commands));
    set_machine(o);
    int status = run_on(host, program);
    // The two start-up messages on standard output are the program's; this line is the runner's.
    if (!host.screen_failure().empty())
        std::fprintf(stderr, "%s: no display to open a window on (%s); --headless runs without one\n", program.name,
                     host.screen_failure().c_str());
    return status;
}

int write_picture_sheet(const RunOptions& o, const ProgramInfo& program)
{
    PictureList pictures{pointer_picture()};
    if (program.pictures)
        program.pictures(pictures);
    if (!write_sheet(o.picture_sheet_path, lay_out_sheet(pictures, sheet_scale)))
        return output_failed(program, "picture sheet", o.picture_sheet_path);
    return 0;
}

}  // namespace

int run_program(int argc, char** argv, const ProgramInfo& program)
{
    RunOptions o;
    try {
        for (int i = 1; i < argc; ++i)
            parse_option(argc, argv, i, o);
    } catch (const BadArgument& e) {
        std::fprintf(stderr, "%s: %s; usage: %s %s\n", program.name, e.message.c_str(), program.name, usage_words);
        return STATUS_BAD_COMMAND;
    }
    if (o.help) {
        std::printf("usage: %s %s\n%s", program.name, usage_words, help_text);
        return 0;
    }
    if (o.speaker_log_path && !*o.speaker_log_path)
        return output_failed(program, "speaker log", "");
    if (o.picture_sheet_path && write_picture_sheet(o, program) != 0)
        return STATUS_OUTPUT_FAILED;
    std::vector<ScriptCommand> commands;
    if (o.script_path && !load_script_file(program.name, o.script_path, commands))
        return STATUS_BAD_COMMAND;
    if (o.headless)
        return run_headless(o, std::move(commands), program);
    return run_windowed(o, std::move(commands), program);
}

}  // namespace pc
