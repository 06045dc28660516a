// The program clock's pacer for a script played at once: no wall to wait for, commands as stops.
#pragma once

#include <cstdint>
#include <string>

#include "host.h"
#include "program_clock.h"
#include "script.h"

namespace pc {

// Used by the headless host and by the replay of a kept game, which passes no shot writer: its
// script's shots are played without being taken. A stop with no command at it changes nothing,
// so the end of a script's last wait needs none.
class ScriptPacer : public Pacer {
public:
    using ShotWriter = bool (*)(const std::string& file);

    ScriptPacer(ScriptPlayer& script, ShotWriter shots) : script_(script), shots_(shots) {}
    bool paced() const override { return false; }
    std::uint64_t wall_us() override { return 0; }
    void wait(std::uint64_t) override {}
    bool take_news() override { return false; }
    bool drawing() override { return false; }
    void tick() override { run_timer_tick(); }
    std::uint64_t next_event_us() override { return script_.next_at_us(); }
    void run_events(std::uint64_t now_us) override { script_.play_until(now_us, shots_); }

private:
    ScriptPlayer& script_;
    ShotWriter shots_;
};

}  // namespace pc
