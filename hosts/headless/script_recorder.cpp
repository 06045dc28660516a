// The session recorder: one script line per input change, with the waits between them.
#include "script_recorder.h"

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
    if (file_)
        std::fclose(file_);
}

bool ScriptRecorder::open(const std::string& path, const std::string& header)
{
    path_ = path;
    file_ = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    failed_ = file_ == nullptr;
    if (!file_)
        return false;
    // A line at a time: a session that ends in a crash still leaves what led to it.
    std::setvbuf(file_, nullptr, _IOLBF, 0);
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
    if (!file_)
        return;
    step_to(end_us);
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
}

// Whole milliseconds, the script's unit: an input lands on the nearest one.
void ScriptRecorder::step_to(std::uint64_t us)
{
    std::uint64_t ms = (us + 500) / 1000;
    if (ms <= written_ms_)
        return;
    line("wait " + std::to_string(ms - written_ms_));
    written_ms_ = ms;
}

void ScriptRecorder::line(const std::string& text)
{
    if (!file_)
        return;
    if (std::fprintf(file_, "%s\n", text.c_str()) < 0 || std::ferror(file_))
        failed_ = true;
}

}  // namespace pc
