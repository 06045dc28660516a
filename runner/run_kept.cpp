// Running with the game in play kept for the next run: the keeper taps the input, and the
// program is started again on the host when the player goes on with a kept game.
#include <cstdio>
#include <string>

#include "game_keeper.h"
#include "kept_store.h"
#include "player_files.h"
#include "recording.h"
#include "replaying_host.h"
#include "running.h"
#include "whole_file.h"

namespace pc {

namespace {

// FNV-1a (64 bits) of the running program's own file: a kept game goes on only under the very
// build that kept it, since another build may deal other cards from the same input.
std::string program_build()
{
    std::string bytes;
    std::string reason;
    if (!read_file_bounded("/proc/self/exe", std::size_t{1} << 30, false, bytes, reason))
        return "unknown";
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    char out[20];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::string machine_words(const RunOptions& o)
{
    return std::string(o.mouse ? "mouse" : "no-mouse") + " far-memory " + std::to_string(o.far_budget) +
        " fail-far-request " + std::to_string(o.failing_far_request);
}

// $XDG_STATE_HOME/zantor/PROGRAM.kept, or in the folder the options name; empty: none is kept.
std::string kept_file(const RunOptions& o, const ProgramInfo& program)
{
    if (!o.keep_game || !program.reset || (o.headless && !o.state_dir))
        return "";
    if (o.state_dir)
        return std::string(o.state_dir) + "/" + program.name + ".kept";
    const std::string state = state_folder();
    return state.empty() ? "" : state + "/zantor/" + program.name + ".kept";
}

}  // namespace

int run_keeping(Host& host, const ProgramInfo& program, const RunOptions& o, Recording& recording)
{
    const std::string file = kept_file(o, program);
    if (file.empty())
        return run_on(host, program);
    FileStore store(file);
    ReplayingHost replaying(host);
    GameKeeper keeper(GameKeeper::Setup{&store, program.name, program_build(), machine_words(o)}, replaying);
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
            if (!recording.restart(o, program, restart.epoch))
                std::fprintf(stderr, "%s: the recording could not start again\n", program.name);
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
