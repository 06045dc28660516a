// The session recorder: what it writes reads back as the input that was fed, at the same times.
#include "script_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "case_names.h"
#include "headless_host.h"
#include "pc.h"
#include "script.h"

using pc::ScriptCommand;

namespace {

struct KeyCase {
    const char* name;
    std::uint16_t code;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class RecordedKey : public ::testing::TestWithParam<KeyCase> {};

// Every key is written so that the script reader gives back the very code, '#' and blanks included.
TEST_P(RecordedKey, ReadsBackAsItsCode)
{
    std::string line = pc::ScriptRecorder::key_line(GetParam().code);
    std::vector<ScriptCommand> read = pc::parse_script(line + "\n", 0);
    ASSERT_EQ(read.size(), 1u) << line;
    EXPECT_EQ(read[0].kind, ScriptCommand::Key) << line;
    EXPECT_EQ(read[0].a, GetParam().code) << line;
}

// clang-format off
const KeyCase key_cases[] = {
    {"a", 0x1E61}, {"shift A", 0x1E41}, {"hash", 0x0423}, {"space", 0x3920}, {"enter", 0x1C0D},
    {"esc", 0x011B}, {"F1", 0x3B00}, {"F12", 0x8600}, {"up", 0x4800}, {"ctrl c", 0x2E03},
    {"alt x", 0x2D00}, {"keypad 5", 0x4C35}, {"backspace", 0x0E08}, {"tab", 0x0F09},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Keys, RecordedKey, ::testing::ValuesIn(key_cases), case_names::ByField<&KeyCase::name>());

std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a script on the headless host with the recorder listening; returns the recording.
class Recording : public ::testing::Test {
protected:
    pc::HeadlessHost::Options options;
    // Each test's own file: ctest runs the tests of this fixture side by side.
    std::string path = ::testing::TempDir() + "zantor_recording_" +
        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    pc::ScriptRecorder recorder;

    void TearDown() override
    {
        pc::set_input_tap(nullptr);
        pc::set_host(nullptr);
        std::remove(path.c_str());
    }

    std::string record(const std::string& script, void (*program)(pc::HeadlessHost&))
    {
        options.recorder = &recorder;
        pc::HeadlessHost host(options);
        pc::reset_machine();
        pc::set_host(&host);
        EXPECT_TRUE(recorder.open(path, "a test\nsecond line"));
        pc::set_input_tap(&recorder);
        host.load_script(script);
        host.set_end_on_script_end(!script.empty());
        try {
            program(host);
        } catch (const pc::ScriptEnded&) {
        }
        pc::set_input_tap(nullptr);
        recorder.finish(host.now_us());
        EXPECT_TRUE(recorder.ok());
        pc::set_host(nullptr);
        return read_file(path);
    }
};

void idle_forever(pc::HeadlessHost& host)
{
    for (;;)
        host.poll();
}

std::vector<ScriptCommand> without_waits(std::vector<ScriptCommand> commands)
{
    std::vector<ScriptCommand> out;
    for (ScriptCommand& c : commands)
        if (c.kind != ScriptCommand::Wait)
            out.push_back(c);
    return out;
}

// A recorded scripted session reads back as the same keys, moves, presses, releases and shots
// at the same program times, and lasts as long.
TEST_F(Recording, ReadsBackAsTheSessionItRecorded)
{
    const std::string shot = ::testing::TempDir() + "zantor_recorded_shot.png";
    const std::string script =
        "wait 250\nkey Enter\ntype a#b c\nclick 10 20\nmove 639 349\npress right\nwait 3\npress left\n"
        "release right\nwait 1200\nrelease\nshot " +
        shot + "\nkey F10\nwait 75\n";
    std::string recorded = record(script, idle_forever);
    EXPECT_EQ(recorded.rfind("# a test\n# second line\n", 0), 0u) << recorded;
    std::vector<ScriptCommand> original = without_waits(pc::parse_script(script, 0));
    std::vector<ScriptCommand> replay_all = pc::parse_script(recorded, 0);
    std::vector<ScriptCommand> replay = without_waits(replay_all);
    ASSERT_EQ(replay.size(), original.size()) << recorded;
    for (std::size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(replay[i].kind, original[i].kind) << "command " << i << "\n" << recorded;
        EXPECT_EQ(replay[i].at_us, original[i].at_us) << "command " << i;
        EXPECT_EQ(replay[i].a, original[i].a) << "command " << i;
        EXPECT_EQ(replay[i].b, original[i].b) << "command " << i;
        EXPECT_EQ(replay[i].file, original[i].file) << "command " << i;
    }
    std::remove(shot.c_str());
    pc::ScriptPlayer a, b;
    a.append(pc::parse_script(script, 0));
    b.append(std::move(replay_all));
    EXPECT_EQ(b.end_us(), a.end_us());
}

// Input between whole milliseconds lands on the nearest one, in the order it came.
void feed_between_milliseconds(pc::HeadlessHost& host)
{
    host.sleep_us(1499);
    pc::push_key(0x1E61);
    host.sleep_us(2);  // 1.501 ms
    pc::set_mouse_position(5, 6);
    pc::set_mouse_buttons(1);
    host.sleep_us(10000);
    pc::set_mouse_position(5, 6);  // no move
    pc::set_mouse_buttons(1);      // no change
    pc::set_mouse_buttons(3);
}

TEST_F(Recording, RoundsTimesToTheNearestMillisecondInOrder)
{
    std::string recorded = record("", feed_between_milliseconds);
    EXPECT_NE(recorded.find("wait 1\nkey a\nwait 1\nmove 5 6\npress left\nwait 10\npress right\n"), std::string::npos)
        << recorded;
}

// The program's own move of the pointer (the driver's function 4) is not input: a replay makes it again.
void program_moves_pointer(pc::HeadlessHost& host)
{
    pc::set_mouse_driver_present(true);
    pc::mouse_move(100, 100);
    host.sleep_us(5000);
    pc::set_mouse_position(7, 8);
}

TEST_F(Recording, LeavesTheProgramsOwnPointerMovesOut)
{
    std::string recorded = record("", program_moves_pointer);
    EXPECT_EQ(recorded.find("move 100 100"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("wait 5\nmove 7 8\n"), std::string::npos) << recorded;
}

TEST(RecorderTest, ReportsAFileItCannotCreate)
{
    pc::ScriptRecorder recorder;
    EXPECT_FALSE(recorder.open("/nonexistent-dir/rec.txt", ""));
    EXPECT_FALSE(recorder.ok());
}

}  // namespace
