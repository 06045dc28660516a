// The run that keeps its game for the next one, as the desktop and the page share it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game_keeper.h"
#include "options.h"
#include "replaying_host.h"
#include "runner.h"

namespace pc {

// The machine's options a kept game must have been played under, in its file's words.
std::string machine_words(const RunOptions& o);

// Runs the entry on `host` through `replaying` with `keeper` tapping the input, starting the
// program again on each Restart (`restarted` is told its epoch, after the machine is fresh),
// then closes the host's screen; the status the entry ended with.
int run_keeping_on(Host& host, const ProgramInfo& program, const RunOptions& o, GameKeeper& keeper,
                   ReplayingHost& replaying, const std::function<void(std::int64_t epoch)>& restarted);

}  // namespace pc
