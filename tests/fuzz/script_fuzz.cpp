// Fuzz target: any text the script reader takes replays, through the recorder and the reader
// again, as the very changes it fed the machine; the recording is never refused.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc.h"
#include "script.h"
#include "script_recorder.h"
#include "still_host.h"

namespace {

// One change the machine was fed, on whole milliseconds; buttons as the state they leave at
// that moment, since a replay presses two sides one after the other.
struct Fed {
    std::uint64_t ms;
    // 'k' carries a key code in a, 'm' the pointer's x and y in a and b, 'b' the button state in
    // a, and 's' a screenshot's name in file; fields a kind doesn't use stay 0 or empty, so
    // comparing all of them is sound.
    char kind;
    int a;
    int b;
    std::string file;
    bool operator==(const Fed& o) const
    {
        return ms == o.ms && kind == o.kind && a == o.a && b == o.b && file == o.file;
    }
};

// The one clock of both passes: play() sets it, and the listener and note_shot stamp their entries
// from it.
StillHost host;

// Notes only real changes, but hands every event on to next, repeats included, so the recorder
// sees the unfiltered input.
class Listener : public pc::InputTap {
public:
    std::vector<Fed> fed;
    pc::InputTap* next = nullptr;

    void key_fed(std::uint16_t code) override
    {
        fed.push_back({ms(), 'k', code, 0, {}});
        if (next)
            next->key_fed(code);
    }
    void pointer_fed(int x, int y) override
    {
        // The start value of -1 makes a first move to 0,0 count as a change.
        if (x != x_ || y != y_)
            fed.push_back({ms(), 'm', x, y, {}});
        x_ = x;
        y_ = y;
        if (next)
            next->pointer_fed(x, y);
    }
    void buttons_fed(int buttons) override
    {
        if (buttons != buttons_) {
            // Button changes within one millisecond collapse into the last state: 0 to 1 to 3 at 5
            // ms leaves one entry with 3. A key, move or shot noted in between keeps both entries.
            if (!fed.empty() && fed.back().kind == 'b' && fed.back().ms == ms())
                fed.pop_back();
            fed.push_back({ms(), 'b', buttons, 0, {}});
        }
        buttons_ = buttons;
        if (next)
            next->buttons_fed(buttons);
    }

private:
    // Rounds to the nearest millisecond: 1499 us gives 1, 1500 us gives 2.
    static std::uint64_t ms() { return (host.now + 500) / 1000; }
    int x_ = -1;
    int y_ = -1;
    int buttons_ = 0;
};

// Lets the plain function note_shot reach the listener that is local to play(), so it is valid
// only while play() runs.
Listener* listening = nullptr;

bool note_shot(const std::string& file)
{
    listening->fed.push_back({(host.now + 500) / 1000, 's', 0, 0, file});
    return true;
}

// Plays the commands into a fresh machine as time passes; what it was fed and when it ended.
std::vector<Fed> play(std::vector<pc::ScriptCommand> commands, pc::ScriptRecorder* recorder, std::uint64_t& end_us)
{
    host.now = 0;
    pc::reset_machine();
    pc::set_host(&host);
    Listener listener;
    listener.next = recorder;
    listening = &listener;
    pc::set_input_tap(&listener);
    pc::ScriptPlayer player;
    player.set_recorder(recorder);
    player.append(std::move(commands));
    while (player.next_at_us() != pc::ScriptPlayer::never) {
        // Jumps the clock straight to the next command's time, so long waits in a script cost
        // nothing.
        host.now = player.next_at_us();
        player.play_until(host.now, note_shot);
    }
    end_us = player.end_us();
    // The listener dies when this function returns, so the tap must be cleared first.
    pc::set_input_tap(nullptr);
    pc::set_host(nullptr);
    return listener.fed;
}

std::string read_all(const std::string& path)
{
    std::string text;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            text.append(buffer, got);
        std::fclose(in);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<pc::ScriptCommand> commands;
    try {
        commands = pc::parse_script(std::string(reinterpret_cast<const char*>(data), size), 0);
    } catch (const pc::ScriptError&) {
        // A refused script is an ordinary outcome, not a finding.
        return 0;
    }
    // Built once per process and reused for each input; the process id keeps parallel fuzzers off
    // each other's file.
    static const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
        "/zantor_fuzz_recording_" + std::to_string(getpid()) + ".txt";
    std::uint64_t end_us = 0;
    std::vector<Fed> fed;
    {
        // The inner block destroys the recorder before the file is read back.
        pc::ScriptRecorder recorder;
        if (!recorder.open(path, "fuzz"))
            std::abort();
        fed = play(std::move(commands), &recorder, end_us);
        recorder.finish(end_us);
        if (!recorder.ok())
            std::abort();
    }
    std::string recorded = read_all(path);
    std::vector<pc::ScriptCommand> again;
    try {
        again = pc::parse_script(recorded, 0);
    } catch (const pc::ScriptError& e) {
        std::fprintf(stderr, "the recording was refused at line %d: %s\n%s", e.line, e.message.c_str(),
                     recorded.c_str());
        std::abort();
    }
    std::uint64_t again_end = 0;
    // The null recorder keeps this second pass from recording again.
    if (!(play(std::move(again), nullptr, again_end) == fed)) {
        std::fprintf(stderr, "the recording replays otherwise:\n%s", recorded.c_str());
        std::abort();
    }
    // Ends are compared after rounding, so 1499600 us and 1500000 us both count as 1500 ms.
    if ((again_end + 500) / 1000 != (end_us + 500) / 1000) {
        std::fprintf(stderr, "the recording lasts %llu ms, the script %llu ms\n",
                     static_cast<unsigned long long>(again_end / 1000), static_cast<unsigned long long>(end_us / 1000));
        std::abort();
    }
    return 0;
}
