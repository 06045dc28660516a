// Reads a program's command line, sets the machine up on the headless or the SDL host, and runs it.
#include "runner.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "headless_host.h"
#include "pc.h"
#include "script.h"
#include "sdl_host.h"

namespace pc {

// Set by --picture-sheet and cleared at the start of run_program, so a path from an earlier run
// does not carry over. It points into argv rather than at a copy.
const char* picture_sheet_path = nullptr;

namespace {

// The initial values describe a run without arguments. The paths point into argv, so argv must
// outlive this struct.
struct RunOptions {
    bool headless = false;
    bool help = false;
    const char* script_path = nullptr;
    const char* speaker_log_path = nullptr;
    std::int64_t epoch = 1700000000;
    bool clock_given = false;  // the window otherwise starts at the real calendar time
    bool mouse = true;
    unsigned long far_budget = default_far_budget;
};

const char* const usage_words =
    "[--headless] [--script FILE] [--speaker-log FILE] [--clock EPOCH] [--no-mouse] "
    "[--far-memory BYTES] [--picture-sheet FILE] [--help]";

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
    "  --picture-sheet FILE  where to write a contact sheet of the program's pictures (PNG)\n"
    "  --help                show this text\n"
    "\n"
    "Script commands, one a line, '#' starts a comment:\n"
    "  wait MS | key NAME | type TEXT | move X Y | press [left|right] | release [left|right]\n"
    "  click X Y [left|right] | shot FILE\n";

// Thrown while the arguments are read and caught in run_program, which prints the message with the
// usage line and returns 2.
struct BadArgument {
    std::string message;
};

// The whole text must be one decimal number within low..high: "12x" stops at the x and fails, as
// do null and empty text. The value may be overwritten even when the result is false, so callers
// use it only on true.
bool parse_integer(const char* text, long long low, long long high, long long& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// The value after an option that takes one.
const char* option_value(int argc, char** argv, int& i)
{
    if (i + 1 >= argc)
        throw BadArgument{std::string(argv[i]) + " needs a value"};
    // Moving i onto the value makes the loop in run_program go on behind it instead of reading the
    // value as an option.
    return argv[++i];
}

long long integer_value(int argc, char** argv, int& i, long long low, long long high)
{
    // Kept before option_value moves i, so the error message can still name the option.
    const char* option = argv[i];
    const char* text = option_value(argc, argv, i);
    long long value = 0;
    if (!parse_integer(text, low, high, value))
        throw BadArgument{std::string("bad value '") + text + "' for " + option};
    return value;
}

// Handles the argument at i, and the value after it where the option takes one. Options may come
// in any order; when one with a value is repeated, the last value holds.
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
        picture_sheet_path = option_value(argc, argv, i);
    else if (arg == "--clock") {
        o.epoch = integer_value(argc, argv, i, 0, 253402300799LL);  // up to the year 9999
        o.clock_given = true;
    }
    else if (arg == "--far-memory")
        o.far_budget = static_cast<unsigned long>(integer_value(argc, argv, i, 0, 0xFFFFFFFFLL));
    else
        throw BadArgument{"unknown argument '" + arg + "'"};
}

bool read_file(const char* path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    // For an empty file this sets the fail bit on the string stream, not on the input, so the
    // result is still true with empty text.
    all << in.rdbuf();
    text = all.str();
    return !in.bad();
}

// Reads and parses the script before anything starts; false (after saying why) when it cannot.
bool load_script_file(const char* name, const char* path, std::vector<ScriptCommand>& commands)
{
    std::string text;
    if (!read_file(path, text)) {
        std::fprintf(stderr, "%s: cannot read script '%s'\n", name, path);
        return false;
    }
    try {
        commands = parse_script(text, 0);
    } catch (const ScriptError& e) {
        // A parse error is reported with the script's path and line number, where an unreadable
        // file is reported under the program's name.
        std::fprintf(stderr, "%s:%d: %s\n", path, e.line, e.message.c_str());
        return false;
    }
    return true;
}

// Runs the entry on the host that is set; the status it ends with.
int run_entry(const ProgramInfo& program)
{
    // Leaving by exception is a normal end here: ProgramExit carries the program's own status, and
    // a script that runs out gives 3. An entry that simply returns gives 0.
    try {
        program.entry();
        return 0;
    } catch (const ProgramExit& e) {
        return e.status;
    } catch (const ScriptEnded&) {
        return 3;
    }
}

// The host must stay alive for the whole call, since the machine layer is pointed at it until the
// end.
int run_on(Host& host, const ProgramInfo& program)
{
    set_host(&host);
    int status = run_entry(program);
    // The ticks stop before the screen closes and the host is unset, because the tick thread can
    // call into the host.
    stop_tick_source();
    host.close_screen();
    set_host(nullptr);
    std::fflush(stdout);
    return status;
}

void set_machine(const RunOptions& o)
{
    // The reset comes first so that it cannot undo the two settings taken from the command line.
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
    // An unwritable log ends the run with 2 before the program has started.
    if (!host.speaker_log_ok()) {
        std::fprintf(stderr, "%s: cannot write speaker log '%s'\n", program.name, o.speaker_log_path);
        return 2;
    }
    host.load_commands(std::move(commands));
    set_machine(o);
    int status = run_on(host, program);
    // The log is flushed and checked once more after the run. A failure at this point is reported,
    // but the program's own status is still returned.
    host.flush_speaker_log();
    if (!host.speaker_log_ok())
        std::fprintf(stderr, "%s: cannot write speaker log '%s'\n", program.name, o.speaker_log_path);
    return status;
}

// The window's host as the command line adjusts it: a calendar start of its own, a speaker log.
class WindowHost : public Host {
public:
    // Keeps references to both arguments, so they must outlive this object; run_windowed declares
    // the SdlHost first, so it is destroyed last. The log is opened here, and log_ok tells the
    // caller whether that worked.
    WindowHost(SdlHost& inner, const RunOptions& o) : inner_(inner), options_(o)
    {
        if (o.speaker_log_path)
            log_ = std::fopen(o.speaker_log_path, "w");
    }
    ~WindowHost() override
    {
        if (log_)
            std::fclose(log_);
    }
    // Running without a log counts as fine; this is false only when a path was given and could not
    // be opened.
    bool log_ok() const { return !options_.speaker_log_path || log_; }

