// The recorder of a desktop run: it sees the input while the run lasts and writes the wait to its end.
#pragma once

#include <cstdint>

#include "options.h"
#include "runner.h"
#include "script_recorder.h"

namespace pc {

struct Recording {
    explicit Recording(const RunOptions& o) : on(o.record_path != nullptr) {}
    ScriptRecorder recorder;
    bool on;

    // Opens the file and taps the input; false when the file cannot be written.
    bool start(const RunOptions& o, const ProgramInfo& program, std::int64_t epoch);
    ScriptRecorder* target() { return on ? &recorder : nullptr; }
    // The program starts again under `epoch` (going on with a kept game): the file starts afresh,
    // and the replay that follows writes the kept game's input into it.
    bool restart(const RunOptions& o, const ProgramInfo& program, std::int64_t epoch);
    // The status to end with: a recording that could not be written whole (said when it
    // happened) turns it into 4.
    int finish(std::uint64_t end_us, int status);
};

}  // namespace pc
