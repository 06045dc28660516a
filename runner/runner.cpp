// Reads a program's command line, sets the machine up on the headless, SDL or web host, and runs it.
#include "runner.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc.h"
#include "pointer.h"
#include "script.h"
#ifdef __EMSCRIPTEN__
#include "web_host.h"
#else
#include "headless_host.h"
#include "icon.h"
#include "latency_probe.h"
#include "picture_sheet.h"
#include "png_file.h"
#include "script_recorder.h"
#include "sdl_host.h"
#include "window_host.h"
#endif

namespace pc {

namespace {

#ifdef __EMSCRIPTEN__
// The page sizes its canvas itself: the window's options are taken and change nothing there.
struct SdlOptions {
    bool square_pixels = false;
    bool integer_scale = false;
    bool fullscreen = false;
    int window_w = 0;
    int window_h = 0;
};
#endif

struct RunOptions {
    bool headless = false;
    bool help = false;
    const char* script_path = nullptr;
    const char* speaker_log_path = nullptr;
    std::int64_t epoch = 1700000000;
    bool clock_given = false;  // the window otherwise starts at the real calendar time
    bool mouse = true;
    unsigned long far_budget = default_far_budget;
    unsigned long failing_far_request = 0;  // trying the answers to a full heap: 0 none
    const char* picture_sheet_path = nullptr;

    // The desktop's sound, recording and installation.
    int volume = 100;
    const char* record_path = nullptr;
    bool version = false;
    int icon_size = 0;
    const char* icon_path = nullptr;
    const char* latency_path = nullptr;  // measuring: the window's input latency
    bool busy_poll = false;              // measuring: the naive reference that never waits
    SdlOptions window;
};

constexpr std::size_t longest_quote = 120;
#ifndef __EMSCRIPTEN__
// A script is a few kilobytes; anything past this is not one (a device, a wrong file).
constexpr std::size_t longest_script = 4u << 20;
constexpr int sheet_scale = 4;
#endif

const char* const usage_words =
    "[--headless] [--script FILE] [--speaker-log FILE] [--clock EPOCH] [--no-mouse] "
    "[--far-memory BYTES] [--fail-far-request N] [--picture-sheet FILE] [--square-pixels] [--integer-scale] "
    "[--fullscreen] "
    "[--window WxH] [--volume N] [--record FILE] [--write-icon SIZE FILE] [--measure-latency FILE] [--busy-poll] "
    "[--version] [--help]";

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
    "  --fail-far-request N  the program's Nth request for far memory (from 1) fails as on a\n"
    "                        full heap, to see what it does then\n"
    "  --picture-sheet FILE  first write every picture of the program, labelled and enlarged,\n"
    "                        to one PNG\n"
    "  --square-pixels       show the page with square pixels instead of a 4:3 monitor's\n"
    "  --integer-scale       enlarge by whole factors only, with black borders\n"
    "  --fullscreen          start in full screen (Alt+Enter or F11 switches)\n"
    "  --window WxH          start with a window of W x H (at least 320 x 240)\n"
    "  --volume N            loudness of the speaker, 0 (silent) to 100 (the default)\n"
    "  --record FILE         write the session (keys, pointer, buttons, shots, at the times they\n"
    "                        happened) as a script that replays it with --headless --script FILE\n"
    "  --write-icon SIZE FILE  write the program's desktop icon, SIZE 32, 64, 128 or 256 pixels,\n"
    "                        as a PNG, and end\n"
    "  --measure-latency FILE  in the window, write a line \"KIND IN_US SHOWN_US REFRESH_US\" for\n"
    "                        each key and button: when it came and when a page drawn after it\n"
    "                        was presented (\"KIND IN_US lost\" if never)\n"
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

std::string quoted(const std::string& text) { return "'" + escaped(text) + "'"; }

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

// The options of the desktop's sound, recording and installation; false for any other.
bool parse_desktop_option(int argc, char** argv, int& i, RunOptions& o)
{
    std::string arg = argv[i];
    if (arg == "--volume")
        o.volume = static_cast<int>(integer_value(argc, argv, i, 0, 100));
    else if (arg == "--record")
        o.record_path = option_value(argc, argv, i);
    else if (arg == "--version")
        o.version = true;
    else if (arg == "--measure-latency")
        o.latency_path = option_value(argc, argv, i);
    else if (arg == "--busy-poll")
        o.busy_poll = true;
    else if (arg == "--write-icon") {
        long long size = integer_value(argc, argv, i, 32, 256);
        if (size != 32 && size != 64 && size != 128 && size != 256)
            throw BadArgument{"bad value " + quoted(argv[i]) + " for --write-icon (32, 64, 128 or 256)"};
        o.icon_size = static_cast<int>(size);
        o.icon_path = option_value(argc, argv, i);
    } else
        return false;
    return true;
}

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
    else if (arg == "--speaker-log")
        o.speaker_log_path = option_value(argc, argv, i);
    else if (arg == "--picture-sheet")
        o.picture_sheet_path = option_value(argc, argv, i);
    else if (arg == "--clock") {
        o.epoch = integer_value(argc, argv, i, 0, 253402300799LL);  // up to the year 9999
        o.clock_given = true;
    } else if (arg == "--square-pixels")
        o.window.square_pixels = true;
    else if (arg == "--integer-scale")
        o.window.integer_scale = true;
    else if (arg == "--fullscreen")
        o.window.fullscreen = true;
    else if (arg == "--window") {
        const char* text = option_value(argc, argv, i);
        if (!parse_size(text, o.window.window_w, o.window.window_h))
            throw BadArgument{std::string("bad value ") + quoted(text) + " for --window (WxH, from 320x240)"};
    } else if (arg == "--far-memory")
        o.far_budget = static_cast<unsigned long>(integer_value(argc, argv, i, 0, 0xFFFFFFFFLL));
    else if (arg == "--fail-far-request")
        o.failing_far_request = static_cast<unsigned long>(integer_value(argc, argv, i, 1, 0xFFFFFFFFLL));
    else
        throw BadArgument{"unknown argument " + quoted(arg)};
}

#ifndef __EMSCRIPTEN__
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

#endif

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
#ifndef __EMSCRIPTEN__
    } catch (const ScriptEnded&) {
        return STATUS_SCRIPT_ENDED;
#endif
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
    fail_far_request(o.failing_far_request);
}

