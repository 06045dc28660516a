// The restart loop of a run that keeps its game: the keeper taps the input, and the program is
// started again on the host when the player goes on with a kept game or starts afresh.
#include "kept_run.h"

#include <cstdio>

#include "pc.h"
#include "running.h"
#include "script.h"

namespace pc {

std::string machine_words(const RunOptions& o)
{
    return std::string(o.mouse ? "mouse" : "no-mouse") + " far-memory " + std::to_string(o.far_budget) +
        " fail-far-request " + std::to_string(o.failing_far_request);
}

int run_keeping_on(Host& host, const ProgramInfo& program, const RunOptions& o, GameKeeper& keeper,
                   ReplayingHost& replaying, const std::function<void(std::int64_t epoch)>& restarted)
{
    keeper.start(host.epoch_at_start());
    InputTap* before = input_tap();
    keeper.also_tell(before);
    set_input_tap(&keeper);
    set_keeper(&keeper);
    replaying.at_each_call([&] { keeper.at_call(); });
    set_host(&replaying);
    int status = 0;
    for (;;) {
        try {
            status = run_entry(program);
            break;
        } catch (const Restart& restart) {
            stop_tick_source();
            set_machine(o);
            program.reset();
            keeper.start(restart.epoch);
            if (restarted)
                restarted(restart.epoch);
            set_input_tap(&keeper);
            replaying.replay(restart.epoch, parse_script(restart.script, 0), [&] { keeper.caught_up(); });
        }
    }
    keeper.finish();
    set_keeper(nullptr);
    set_input_tap(before);
    stop_tick_source();
    host.close_screen();
    set_host(nullptr);
    std::fflush(stdout);
    return status;
}

}  // namespace pc
