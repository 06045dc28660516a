// Running on the desktop with the game in play kept for the next run: in a file of the state
// folder, under the very build of the program.
#include <cstdio>
#include <string>

#include "game_keeper.h"
#include "kept_run.h"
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
    return run_keeping_on(host, program, o, keeper, replaying, [&](std::int64_t epoch) {
        if (!recording.restart(o, program, epoch))
            std::fprintf(stderr, "%s: the recording could not start again\n", program.name);
    });
}

}  // namespace pc