#ifdef __EMSCRIPTEN__

// In a browser the page is the screen: the options that write files or replace the player have no place.
int run_in_page(const RunOptions& o, const ProgramInfo& program)
{
    if (o.headless || o.script_path || o.speaker_log_path || o.picture_sheet_path) {
        std::fprintf(stderr, "%s: --headless, --script, --speaker-log and --picture-sheet are not for the browser\n",
                     program.name);
        tell_page_program_ended(program.name, STATUS_BAD_COMMAND);
        return STATUS_BAD_COMMAND;
    }
    WebHost host(WebHost::Options{o.epoch, o.clock_given});
    set_machine(o);
    int status = run_on(host, program);
    tell_page_program_ended(program.name, status);
    return status;
}

#else

// The comment a recording opens with: what it is and the command line that replays it.
std::string recording_header(const RunOptions& o, const ProgramInfo& program, std::int64_t epoch)
{
    std::string replay = std::string(program.name) + " --headless --clock " + std::to_string(epoch);
    if (!o.mouse)
        replay += " --no-mouse";
    if (o.far_budget != default_far_budget)
        replay += " --far-memory " + std::to_string(o.far_budget);
    if (o.failing_far_request)
        replay += " --fail-far-request " + std::to_string(o.failing_far_request);
    return std::string(program.name) + " session, recorded " + (o.headless ? "headless" : "in a window") +
        "\nreplay: " + replay + " --script FILE";
}

// The recorder sees the input while the run lasts, and writes the wait to its end.
struct Recording {
    explicit Recording(const RunOptions& o) : on(o.record_path != nullptr) {}
    ScriptRecorder recorder;
    bool on;