    bool open_screen(std::string& reason) override { return inner_.open_screen(reason); }
    void close_screen() override { inner_.close_screen(); }
    std::string driver_name() override { return inner_.driver_name(); }
    std::uint64_t now_us() override { return inner_.now_us(); }
    // The default epoch in the options is for headless runs, so it is passed over here unless
    // --clock was given.
    std::int64_t epoch_at_start() override { return options_.clock_given ? options_.epoch : inner_.epoch_at_start(); }
    void poll() override { inner_.poll(); }
    void sleep_us(std::uint64_t us) override { inner_.sleep_us(us); }
    void warp_pointer(int x, int y) override { inner_.warp_pointer(x, y); }
    bool start_ticks() override { return inner_.start_ticks(); }
    void stop_ticks() override { inner_.stop_ticks(); }

    // Called from the tick thread as well as the program's.
    void speaker_changed(unsigned hz) override
    {
        if (log_) {
            // The lock covers the comparison, the write and the update together, so two threads
            // cannot log the same change twice. Since logged_hz_ starts at 0, calls with 0, 440,
            // 440, 0 write two lines, and 440 at 1234567 us reads "1234.6 440".
            std::lock_guard<std::mutex> lock(log_mutex_);
            if (hz != logged_hz_)
                std::fprintf(log_, "%.1f %u\n", static_cast<double>(inner_.now_us()) / 1000.0, hz);
            logged_hz_ = hz;
        }
        // Every call is passed on, repeated or not, and after the lock is released, so the inner
        // host never runs under it.
        inner_.speaker_changed(hz);
    }

private:
    SdlHost& inner_;
    const RunOptions& options_;
    std::FILE* log_ = nullptr;
    std::mutex log_mutex_;
    unsigned logged_hz_ = 0;
};

// The program talks to the WindowHost, which forwards to the SdlHost; the title and the script go
// to the SdlHost directly. As in run_headless, an unwritable log returns 2 before the program
// starts.
int run_windowed(const RunOptions& o, std::vector<ScriptCommand> commands, const ProgramInfo& program)
{
    SdlHost sdl;
    WindowHost host(sdl, o);
    if (!host.log_ok()) {
        std::fprintf(stderr, "%s: cannot write speaker log '%s'\n", program.name, o.speaker_log_path);
        return 2;
    }
    sdl.set_title(program.name);
    if (o.script_path)
        sdl.play_script(std::move(commands));
    set_machine(o);
    return run_on(host, program);
}

}  // namespace

// Returns 0 after --help, 2 for bad arguments, an unusable script or a log that cannot be opened,
// and otherwise the status from run_entry. A program may itself exit with 2 or 3, so those numbers
// alone do not prove the cause.
int run_program(int argc, char** argv, const ProgramInfo& program)
{
    RunOptions o;
    picture_sheet_path = nullptr;
    try {
        for (int i = 1; i < argc; ++i)
            parse_option(argc, argv, i, o);
    } catch (const BadArgument& e) {
        std::fprintf(stderr, "%s: %s; usage: %s %s\n", program.name, e.message.c_str(), program.name, usage_words);
        return 2;
    }
    // Tested after all arguments are parsed, so a bad argument gives the error and status 2 even
    // beside --help.
    if (o.help) {
        std::printf("usage: %s %s\n%s", program.name, usage_words, help_text);
        return 0;
    }
    std::vector<ScriptCommand> commands;
    // The script is parsed before a host exists, so a mistake in it is reported without a window
    // opening.
    if (o.script_path && !load_script_file(program.name, o.script_path, commands))
        return 2;
    if (o.headless)
        return run_headless(o, std::move(commands), program);
    return run_windowed(o, std::move(commands), program);
}

}  // namespace pc
