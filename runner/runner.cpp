// Reads a program's command line and runs it on the host the build and the options choose.
#include "runner.h"

#include <cstdio>

#include "options.h"
#include "pc.h"
#include "running.h"
#include "script.h"
#include "whole_file.h"

namespace pc {

int output_failed(const ProgramInfo& program, const std::string& what, const std::string& path,
                  const std::string& reason)
{
    std::fprintf(stderr, "%s: cannot write %s %s%s%s\n", program.name, what.c_str(), quoted(path).c_str(),
                 reason.empty() ? "" : ": ", reason.c_str());
    return STATUS_OUTPUT_FAILED;
}

void set_machine(const RunOptions& o)
{
    reset_machine();
    set_mouse_driver_present(o.mouse);
    set_far_budget(o.far_budget);
    fail_far_request(o.failing_far_request);
}

int run_entry(const ProgramInfo& program)
{
    try {
        program.entry();
        return 0;
    } catch (const ProgramExit& e) {
        return e.status;
    } catch (const ScriptEnded&) {  // only the headless host's script runs out
        return STATUS_SCRIPT_ENDED;
    } catch (const OutputFailed& e) {
        // A shot is written on the program's thread just before the host ends the run for it.
        return output_failed(program, e.what, e.path,
                             e.reason.empty() && e.what == "shot" ? last_write_failure() : e.reason);
    }
}

int run_on(Host& host, const ProgramInfo& program)
{
    set_host(&host);
    int status = run_entry(program);
    stop_tick_source();
    host.close_screen();
    set_host(nullptr);
    std::fflush(stdout);
    return status;
}

int run_program(int argc, char** argv, const ProgramInfo& program)
{
    RunOptions o;
    try {
        parse_options(argc, argv, o);
    } catch (const BadArgument& e) {
        std::fprintf(stderr, "%s: %s; usage: %s %s\n", program.name, e.message.c_str(), program.name, usage_words);
        return refuse_command(program);
    }
    if (o.help) {
        std::printf("usage: %s %s\n%s", program.name, usage_words, help_text);
        return 0;
    }
    if (o.version) {
        std::printf("%s %s\n", program.name, ZANTOR_VERSION);
        return 0;
    }
    return start_on_host(o, program);
}

}  // namespace pc
