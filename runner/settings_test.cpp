// The settings file: good lines taken, bad ones told and left out, missing ones at their defaults,
// what is written read back the same, and the command line over the file.
#include <gtest/gtest.h>

#include <ostream>

#include "case_names.h"
#include "options.h"
#include "settings.h"

namespace {

using pc::Settings;
using pc::SettingsProblem;

struct ParseCase {
    const char* name;
    const char* text;
    Settings expected;
    std::vector<int> bad_lines;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

Settings with(void (*change)(Settings&))
{
    Settings s;
    change(s);
    return s;
}

bool same(const Settings& a, const Settings& b)
{
    return a.fullscreen == b.fullscreen && a.window_w == b.window_w && a.window_h == b.window_h &&
        a.square_pixels == b.square_pixels && a.integer_scale == b.integer_scale && a.volume == b.volume &&
        a.pause_on_focus_loss == b.pause_on_focus_loss && a.screenshot_4_3 == b.screenshot_4_3 &&
        a.sound_block == b.sound_block;
}

class Parsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parsing, TakesGoodLinesAndTellsBadOnes)
{
    Settings s;
    std::vector<SettingsProblem> problems;
    pc::parse_settings(GetParam().text, s, problems);
    EXPECT_TRUE(same(s, GetParam().expected)) << pc::settings_text(s);
    std::vector<int> lines;
    for (const SettingsProblem& p : problems)
        lines.push_back(p.line);
    EXPECT_EQ(lines, GetParam().bad_lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, Parsing, ::testing::Values(
    ParseCase{"empty: every default", "", Settings{}, {}},
    ParseCase{"all set", "fullscreen = yes\nwindow = 1024x768\nsquare_pixels = yes\ninteger_scale = true\n"
                         "volume = 40\npause_on_focus_loss = on\nscreenshot_4_3 = yes\nsound_block = 2048\n",
              with([](Settings& s) { s.fullscreen = s.square_pixels = s.integer_scale = s.pause_on_focus_loss = s.screenshot_4_3 = true;
                                     s.window_w = 1024; s.window_h = 768; s.volume = 40; s.sound_block = 2048; }), {}},
    ParseCase{"comments, blanks and spaces", "# a comment\n\n   volume=   7  \r\n\t# another\n",
              with([](Settings& s) { s.volume = 7; }), {}},
    ParseCase{"missing lines keep their defaults", "volume = 30\n", with([](Settings& s) { s.volume = 30; }), {}},
    ParseCase{"bad lines left out, the good ones around them taken",
              "volume = 30\nloudness = 3\nvolume = 300\nfullscreen = maybe\njust words\nwindow = 100x100\nwindow = fit\nsquare_pixels = yes\n",
              with([](Settings& s) { s.volume = 30; s.square_pixels = true; }), {2, 3, 4, 5, 6}},
    ParseCase{"a sound block out of range", "sound_block = 100000\n", Settings{}, {1}}),
case_names::ByField<&ParseCase::name>());
// clang-format on

TEST(SettingsFile, WhatIsWrittenIsCommentedAndReadsBackTheSame)
{
    Settings s = with([](Settings& t) {
        t.fullscreen = true;
        t.window_w = 1500;
        t.window_h = 1000;
        t.volume = 0;
        t.sound_block = 1024;
    });
    std::string text = pc::settings_text(s);
    EXPECT_NE(text.find("# Start in full screen"), std::string::npos);
    EXPECT_NE(text.find("64 ms"), std::string::npos) << "the latency the sound settled at";
    Settings back;
    std::vector<SettingsProblem> problems;
    pc::parse_settings(text, back, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(same(back, s)) << text;
}

TEST(SettingsFile, TheCommandLineOverridesIt)
{
    Settings s = with([](Settings& t) {
        t.fullscreen = true;
        t.volume = 20;
        t.window_w = 800;
        t.window_h = 600;
        t.square_pixels = true;
    });
    const char* argv[] = {"zantor2", "--volume", "90", "--window", "1024x768"};
    pc::RunOptions o;
    pc::parse_options(5, const_cast<char**>(argv), o);
    pc::apply_settings(s, o);
    EXPECT_EQ(o.volume, 90);
    EXPECT_EQ(o.window.window_w, 1024);
    EXPECT_TRUE(o.window.fullscreen) << "not given: the file's";
    EXPECT_TRUE(o.window.square_pixels);
}

}  // namespace
