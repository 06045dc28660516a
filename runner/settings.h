// What stays between desktop runs: $XDG_CONFIG_HOME/zantor/zantor.conf, plain "key = value" lines.
#pragma once

#include <string>
#include <vector>

namespace pc {

struct RunOptions;

struct Settings {
    bool fullscreen = false;
    int window_w = 0;  // 0: a size that fits the desktop
    int window_h = 0;
    bool square_pixels = false;
    bool integer_scale = false;
    int volume = 100;
    bool pause_on_focus_loss = false;
    bool screenshot_4_3 = false;
    bool keep_game = true;  // the game in play is kept for the next run
    int sound_block = 512;  // the sound device's block as it settled, in frames
};

struct SettingsProblem {
    int line;
    std::string message;
};

// Reads the text's lines over `settings`; a line that is no setting is left out and told.
void parse_settings(const std::string& text, Settings& settings, std::vector<SettingsProblem>& problems);
// The file as written: each setting with a comment saying what it does.
std::string settings_text(const Settings& settings);

// The options record with the settings where the command line gave nothing.
void apply_settings(const Settings& settings, RunOptions& o);

// The file's place, empty when there is no config folder.
std::string settings_path();
// Reads the file when there is one, telling each bad line once on standard error; a path that is
// no regular file of a sensible size (a directory, a device, a pipe) is said at once and not read.
Settings load_settings(const char* program);
// Writes the file (and its folder) whole, onto the file a link at its place leads to; false,
// with the reason in words, when it cannot, and then the old file is as it was.
bool save_settings(const Settings& settings, std::string& reason);

}  // namespace pc
