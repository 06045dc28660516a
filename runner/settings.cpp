// The settings file: parsed leniently line by line, written whole with its comments.
#include "settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "options.h"
#include "player_files.h"
#include "whole_file.h"

namespace pc {

namespace {

// The file is a few hundred bytes; anything far larger is not one (a device, a wrong link).
constexpr std::size_t longest_settings = 64u << 10;

// The carriage return is among the trimmed characters, so a file with CRLF line ends parses like
// any other. Text of nothing but blanks gives an empty string.
std::string trimmed(const std::string& text)
{
    std::size_t a = text.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    std::size_t b = text.find_last_not_of(" \t\r");
    return text.substr(a, b - a + 1);
}

// The words must match exactly, so "Yes" is refused. On a refusal `out` keeps its value, and with
// it the setting its default or the value of an earlier line.
bool read_bool(const std::string& v, bool& out)
{
    if (v == "yes" || v == "true" || v == "on" || v == "1")
        out = true;
    else if (v == "no" || v == "false" || v == "off" || v == "0")
        out = false;
    else
        return false;
    return true;
}

bool read_int(const std::string& v, int lo, int hi, int& out)
{
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    // The empty check is needed because strtol reads "" as 0 with nothing left over, which would
    // pass as volume 0. Anything left at `end`, as in "12px", is refused. A number too long for a
    // long comes back as the largest or smallest long and fails the range check.
    if (v.empty() || *end || n < lo || n > hi)
        return false;
    out = static_cast<int>(n);
    return true;
}

bool read_size(const std::string& v, int& w, int& h)
{
    if (v == "fit") {
        // Zero by zero stands for a size that fits the desktop; settings_text turns it back into
        // "fit".
        w = h = 0;
        return true;
    }
    std::size_t x = v.find('x');
    // Both halves are read into locals first, so "1024x100" is refused for its height without
    // leaving a new width beside the old height. In "800x600x2" the split is at the first x, and
    // "600x2" then fails as a number.
    int a = 0;
    int b = 0;
    if (x == std::string::npos || !read_int(v.substr(0, x), 320, 16384, a) || !read_int(v.substr(x + 1), 240, 16384, b))
        return false;
    w = a;
    h = b;
    return true;
}

// One "key = value"; an empty string when it was taken, else what is wrong with it.
std::string take_setting(const std::string& key, const std::string& value, Settings& s)
{
    bool ok = true;
    if (key == "fullscreen")
        ok = read_bool(value, s.fullscreen);
    else if (key == "window")
        ok = read_size(value, s.window_w, s.window_h);
    else if (key == "square_pixels")
        ok = read_bool(value, s.square_pixels);
    else if (key == "integer_scale")
        ok = read_bool(value, s.integer_scale);
    else if (key == "volume")
        ok = read_int(value, 0, 100, s.volume);
    else if (key == "pause_on_focus_loss")
        ok = read_bool(value, s.pause_on_focus_loss);
    else if (key == "screenshot_4_3")
        ok = read_bool(value, s.screenshot_4_3);
    else if (key == "continue")
        ok = read_bool(value, s.keep_game);
    else if (key == "sound_block")
        ok = read_int(value, 512, 4096, s.sound_block);
    else
        return "unknown setting " + quoted(key);
    // The value is the player's own text and goes through quoted before it reaches a message; the
    // key is by now one of the known names.
    return ok ? "" : "bad value " + quoted(value) + " for " + key;
}

const char* yes_no(bool b) { return b ? "yes" : "no"; }

}  // namespace

void parse_settings(const std::string& text, Settings& settings, std::vector<SettingsProblem>& problems)
{
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so that a reported number is the line an editor
    // shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string content = trimmed(line);
        // A '#' counts only at the start of a line: "volume = 7 # low" is a bad value, not 7 with
        // a comment.
        if (content.empty() || content[0] == '#')
            continue;
        std::size_t eq = content.find('=');
        if (eq == std::string::npos) {
            problems.push_back({number, "not a 'key = value' line"});
            continue;
        }
        // The line is split at its first '='. When a key comes twice the later good line wins, and
        // a bad one leaves the earlier value standing.
        std::string wrong = take_setting(trimmed(content.substr(0, eq)), trimmed(content.substr(eq + 1)), settings);
        if (!wrong.empty())
            problems.push_back({number, wrong});
    }
}

