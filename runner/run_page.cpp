// Running in a browser's page, the browser build's only way: the page is the screen.
#include <cstdio>

#include "running.h"
#include "web_host.h"

namespace pc {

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
    int status = run_on(host, program);
    tell_page_program_ended(program.name, status);
    return status;
}

}  // namespace pc
