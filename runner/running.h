// What the ways of running share: the machine set up from the options, the entry run on a host,
// an output that could not be written; and the ways themselves.
#pragma once

#include <string>
#include <vector>

#include "host.h"
#include "options.h"
#include "runner.h"
#include "script.h"

namespace pc {

// Says on standard error which output failed, and why when the reason is known; the status to end with.
int output_failed(const ProgramInfo& program, const std::string& what, const std::string& path,
                  const std::string& reason = {});
// A fresh machine with the options' mouse and far heap.
void set_machine(const RunOptions& o);
// Runs the entry on the host, then closes the host's screen; the status the entry ended with.
int run_on(Host& host, const ProgramInfo& program);

struct Recording;
// run_on with a game kept for the next run, when the options keep one: the program may be
// started again on the host (Restart), the recording with it.
int run_keeping(Host& host, const ProgramInfo& program, const RunOptions& o, Recording& recording);
// Runs the entry once; the status it ended with. A Restart passes through.
int run_entry(const ProgramInfo& program);

// After the options every host shares: the desktop's start (desktop.cpp) or the page's (run_page.cpp).
int start_on_host(const RunOptions& o, const ProgramInfo& program);
// The end of a bad command line: the status, which the page is also told.
int refuse_command(const ProgramInfo& program);

// The desktop's two ways: run_headless.cpp and run_window.cpp.
int run_headless(const RunOptions& o, std::vector<ScriptCommand> commands, const ProgramInfo& program);
int run_windowed(const RunOptions& o, std::vector<ScriptCommand> commands, const ProgramInfo& program);

}  // namespace pc