    bool start(const RunOptions& o, const ProgramInfo& program, std::int64_t epoch)
    {
        if (!on)
            return true;
        if (!recorder.open(o.record_path, recording_header(o, program, epoch)))
            return false;
        set_input_tap(&recorder);
        return true;
    }
    ScriptRecorder* target() { return on ? &recorder : nullptr; }
    // The status to end with: a recording that could not be written whole turns 0 into 4.
    int finish(std::uint64_t end_us, int status, const ProgramInfo& program)
    {
        if (!on)
            return status;
        set_input_tap(nullptr);
        recorder.finish(end_us);
        if (!recorder.ok() && status != STATUS_OUTPUT_FAILED)
            return output_failed(program, "recording", recorder.path());
        return status;
    }
};

int run_headless(const RunOptions& o, std::vector<ScriptCommand> commands, const ProgramInfo& program)
{
    Recording recording(o);
    HeadlessHost::Options options;
    options.epoch = o.epoch;
    options.recorder = recording.target();
    if (o.speaker_log_path)
        options.speaker_log_path = o.speaker_log_path;
    HeadlessHost host(options);
    if (!host.speaker_log_ok())
        return output_failed(program, "speaker log", o.speaker_log_path);
    host.load_commands(std::move(commands));
    set_machine(o);
    if (!recording.start(o, program, o.epoch))
        return output_failed(program, "recording", o.record_path);
    int status = run_on(host, program);
    status = recording.finish(host.now_us(), status, program);
    if (!host.flush_speaker_log() && status != STATUS_OUTPUT_FAILED)
        return output_failed(program, "speaker log", o.speaker_log_path);
    return status;
}

int run_windowed(const RunOptions& o, std::vector<ScriptCommand> commands, const ProgramInfo& program)
{
    Recording recording(o);
    SdlHost sdl(o.window);
    LatencyProbe probe(sdl, recording.target());
    WindowHost host(sdl,
                    WindowHost::Options{o.epoch, o.clock_given, o.speaker_log_path, recording.target(),
                                        o.latency_path ? &probe : nullptr});
    if (!host.log_ok())
        return output_failed(program, "speaker log", o.speaker_log_path);
    sdl.set_title(program.name);
    sdl.set_volume(o.volume);
    sdl.set_busy_poll(o.busy_poll);
    if (o.script_path)
        host.play_script(std::move(commands));
    set_machine(o);
    if (!recording.start(o, program, host.epoch_at_start()))
        return output_failed(program, "recording", o.record_path);
    if (o.latency_path) {
        if (!probe.open(o.latency_path))
            return output_failed(program, "latency log", o.latency_path);
        set_input_tap(&probe);
    }
    int status = run_on(host, program);
    if (o.latency_path) {
        set_input_tap(recording.target());
        probe.finish();
        if (!probe.ok() && status != STATUS_OUTPUT_FAILED)
            status = output_failed(program, "latency log", o.latency_path);
    }
    status = recording.finish(host.now_us(), status, program);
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

int write_icon(const RunOptions& o, const ProgramInfo& program)
{
    PictureList pictures;
    if (program.pictures)
        program.pictures(pictures);
    std::string name = program.name;
    char number = name.empty() ? '\0' : name.back();
    Sheet icon = scale_icon(draw_icon(pictures, program.icon_picture, number), o.icon_size);
    if (!write_ega_png_with_alpha(o.icon_path, icon.width, icon.height, icon.pixels.data()))
        return output_failed(program, "icon", o.icon_path);
    return 0;
}

#endif

}  // namespace

int run_program(int argc, char** argv, const ProgramInfo& program)
{
    RunOptions o;
    try {
        for (int i = 1; i < argc; ++i)
            parse_option(argc, argv, i, o);
    } catch (const BadArgument& e) {
        std::fprintf(stderr, "%s: %s; usage: %s %s\n", program.name, e.message.c_str(), program.name, usage_words);
#ifdef __EMSCRIPTEN__
        tell_page_program_ended(program.name, STATUS_BAD_COMMAND);
#endif
        return STATUS_BAD_COMMAND;
    }
    if (o.help) {
        std::printf("usage: %s %s\n%s", program.name, usage_words, help_text);
        return 0;
    }
    if (o.version) {
        std::printf("%s %s\n", program.name, ZANTOR_VERSION);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    return run_in_page(o, program);
#else
    if (o.icon_path)
        return write_icon(o, program);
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
#endif
}

}  // namespace pc
