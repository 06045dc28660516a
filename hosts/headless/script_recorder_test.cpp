// The session recorder: what it writes reads back as the input that was fed, at the same times.
#include "script_recorder.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "case_names.h"
#include "headless_host.h"
#include "pc.h"
#include "script.h"
#include "still_host.h"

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
    std::vector<ScriptCommand> original = without_waits(pc::one_change_each(pc::parse_script(script, 0)));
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

// ---- any input stream ----

// One change the machine was fed, on the script's whole milliseconds: buttons as the state they
// leave, since a replay presses the two sides one after the other at the same moment.
struct Fed {
    std::uint64_t ms;
    char kind;  // k key, m move, b buttons, s shot
    int a;
    int b;
    std::string file;
    bool operator==(const Fed& o) const
    {
        return ms == o.ms && kind == o.kind && a == o.a && b == o.b && file == o.file;
    }
};
std::ostream& operator<<(std::ostream& os, const Fed& f)
{
    return os << f.ms << " " << f.kind << " " << f.a << " " << f.b << " '" << f.file << "'";
}

// Notes the changes the machine is fed, and passes them on to the recorder when there is one.
class Listener : public pc::InputTap {
public:
    explicit Listener(StillHost& host, pc::InputTap* next = nullptr) : host_(host), next_(next) {}
    void key_fed(std::uint16_t code) override
    {
        add({ms(), 'k', code, 0, {}});
        if (next_)
            next_->key_fed(code);
    }
    void pointer_fed(int x, int y) override
    {
        if (x != x_ || y != y_)
            add({ms(), 'm', x, y, {}});
        x_ = x;
        y_ = y;
        if (next_)
            next_->pointer_fed(x, y);
    }
    void buttons_fed(int buttons) override
    {
        if (buttons != buttons_) {
            if (!fed.empty() && fed.back().kind == 'b' && fed.back().ms == ms())
                fed.pop_back();
            add({ms(), 'b', buttons, 0, {}});
        }
        buttons_ = buttons;
        if (next_)
            next_->buttons_fed(buttons);
    }
    void shot(const std::string& file) { add({ms(), 's', 0, 0, file}); }

    std::vector<Fed> fed;

private:
    std::uint64_t ms() const { return (host_.now + 500) / 1000; }
    void add(const Fed& f) { fed.push_back(f); }

    StillHost& host_;
    pc::InputTap* next_;
    int x_ = -1;
    int y_ = -1;
    int buttons_ = 0;
};

Listener* replayed = nullptr;
bool note_replayed_shot(const std::string& file)
{
    replayed->shot(file);
    return true;
}

// A file name the script reader keeps as it is: printable, no blank at its ends, no comment.
std::string shot_name(std::mt19937& random)
{
    static const char letters[] = "abcXYZ019._-/#+";
    std::string name;
    int length = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i)
        name += letters[random() % (sizeof letters - 1)];
    if (name[0] == '#')
        name[0] = 'n';
    return name;
}

std::uint64_t gap_us(std::mt19937& random)
{
    switch (random() % 8) {
    case 0:
    case 1:
    case 2: return 0;
    case 3: return random() % 2000;
    case 4: return random() % 5000000;
    case 5: return 1000000000000ull + random() % 3 * 1000000 + random() % 1000;  // past 11.6 days
    case 6: return random() % 160000 * 1000000000ull;                            // up to five years
    default: return random() % 100000;
    }
}

