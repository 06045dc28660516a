// Tests of the script reader: key names to BIOS codes, lines to timed commands, bad lines refused.
#include <gtest/gtest.h>

#include <sstream>

#include "case_names.h"
#include "script.h"

using pc::ScriptCommand;

namespace {

// The code is an int, wider than the 16 bits `key_code` fills in, so -1 can mark a refused name
// without matching any real code.
struct KeyCase {
    const char* name;
    int code;  // -1: unknown
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside `KeyCase`. The
// quotes keep an empty name visible in a failure message.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class KeyNames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNames, GiveBiosCodes)
{
    std::uint16_t code = 0;
    bool known = pc::key_code(GetParam().name, code);
    // For a refused name only the return value is checked; what `code` then holds is left open.
    if (GetParam().code < 0) {
        EXPECT_FALSE(known);
    } else {
        // Stops here on an unknown name, so that the comparison below does not add a second
        // failure about a code that was never found.
        ASSERT_TRUE(known);
        EXPECT_EQ(code, GetParam().code);
    }
}

// The high byte is the scan code and the low byte the character: "a" (0x1E61) and "A" (0x1E41)
// share key 0x1E, while F1 and the arrows have 0 below. Case matters for a single character but
// not for names or hex digits. A hex code may be short ("0x41" gives 0x0041), but zero and
// anything over 16 bits, such as "0x12345", are refused.
INSTANTIATE_TEST_SUITE_P(Table, KeyNames,
                         // clang-format off
    ::testing::ValuesIn(std::vector<KeyCase>{
        {"a", 0x1E61}, {"A", 0x1E41}, {"z", 0x2C7A}, {"P", 0x1950}, {"e", 0x1265},
        {"7", 0x0837}, {"0", 0x0B30}, {"1", 0x0231}, {"$", 0x0524}, {"!", 0x0221},
        {"#", 0x0423}, {")", 0x0B29}, {"-", 0x0C2D}, {"+", 0x0D2B}, {"/", 0x352F},
        {"?", 0x353F}, {"\\", 0x2B5C}, {"~", 0x297E}, {"\"", 0x2822}, {",", 0x332C},
        {"Enter", 0x1C0D}, {"Esc", 0x011B}, {"Space", 0x3920}, {"Backspace", 0x0E08},
        {"Tab", 0x0F09}, {"F1", 0x3B00}, {"F2", 0x3C00}, {"F10", 0x4400}, {"F11", 0x8500},
        {"F12", 0x8600}, {"Up", 0x4800}, {"Down", 0x5000}, {"Left", 0x4B00}, {"Right", 0x4D00},
        {"PgUp", 0x4900}, {"PgDn", 0x5100}, {"Home", 0x4700}, {"End", 0x4F00}, {"Ins", 0x5200},
        {"Del", 0x5300}, {"enter", 0x1C0D}, {"ESC", 0x011B},
        {"0x1C0D", 0x1C0D}, {"0x3b00", 0x3B00}, {"0x41", 0x0041},
        {"0x0000", -1}, {"0x12345", -1}, {"0xG1", -1}, {"0x", -1},
        {"F13", -1}, {"F0", -1}, {"Return", -1}, {"", -1}, {"\x01", -1}, {"ab", -1},
    }),
                         // clang-format on
                         [](const auto& info) { return "key_" + case_names::spelled(info.param.name); });

// What a script becomes, written compactly: kind letter, time in ms, then a (keys in hex), b, file.
std::string describe(const std::vector<ScriptCommand>& commands)
{
    std::ostringstream out;
    for (const ScriptCommand& c : commands) {
        const char* kinds = "WKMPRS";
        // The division drops any part of a millisecond, so a time off by less than that does not
        // show.
        out << kinds[c.kind] << '@' << c.at_us / 1000 << ':';
        // `std::hex` stays set on a stream, so `std::dec` must follow or later times and
        // coordinates would print in hex. No zeros are padded: 0x0423 appears as 423.
        if (c.kind == ScriptCommand::Key)
            out << std::hex << std::uppercase << c.a << std::dec;
        else
            out << c.a;
        if (c.kind == ScriptCommand::Move)
            out << ',' << c.b;
        if (c.kind == ScriptCommand::Shot)
            out << ',' << c.file;
        // The blank follows the last command too, so expected strings end in one, and a script
        // without commands gives "".
        out << ' ';
    }
    return out.str();
}

// An empty `commands` and a null one differ: "" is a script that is accepted but does nothing.
struct LineCase {
    const char* text;
    const char* commands;  // nullptr: the line is refused
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ScriptLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLines, BecomeCommandsOrErrors)
{
    const LineCase& c = GetParam();
    // This has to come before the comparison, because a std::string must not be compared with a
    // null pointer.
    if (!c.commands) {
        EXPECT_THROW(pc::parse_script(c.text, 0), pc::ScriptError) << c.text;
        return;
    }
    EXPECT_EQ(describe(pc::parse_script(c.text, 0)), c.commands) << c.text;
}

// In "key # # the hash key" the first '#' is the key and the second starts a comment. Command
// words are case-sensitive, the pointer stays within 0 to 639 and 0 to 349, and a button left out
// means left. A UTF-8 byte order mark is skipped once, at the very start; a second one, one on a
// later line or a cut one makes the line bad.
INSTANTIATE_TEST_SUITE_P(Table, ScriptLines,
                         // clang-format off
    ::testing::ValuesIn(std::vector<LineCase>{
        {"", ""},
        {"   \t ", ""},
        {"# a comment", ""},
        {"   # indented comment", ""},
        {"wait 250", "W@0:250 "},
        {"wait 0", "W@0:0 "},
        {"wait 10 # trailing comment", "W@0:10 "},
        {"wait 10\r", "W@0:10 "},
        {"key a", "K@0:1E61 "},
        {"key Enter", "K@0:1C0D "},
        {"key #", "K@0:423 "},
        {"key # # the hash key", "K@0:423 "},
        {"type ab", "K@0:1E61 K@0:3062 "},
        {"type a b", "K@0:1E61 K@0:3920 K@0:3062 "},
        {"type a#b", "K@0:1E61 K@0:423 K@0:3062 "},
        {"type hi # greeting", "K@0:2368 K@0:1769 "},
        {"move 0 0", "M@0:0,0 "},
        {"move 639 349", "M@0:639,349 "},
        {"press", "P@0:1 "},
        {"press left", "P@0:1 "},
        {"press right", "P@0:2 "},
        {"release right", "R@0:2 "},
        {"release", "R@0:1 "},
        {"click 10 20", "M@0:10,20 P@0:1 R@100:1 "},
        {"click 10 20 right", "M@0:10,20 P@0:2 R@100:2 "},
        {"shot out/first.png", "S@0:0,out/first.png "},
        {"shot my shot.png", "S@0:0,my shot.png "},
        {"jump", nullptr},
        {"Wait 10", nullptr},
        {"wait", nullptr},
        {"wait -5", nullptr},
        {"wait 1.5", nullptr},
        {"wait 10 20", nullptr},
        {"wait ten", nullptr},
        {"key", nullptr},
        {"key Return", nullptr},
        {"key a b", nullptr},
        {"type", nullptr},
        {"type caf\xc3\xa9", nullptr},
        {"move 10", nullptr},
        {"move 640 0", nullptr},
        {"move 0 350", nullptr},
        {"move -1 0", nullptr},
        {"move 1 2 3", nullptr},
        {"press middle", nullptr},
        {"press left right", nullptr},
        {"click 10", nullptr},
        {"click 10 20 middle", nullptr},
        {"shot", nullptr},
        {"shot # no file", nullptr},
        {"\xEF\xBB\xBFwait 10", "W@0:10 "},
        {"\xEF\xBB\xBF# a comment\nkey a", "K@0:1E61 "},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB\xBF\xEF\xBB\xBFwait 10", nullptr},
        {"wait 10\n\xEF\xBB\xBFwait 10", nullptr},
        {"\xEF\xBBwait 10", nullptr},
    }),
                         // clang-format on
                         [](const auto& info) { return case_names::spelled(info.param.text); });

TEST(Script, TimesFollowWaitsAndClicksFromTheStart)
{
    // The start, 2000000 us, is 2000 ms. A wait is stamped with the time it begins, so the click
    // falls at 2500; its 100 ms hold puts the next key at 2600, and the last wait puts the shot at
    // 2601.
    auto commands = pc::parse_script("key a\nwait 500\nclick 5 6\nkey b\nwait 1\nshot s.png\n", 2000000);
    EXPECT_EQ(describe(commands),
              "K@2000:1E61 W@2000:500 M@2500:5,6 P@2500:1 R@2600:1 K@2600:3062 "
              "W@2600:1 S@2601:0,s.png ");
}

TEST(Script, ErrorNamesTheFirstBadLineAndTheWord)
{
    try {
        pc::parse_script("# setup\nwait 10\n\nkey a\njump 3\nbogus\n", 0);
        FAIL() << "no error";
    } catch (const pc::ScriptError& e) {
        EXPECT_EQ(e.line, 5);
        EXPECT_EQ(e.message, "unknown command 'jump'");
    }
    // A last line without a newline is still read and numbered. Only the quoted word is looked
    // for, so the rest of the message may change.
    try {
        pc::parse_script("key Foo", 0);
        FAIL() << "no error";
    } catch (const pc::ScriptError& e) {
        EXPECT_EQ(e.line, 1);
        EXPECT_NE(e.message.find("'Foo'"), std::string::npos) << e.message;
    }
}

TEST(ScriptPlayer, EndsAtTheEndOfTheLastWaitOrClick)
{
    pc::ScriptPlayer player;
    EXPECT_TRUE(player.empty());
    EXPECT_TRUE(player.used_up(0));
    EXPECT_EQ(player.next_at_us(), pc::ScriptPlayer::never);

    // The click starts at 5000 us and holds for 100000, so the script ends at 105000. The wait
    // itself is due at 0, which is why it is the next event.
    player.append(pc::parse_script("wait 5\nclick 1 1\n", 0));
    EXPECT_EQ(player.end_us(), 105000u);
    EXPECT_EQ(player.next_at_us(), 0u);
    EXPECT_FALSE(player.used_up(0));
    EXPECT_EQ(player.play_until(4999, nullptr), 1);  // the wait itself
    EXPECT_EQ(player.next_at_us(), 5000u);
    // One click command counts as two changes here; its release is still pending.
    EXPECT_EQ(player.play_until(5000, nullptr), 2);  // move and press
    // With the button still held the script is not used up, even one microsecond before the
    // release; ending there would lose it.
    EXPECT_FALSE(player.used_up(104999));
    EXPECT_EQ(player.play_until(105000, nullptr), 1);  // release
    EXPECT_TRUE(player.used_up(105000));
}

}  // namespace
