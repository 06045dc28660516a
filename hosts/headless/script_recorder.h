// Writes a session as a runner script: the input fed to the machine, and any shots, at their program times.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "host.h"

namespace pc {

class ScriptRecorder : public InputTap {
public:
    ScriptRecorder() = default;
    ~ScriptRecorder() override;
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Starts the file afresh with the comment lines of `header`; false when it cannot be created.
    bool open(const std::string& path, const std::string& header);
    bool is_open() const { return file_ != nullptr; }

    // Times come from the host that is set (0 without one).
    void key_fed(std::uint16_t code) override;
    void pointer_fed(int x, int y) override;
    void buttons_fed(int buttons) override;
    void note_shot(std::uint64_t us, const std::string& file);
    // The wait up to the session's end, so that a replay runs as long; then the file is closed.
    void finish(std::uint64_t end_us);

    // False once any write has failed.
    bool ok() const { return !failed_; }
    const std::string& path() const { return path_; }

    // The line a key is written as: its name when the script reader reads it back as this very code.
    static std::string key_line(std::uint16_t code);

private:
    void step_to(std::uint64_t us);
    void line(const std::string& text);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::uint64_t written_ms_ = 0;  // program time the lines so far reach
    int buttons_ = 0;
    int x_ = -1;
    int y_ = -1;
    bool failed_ = false;
};

}  // namespace pc
