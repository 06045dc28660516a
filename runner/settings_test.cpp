// The settings file: good lines taken, bad ones told and left out, missing ones at their defaults,
// what is written read back the same, and the command line over the file.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <future>
#include <ostream>
#include <sstream>
#include <thread>

#include "case_names.h"
#include "options.h"
#include "settings.h"

namespace {

using pc::Settings;
using pc::SettingsProblem;

// `expected` is the whole record after parsing, defaults included. `bad_lines` holds the numbers
// of the reported lines, counted from 1 and in file order.
struct ParseCase {
    const char* name;
    const char* text;
    Settings expected;
    std::vector<int> bad_lines;
};
// GoogleTest finds this by the argument's type and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// The parameter is a plain function pointer, so only lambdas without captures can be passed.
Settings with(void (*change)(Settings&))
{
    Settings s;
    change(s);
    return s;
}

// A field added to Settings must be added here too; otherwise the tests in this file would pass
// without noticing a wrong value in it.
bool same(const Settings& a, const Settings& b)
{
    return a.fullscreen == b.fullscreen && a.window_w == b.window_w && a.window_h == b.window_h &&
        a.square_pixels == b.square_pixels && a.integer_scale == b.integer_scale && a.volume == b.volume &&
        a.pause_on_focus_loss == b.pause_on_focus_loss && a.screenshot_4_3 == b.screenshot_4_3 &&
        a.keep_game == b.keep_game && a.sound_block == b.sound_block;
}

class Parsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parsing, TakesGoodLinesAndTellsBadOnes)
{
    Settings s;
    std::vector<SettingsProblem> problems;
    pc::parse_settings(GetParam().text, s, problems);
    EXPECT_TRUE(same(s, GetParam().expected)) << pc::settings_text(s);
    // Only the line numbers are compared, so the wording of the messages can change without
    // breaking the cases.
    std::vector<int> lines;
    for (const SettingsProblem& p : problems)
        lines.push_back(p.line);
    EXPECT_EQ(lines, GetParam().bad_lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, Parsing, ::testing::Values(
    ParseCase{"empty: every default", "", Settings{}, {}},
    ParseCase{"all set", "fullscreen = yes\nwindow = 1024x768\nsquare_pixels = yes\ninteger_scale = true\n"
                         "volume = 40\npause_on_focus_loss = on\nscreenshot_4_3 = yes\ncontinue = no\nsound_block = 2048\n",
              with([](Settings& s) { s.fullscreen = s.square_pixels = s.integer_scale = s.pause_on_focus_loss = s.screenshot_4_3 = true;
                                     // Each value here differs from its default, so a key that was
                                     // accepted but not stored would show up in the comparison.
                                     s.window_w = 1024; s.window_h = 768; s.volume = 40; s.keep_game = false; s.sound_block = 2048; }), {}},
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
        // Silence is the low end of the range, and must come back as 0 and not as the default of
        // 100.
        t.volume = 0;
        t.sound_block = 1024;
    });
    std::string text = pc::settings_text(s);
    EXPECT_NE(text.find("# Start in full screen"), std::string::npos);
    // From the block of 1024 frames set above: (3 * 1024 * 1000 + 24000) / 48000 = 64 in whole
    // numbers.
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
    // Volume and window are given both here and in the file with different values, full screen and
    // square pixels only in the file, so both directions of the merge are seen.
    const char* argv[] = {"zantor2", "--volume", "90", "--window", "1024x768"};
    pc::RunOptions o;
    pc::parse_options(5, const_cast<char**>(argv), o);
    pc::apply_settings(s, o);
    EXPECT_EQ(o.volume, 90);
    EXPECT_EQ(o.window.window_w, 1024);
    EXPECT_TRUE(o.window.fullscreen) << "not given: the file's";
    EXPECT_TRUE(o.window.square_pixels);
}

