// The session recorder: one script line per input change, with the waits between them.
#include "script_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "keyboard.h"
#include "script.h"

namespace pc {

namespace {

std::uint64_t now() { return has_host() ? host().now_us() : 0; }

// Whether the script reader turns this name back into this code.
bool names(const std::string& name, std::uint16_t code)
{
    std::uint16_t read = 0;
    return key_code(name, read) && read == code;
}

}  // namespace

ScriptRecorder::~ScriptRecorder()
{
    if (fd_ >= 0)
        close(fd_);
}

// A line at a time, straight to the file: a session that ends in a crash still leaves what led
// to it, and every line there is whole.
bool ScriptRecorder::open(const std::string& path, const std::string& header)
{
    path_ = path;
    fd_ = path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    failed_ = fd_ < 0;
    if (failed_) {
        reason_ = std::strerror(path.empty() ? ENOENT : errno);
        return false;
    }
    size_ = 0;
    written_ms_ = 0;
    buttons_ = 0;
    x_ = y_ = -1;
    std::size_t start = 0;
    while (start < header.size()) {
        std::size_t end = header.find('\n', start);
        if (end == std::string::npos)
            end = header.size();
        line("# " + header.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

void ScriptRecorder::keep_in_memory()
{
    in_memory_ = true;
    text_.clear();
    written_ms_ = 0;
    buttons_ = 0;
    x_ = y_ = -1;
    failed_ = false;
}

std::string ScriptRecorder::key_line(std::uint16_t code)
{
    char ch = static_cast<char>(code & 0xFF);
    // '#' would start a comment and a blank would vanish: those are written by name or code.
    if (ch > ' ' && ch < 127 && ch != '#' && names(std::string(1, ch), code))
        return std::string("key ") + ch;
    for (int i = 0; i < key::named_key_count; ++i) {
        const char* name = key::named_keys[i].name;
        if (name && names(name, code))
            return std::string("key ") + name;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "key 0x%04X", code);
    return hex;
}

void ScriptRecorder::key_fed(std::uint16_t code)
{
    step_to(now());
    line(key_line(code));
}

void ScriptRecorder::pointer_fed(int x, int y)
{
    if (x == x_ && y == y_)
        return;
    x_ = x;
    y_ = y;
    step_to(now());
    line("move " + std::to_string(x) + " " + std::to_string(y));
}

void ScriptRecorder::buttons_fed(int buttons)
{
    if (buttons == buttons_)
        return;
    step_to(now());
    static const struct {
        int bit;
        const char* name;
    } sides[] = {{1, "left"}, {2, "right"}};
    for (const auto& side : sides) {
        if ((buttons ^ buttons_) & side.bit)
            line(std::string(buttons & side.bit ? "press " : "release ") + side.name);
    }
    buttons_ = buttons;
}

void ScriptRecorder::note_shot(std::uint64_t us, const std::string& file)
{
    step_to(us);
    line("shot " + file);
}

void ScriptRecorder::finish(std::uint64_t end_us)
{
    if (fd_ < 0)
        return;
    step_to(end_us);
    if (!failed_ && fsync(fd_) != 0 && errno != EINVAL)
        failed(errno);
    if (close(fd_) != 0 && !failed_)
        failed(errno);
    fd_ = -1;
}

// Whole milliseconds, the script's unit: an input lands on the nearest one. A wait longer than
// the reader takes is written as several.
void ScriptRecorder::step_to(std::uint64_t us)
{
    std::uint64_t ms = (us + 500) / 1000;
    while (ms > written_ms_ && !failed_) {
        std::uint64_t step = ms - written_ms_ < longest_wait_ms ? ms - written_ms_ : longest_wait_ms;
        line("wait " + std::to_string(step));
        written_ms_ += step;
    }
}

std::string ScriptRecorder::waits(std::uint64_t from_ms, std::uint64_t to_ms)
{
    std::string out;
    while (to_ms > from_ms) {
        std::uint64_t step = to_ms - from_ms < longest_wait_ms ? to_ms - from_ms : longest_wait_ms;
        out += "wait " + std::to_string(step) + "\n";
        from_ms += step;
    }
    return out;
}

void ScriptRecorder::failed(int error)
{
    failed_ = true;
    reason_ = std::strerror(error ? error : EIO);
    if (tell_)
        tell_(reason_);
}

// A line that does not go in whole is taken back, so that a replay reads every line there, and
// nothing after it is written: a later line without the one before would replay at another time.
void ScriptRecorder::line(const std::string& text)
{
    if (in_memory_) {
        text_ += text;
        text_ += '\n';
        return;
    }
    if (fd_ < 0 || failed_)
        return;
    std::string whole = text + "\n";
    std::size_t done = 0;
    while (done < whole.size()) {
        ssize_t wrote = write(fd_, whole.data() + done, whole.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            int error = wrote < 0 ? errno : ENOSPC;
            if (done > 0 && ftruncate(fd_, static_cast<off_t>(size_)) != 0)
                error = errno;
            failed(error);
            return;
        }
        done += static_cast<std::size_t>(wrote);
    }
    size_ += whole.size();
}

}  // namespace pc
