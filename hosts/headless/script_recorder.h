// Writes a session as a runner script: the input fed to the machine, and any shots, at their program times.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host.h"

namespace pc {

class ScriptRecorder : public InputTap {
public:
    ScriptRecorder() = default;
    ~ScriptRecorder() override;
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Starts the file afresh with the comment lines of `header`; false when it cannot be created
    // (reason() says why).
    bool open(const std::string& path, const std::string& header);
    bool is_open() const { return fd_ >= 0; }
    // Keeps the lines in memory instead, from none: what a kept game is written from.
    void keep_in_memory();
    const std::string& kept_text() const { return text_; }
    // The wait up to `us`, so that the lines so far replay to that moment.
    void reach(std::uint64_t us) { step_to(us); }
    // The program time the kept lines reach so far, in milliseconds.
    std::uint64_t reached_ms() const { return written_ms_; }
    // The wait lines from `from_ms` to `to_ms`, as the recorder writes them.
    static std::string waits(std::uint64_t from_ms, std::uint64_t to_ms);
    // Called once, at the first line that cannot be written, with the system's reason: the file
    // then ends with the last whole line and nothing more is written.
    void on_failure(std::function<void(const std::string& reason)> tell) { tell_ = std::move(tell); }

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
    const std::string& reason() const { return reason_; }

    // The line a key is written as: its name when the script reader reads it back as this very code.
    static std::string key_line(std::uint16_t code);

private:
    void step_to(std::uint64_t us);
    void line(const std::string& text);
    void failed(int error);

    int fd_ = -1;
    bool in_memory_ = false;
    std::string text_;
    std::uint64_t size_ = 0;  // the bytes of the whole lines written
    std::string path_;
    std::string reason_;
    std::function<void(const std::string&)> tell_;
    std::uint64_t written_ms_ = 0;  // program time the lines so far reach
    int buttons_ = 0;
    int x_ = -1;
    int y_ = -1;
    bool failed_ = false;
};

}  // namespace pc