// The setting turns keeping off; --no-continue turns it off whatever the file says.
TEST(SettingsFile, ContinueIsOffByTheSettingOrTheOption)
{
    const char* plain[] = {"zantor2"};
    const char* refused[] = {"zantor2", "--no-continue"};
    // Four combinations in all: without the option the result follows the file, and with it the
    // result is false both times.
    for (bool kept_in_file : {true, false}) {
        Settings s;
        s.keep_game = kept_in_file;
        pc::RunOptions o;
        pc::parse_options(1, const_cast<char**>(plain), o);
        pc::apply_settings(s, o);
        EXPECT_EQ(o.keep_game, kept_in_file);
        pc::RunOptions off;
        pc::parse_options(2, const_cast<char**>(refused), off);
        pc::apply_settings(s, off);
        EXPECT_FALSE(off.keep_game);
    }
}

// ---- the file on disk ----

std::string read_all(const std::string& path)
{
    // A file that cannot be opened gives an empty string, so the caller's comparison fails with a
    // readable message.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file on
// return. An existing file is replaced.
void write_all(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Sorted, because readdir promises no order and the lists are compared whole. Hidden files are
// listed too, so a leftover whose name starts with a dot is also noticed. A folder that cannot be
// opened gives an empty list.
std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A config home of the test's own; the environment as it was afterwards.
class OnDisk : public ::testing::Test {
protected:
    std::string home;
    std::string folder;  // the settings' own
    std::string conf;
    std::string saved_xdg;
    std::string saved_home;
    // Whether the variable existed is kept apart from its text, since an unset variable and an
    // empty one are different states to put back.
    bool had_xdg = false;
    bool had_home = false;

    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/zantor_settings_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
        folder = home + "/zantor";
        conf = folder + "/zantor.conf";
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        had_xdg = std::getenv("XDG_CONFIG_HOME") != nullptr;
        // Copied into a string before the setenv below, which may invalidate the pointer getenv
        // returned.
        saved_xdg = had_xdg ? std::getenv("XDG_CONFIG_HOME") : "";
        had_home = std::getenv("HOME") != nullptr;
        saved_home = had_home ? std::getenv("HOME") : "";
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    }
    // GoogleTest calls this after a failed assertion in the test body too, so a failing case does
    // not hand its environment to the next one.
    void TearDown() override
    {
        restore("XDG_CONFIG_HOME", had_xdg, saved_xdg);
        restore("HOME", had_home, saved_home);
        std::system(("rm -rf '" + home + "'").c_str());
    }
    static void restore(const char* name, bool had, const std::string& value)
    {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }
};

// Any volume but the default would do: it makes loud_text and old_text differ, so that a check can
// tell which of the two a file holds.
Settings loud()
{
    return with([](Settings& s) { s.volume = 77; });
}

// `before` sets the scene and `check` looks at the result; both get the config home, the parent of
// the "zantor" folder. `saved` is what save_settings must return.
struct SaveCase {
    const char* name;
    std::function<void(const std::string& home)> before;  // what the player's folder holds
    bool saved;
    std::function<void(const std::string& home)> check;  // what must hold afterwards
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

// OnDisk is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Saving : public OnDisk, public ::testing::WithParamInterface<SaveCase> {};

// A save either lands whole where the player keeps the file or leaves everything as it was; the
// folder never keeps a file of the save's own.
TEST_P(Saving, LandsWholeOrLeavesAllAsItWas)
{
    GetParam().before(home);
    // Listed after `before` has run, so whatever the case put in the folder is expected to be
    // there still after the save.
    std::vector<std::string> names = names_in(folder);
    std::string reason;
    EXPECT_EQ(pc::save_settings(loud(), reason), GetParam().saved) << reason;
    EXPECT_EQ(reason.empty(), GetParam().saved) << "a failure says why";
    // A first save adds one name, the settings file itself. Where a link already stood under that
    // name, the list must not change at all.
    if (GetParam().saved && std::find(names.begin(), names.end(), "zantor.conf") == names.end()) {
        names.push_back("zantor.conf");
        std::sort(names.begin(), names.end());
    }
    EXPECT_EQ(names_in(folder), names) << "a file of the save's own stayed beside the settings";
    GetParam().check(home);
}

// Whole texts, compared in full: a file cut short or mixed from two saves equals neither of them.
const std::string loud_text = pc::settings_text(loud());
const std::string old_text = pc::settings_text(Settings{});

// lstat looks at the link itself, where stat would follow it and report the file behind it.
bool is_link(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, Saving, ::testing::Values(
    SaveCase{"NoFileYet", [](const std::string&) {}, true,
             [](const std::string& h) { EXPECT_EQ(read_all(h + "/zantor/zantor.conf"), loud_text); }},
    SaveCase{"LinkIntoDotfiles",
             [](const std::string& h) {
                 mkdir((h + "/dotfiles").c_str(), 0755);
                 write_all(h + "/dotfiles/zantor.conf", old_text);
                 // A relative target is resolved from the folder the link lies in, so ".." here
                 // leads from "zantor" up to the config home.
                 ASSERT_EQ(symlink("../dotfiles/zantor.conf", (h + "/zantor/zantor.conf").c_str()), 0);
             }, true,
             [](const std::string& h) {
                 // Both checks are needed: a save that renamed its new file over the link would
                 // leave the right text at the settings' path, but the dotfile would stay old.
                 EXPECT_TRUE(is_link(h + "/zantor/zantor.conf")) << "the link was replaced by a plain file";
                 EXPECT_EQ(read_all(h + "/dotfiles/zantor.conf"), loud_text) << "the dotfile was not updated";
             }},
    SaveCase{"LinkAtTheOldTemporaryName",
             [](const std::string& h) {
                 write_all(h + "/mine.txt", "a file of the player's");
                 // A save that simply opened "zantor.conf.new" for writing would follow this link
                 // and overwrite the player's file.
                 ASSERT_EQ(symlink("../mine.txt", (h + "/zantor/zantor.conf.new").c_str()), 0);
             }, true,
             [](const std::string& h) {
                 EXPECT_EQ(read_all(h + "/mine.txt"), "a file of the player's");
                 EXPECT_EQ(read_all(h + "/zantor/zantor.conf"), loud_text);
             }},
    SaveCase{"PathIsADirectory",
             [](const std::string& h) { mkdir((h + "/zantor/zantor.conf").c_str(), 0755); }, false,
             [](const std::string& h) { EXPECT_TRUE(names_in(h + "/zantor/zantor.conf").empty()); }},
    SaveCase{"DiskFull",
             [](const std::string& h) {
                 // This must come before the limit, which would cut the old text as well.
                 write_all(h + "/zantor/zantor.conf", old_text);
                 // No file of this process may grow past 100 bytes from here on, as on a full disk.
                 std::signal(SIGXFSZ, SIG_IGN);
                 // With the signal ignored, a write past the limit returns an error instead of
                 // ending the process. Only the soft limit is lowered; the hard one stays
                 // unlimited, so that the check can raise the soft one again.
                 rlimit limit{100, RLIM_INFINITY};
                 setrlimit(RLIMIT_FSIZE, &limit);
             }, false,
             [](const std::string& h) {
                 // The limit holds for the whole process, so it is lifted before anything else.
                 // The test body checks with EXPECT up to this point, which carries on after a
                 // failure, so this is reached even when the save did not behave as wanted.
                 rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
                 setrlimit(RLIMIT_FSIZE, &unlimited);
                 EXPECT_EQ(read_all(h + "/zantor/zantor.conf"), old_text) << "the old settings were not kept whole";
             }}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(OnDisk, TwoGamesSavingAtOnceEachWriteTheirWhole)
{
    // Failures are counted and handed back, so that both threads' results are checked on the main
    // one. The settings are taken by value, which gives each thread its own copy.
    auto save_many = [](Settings s) {
        int failed = 0;
        for (int i = 0; i < 300; ++i) {
            std::string reason;
            failed += pc::save_settings(s, reason) ? 0 : 1;
        }
        return failed;
    };
    // The async policy forces a second thread. With the default policy the work might wait for
    // get() and run after the other saves, and nothing would overlap.
    auto other = std::async(std::launch::async, save_many, Settings{});
    EXPECT_EQ(save_many(loud()), 0);
    EXPECT_EQ(other.get(), 0);
    std::string text = read_all(conf);
    // Which thread saves last is open, so either text is right as long as it is whole.
    EXPECT_TRUE(text == loud_text || text == old_text) << text;
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"zantor.conf"});
}

TEST_F(OnDisk, WithoutAConfigHomeTheReasonNamesWhatIsMissing)
{
    // Both have to go, since the reason is meant for the case where neither is set. TearDown puts
    // them back.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    std::string reason;
    EXPECT_FALSE(pc::save_settings(loud(), reason));
    EXPECT_NE(reason.find("HOME"), std::string::npos) << reason;
    EXPECT_NE(reason.find("XDG_CONFIG_HOME"), std::string::npos) << reason;
}

// `make` puts something in the settings' place, given the file's full path; `told` is a piece of
// the message expected for it.
struct LoadCase {
    const char* name;
    std::function<void(const std::string& conf)> make;
    const char* told;  // in the one message
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class Loading : public OnDisk, public ::testing::WithParamInterface<LoadCase> {};

// Whatever stands at the settings' place, the start goes on at once with one short, printable
// message and the defaults.
TEST_P(Loading, SaysWhatIsWrongInOneShortPrintableLine)
{
    GetParam().make(conf);
    ::testing::internal::CaptureStderr();
    // Loading runs on a thread of its own so that the test can notice when it hangs. The capture
    // has to start first, or the message could be missed.
    auto loading = std::async(std::launch::async, [] { return pc::load_settings("zantor1"); });
    bool done = loading.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!done) {  // a reader stuck on a pipe: give it a writer so that the test can end
        // Opening the pipe for writing releases a reader waiting in open, and closing it again
        // gives that reader an end of file. O_NONBLOCK makes the call fail at once when nobody is
        // reading, where it would otherwise hang here.
        int fd = open(conf.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            close(fd);
    }
    // Waits for the loader to finish before the capture ends, so its whole message is in `told`.
    Settings s = loading.get();
    std::string told = ::testing::internal::GetCapturedStderr();
    // Asserted only now, after the thread has ended and the capture is closed, because a failed
    // ASSERT leaves the test at once.
    ASSERT_TRUE(done) << "the start waited on the settings";
    EXPECT_TRUE(same(s, Settings{}));
    EXPECT_NE(told.find(GetParam().told), std::string::npos) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    // The bound matters for ALongLine: its 32768 nines fit within the 64 KiB the loader accepts,
    // so the line is parsed and refused, and the message has to shorten the value.
    EXPECT_LT(told.size(), 400u) << told.substr(0, 400);
    // The escape character is 27 and falls below 32. Where char is signed, bytes from 128 up are
    // negative and fail the same comparison.
    for (char ch : told)
        ASSERT_TRUE(ch == '\n' || (ch >= 32 && ch < 127)) << "a raw byte " << int(ch) << " reached the terminal";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, Loading, ::testing::Values(
    LoadCase{"ADirectory", [](const std::string& c) { mkdir(c.c_str(), 0755); }, "is a directory"},
    LoadCase{"APipe", [](const std::string& c) { mkfifo(c.c_str(), 0644); }, "is not a regular file"},
    LoadCase{"AHugeFile", [](const std::string& c) { ASSERT_EQ(truncate((write_all(c, "#"), c).c_str(), 64 << 20), 0); },
             "larger than"},
    LoadCase{"TerminalEscapes", [](const std::string& c) { write_all(c, "volume = \x1b[2J\x1b[31mred\n"); }, "\\x1B[2J"},
    LoadCase{"ALongLine", [](const std::string& c) { write_all(c, "volume = " + std::string(32 << 10, '9') + "\n"); },
             "bad value '999"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