// The keys written here must be the ones take_setting knows, and the values must be in a form it
// accepts, or the next start reports the program's own file as bad. A new setting needs a line in
// both.
std::string settings_text(const Settings& s)
{
    std::ostringstream out;
    // The milliseconds near the end are three blocks at 48 frames each, with the added 24000
    // rounding to the nearest: a block of 512 gives 1560000 / 48000 = 32, one of 700 gives 2124000
    // / 48000 = 44.
    out << "# The ZANTOR games' settings, read when a game opens its window; its command line's\n"
           "# options override them for that run. Lines are \"key = value\"; '#' starts a comment.\n"
           "\n"
           "# Start in full screen (yes or no); remembered when a game ends.\n"
        << "fullscreen = " << yes_no(s.fullscreen) << "\n"
        << "# The window's size, WxH (at least 320x240), or fit for one that fits the desktop;\n"
           "# remembered when a game ends.\n"
        << "window = " << (s.window_w > 0 ? std::to_string(s.window_w) + "x" + std::to_string(s.window_h) : "fit")
        << "\n"
        << "# Square pixels instead of the PC monitor's 4:3 (yes or no).\n"
        << "square_pixels = " << yes_no(s.square_pixels) << "\n"
        << "# Enlarge by whole factors only, with black borders (yes or no).\n"
        << "integer_scale = " << yes_no(s.integer_scale) << "\n"
        << "# The speaker's loudness, 0 (silent) to 100.\n"
        << "volume = " << s.volume << "\n"
        << "# Stop the game while its window is not the one in use (yes or no); it always stops\n"
           "# while the window is minimized or hidden.\n"
        << "pause_on_focus_loss = " << yes_no(s.pause_on_focus_loss) << "\n"
        << "# PrintScreen also writes the picture enlarged to 4:3, 1280 x 960 (yes or no).\n"
        << "screenshot_4_3 = " << yes_no(s.screenshot_4_3) << "\n"
        << "# Keep the game in play when the window is closed, and offer to go on with it at\n"
           "# Play the next time (yes or no).\n"
        << "continue = " << yes_no(s.keep_game) << "\n"
        << "# The sound device's block in frames at 48 kHz, as it settled: it doubles (up to 4096)\n"
           "# when the sound breaks up, and a note sounds three blocks after it was made, here "
        << (3 * s.sound_block * 1000 + 24000) / 48000 << " ms.\n"
        << "sound_block = " << s.sound_block << "\n";
    return out.str();
}

void apply_settings(const Settings& s, RunOptions& o)
{
    // The command line must have been parsed into `o` before this, since `given` tells which
    // options it set.
    const RunOptions::Given& g = o.given;
    if (!g.fullscreen)
        o.window.fullscreen = s.fullscreen;
    if (!g.window) {
        o.window.window_w = s.window_w;
        o.window.window_h = s.window_h;
    }
    if (!g.square_pixels)
        o.window.square_pixels = s.square_pixels;
    if (!g.integer_scale)
        o.window.integer_scale = s.integer_scale;
    if (!g.volume)
        o.volume = s.volume;
    if (!g.pause_on_focus_loss)
        o.window.pause_on_focus_loss = s.pause_on_focus_loss;
    // Taken from the file without asking `given`, unlike the settings around it.
    o.screenshot_4_3 = s.screenshot_4_3;
    if (!g.keep_game)
        o.keep_game = s.keep_game;
}

std::string settings_path()
{
    std::string config = config_folder();
    // Without the check an empty folder would give "/zantor/zantor.conf", a path at the root of
    // the disk.
    return config.empty() ? "" : config + "/zantor/zantor.conf";
}

Settings load_settings(const char* program)
{
    Settings settings;
    std::string path = settings_path();
    if (path.empty())
        return settings;
    std::string text;
    std::string reason;
    if (!read_file_bounded(path, longest_settings, false, text, reason)) {
        // No file yet is the ordinary first start and is passed over in silence. The test relies
        // on errno as read_file_bounded left it, so nothing that may change errno can go in
        // between.
        if (errno != ENOENT)
            std::fprintf(stderr, "%s: cannot read the settings %s: %s\n", program, quoted(path).c_str(),
                         reason.c_str());
        return settings;
    }
    std::vector<SettingsProblem> problems;
    parse_settings(text, settings, problems);
    for (const SettingsProblem& p : problems)
        std::fprintf(stderr, "%s: %s line %d: %s (left out)\n", program, escaped(path).c_str(), p.line,
                     p.message.c_str());
    return settings;
}

bool save_settings(const Settings& settings, std::string& reason)
{
    std::string path = settings_path();
    if (path.empty()) {
        reason = "neither HOME nor XDG_CONFIG_HOME is set";
        return false;
    }
    // The path from settings_path ends in "/zantor/zantor.conf", so the cut at the last slash
    // leaves the "zantor" folder.
    std::string folder = path.substr(0, path.rfind('/'));
    if (!make_folders(folder)) {
        // When the failure left no errno, strerror(0) would describe a success, so "not a
        // directory" is told instead.
        reason = std::string("no folder ") + quoted(folder) + ": " + std::strerror(errno ? errno : ENOTDIR);
        return false;
    }
    std::string text = settings_text(settings);
    // A short write makes the callback return false, which is how a full disk reaches
    // write_file_whole as a failure.
    return write_file_whole(
        path, [&](std::FILE* out) { return std::fwrite(text.data(), 1, text.size(), out) == text.size(); }, reason);
}

}  // namespace pc