// Feeds one random stream into the machine while the recorder listens; what the machine was fed.
std::vector<Fed> feed_random(std::mt19937& random, StillHost& host, pc::ScriptRecorder& recorder)
{
    Listener original(host, &recorder);
    pc::set_input_tap(&original);
    int events = static_cast<int>(random() % 60);
    for (int i = 0; i < events; ++i) {
        host.now += gap_us(random);
        switch (random() % 4) {
        case 0: pc::push_key(static_cast<std::uint16_t>(1 + random() % 0xFFFF)); break;
        case 1:
            pc::set_mouse_position(static_cast<int>(random() % 700) - 30, static_cast<int>(random() % 400) - 25);
            break;
        case 2: pc::set_mouse_buttons(static_cast<int>(random() % 4)); break;
        default: {
            std::string file = shot_name(random);
            original.shot(file);
            recorder.note_shot(host.now, file);
        }
        }
    }
    host.now += gap_us(random);
    pc::set_input_tap(nullptr);
    recorder.finish(host.now);
    return original.fed;
}

// Plays the recording back into the machine; what it was fed, and when the recording ends.
std::vector<Fed> replay(const std::string& recorded, std::uint64_t& end_us)
{
    StillHost host;
    pc::set_host(&host);
    Listener listener(host);
    replayed = &listener;
    pc::set_input_tap(&listener);
    pc::ScriptPlayer player;
    player.append(pc::parse_script(recorded, 0));
    while (player.next_at_us() != pc::ScriptPlayer::never) {
        host.now = player.next_at_us();
        player.play_until(host.now, note_replayed_shot);
    }
    end_us = player.end_us();
    pc::set_input_tap(nullptr);
    pc::set_host(nullptr);
    return listener.fed;
}

// Whatever input comes, and however long the waits between, the recording reads back and
// replays as the very changes the machine was fed, at the same milliseconds, and as long.
TEST(RecorderRoundTrip, AnyInputStreamReplaysAsItWasFed)
{
    std::string path = ::testing::TempDir() + "zantor_round_trip.txt";
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        StillHost host;
        pc::reset_machine();
        pc::set_host(&host);
        pc::ScriptRecorder recorder;
        ASSERT_TRUE(recorder.open(path, "round trip"));
        std::vector<Fed> fed = feed_random(random, host, recorder);
        pc::set_host(nullptr);
        ASSERT_TRUE(recorder.ok()) << recorder.reason();
        std::string recorded = read_file(path);
        std::uint64_t end_us = 0;
        std::vector<Fed> again;
        try {
            pc::reset_machine();
            again = replay(recorded, end_us);
        } catch (const pc::ScriptError& e) {
            FAIL() << "seed " << seed << ": the reader refused line " << e.line << ": " << e.message;
        }
        ASSERT_EQ(again, fed) << "seed " << seed << "\n" << recorded;
        EXPECT_EQ(end_us / 1000, (host.now + 500) / 1000) << "seed " << seed;
    }
    std::remove(path.c_str());
}

// A full disk, made for this test alone: the recording ends on its last whole line, says so at
// the line that did not fit, and what is there replays.
TEST(RecorderTest, OnAFullDiskEndsOnAWholeLineAndSaysSoAtOnce)
{
    std::string path = ::testing::TempDir() + "zantor_full_recording.txt";
    StillHost host;
    pc::reset_machine();
    pc::set_host(&host);
    pc::ScriptRecorder recorder;
    int told = 0;
    recorder.on_failure([&told](const std::string& reason) {
        ++told;
        EXPECT_FALSE(reason.empty());
    });
    ASSERT_TRUE(recorder.open(path, "full"));
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{300, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    pc::set_input_tap(&recorder);
    for (int i = 0; i < 100 && told == 0; ++i) {
        host.now += 12345;
        pc::set_mouse_position(100 + i, 200);
        pc::push_key(0x1E61);
    }
    EXPECT_EQ(told, 1) << "not told while the run went on";
    pc::set_input_tap(nullptr);
    recorder.finish(host.now);
    rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &unlimited);
    pc::set_host(nullptr);
    EXPECT_FALSE(recorder.ok());
    EXPECT_EQ(told, 1);
    std::string recorded = read_file(path);
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back(), '\n') << recorded;
    EXPECT_NO_THROW(pc::parse_script(recorded, 0)) << recorded;
    std::remove(path.c_str());
}

}  // namespace
