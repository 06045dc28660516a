// Running in a browser's page, the browser build's only way: the page is the screen, and the
// game in play is kept in the origin's storage for the next visit.
#include <emscripten.h>

#include <cstdio>

#include "kept_run.h"
#include "page_store.h"
#include "running.h"
#include "web_host.h"

extern "C" void web_keep_when_left(const char* key);

namespace pc {

namespace {

GameKeeper* page_keeper = nullptr;  // while a run keeps its game

// Kept under the very build the site's seal names: another may deal other cards from the same
// input. A page without one keeps nothing.
int run_on_page(WebHost& host, const RunOptions& o, const ProgramInfo& program)
{
    const std::string build = page_build();
    if (!o.keep_game || !program.reset || build.empty())
        return run_on(host, program);
    const std::string key = std::string(program.name) + ".kept";
    PageStore store(key);
    ReplayingHost replaying(host);
    GameKeeper keeper(GameKeeper::Setup{&store, program.name, build, machine_words(o)}, replaying);
    page_keeper = &keeper;
    web_keep_when_left(key.c_str());
    const int status = run_keeping_on(host, program, o, keeper, replaying, nullptr);
    page_keeper = nullptr;
    return status;
}

}  // namespace

int refuse_command(const ProgramInfo& program)
{
    tell_page_program_ended(program.name, STATUS_BAD_COMMAND);
    return STATUS_BAD_COMMAND;
}

// In a browser the page is the screen: the options that write files or replace the player have no place.
int start_on_host(const RunOptions& o, const ProgramInfo& program)
{
    if (o.headless || o.script_path || o.speaker_log_path || o.checkpoints_path || o.picture_sheet_path) {
        std::fprintf(stderr,
                     "%s: --headless, --script, --speaker-log, --checkpoints and --picture-sheet are not for the "
                     "browser\n",
                     program.name);
        return refuse_command(program);
    }
    WebHost host(WebHost::Options{o.epoch, o.clock_given});
    set_machine(o);
    int status = run_on_page(host, o, program);
    tell_page_program_ended(program.name, status);
    return status;
}

}  // namespace pc

// The page is being hidden or left: the game in play is written as it stood at the last call.
extern "C" EMSCRIPTEN_KEEPALIVE void web_keep_game_now()
{
    if (pc::page_keeper)
        pc::page_keeper->keep_now();
}
