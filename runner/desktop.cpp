// The desktop's start: the icon written, the script read and checked before anything starts, the
// picture sheet written, then the run headless or in a window.
#include <cstdio>
#include <string>
#include <vector>

#include "icon.h"
#include "picture_sheet.h"
#include "png_file.h"
#include "pointer.h"
#include "running.h"
#include "whole_file.h"

namespace pc {

namespace {

// A script is a few kilobytes; anything past this is not one (a device, a wrong file).
constexpr std::size_t longest_script = 4u << 20;
constexpr int sheet_scale = 4;

// Reads at most longest_script bytes; a pipe or /dev/stdin reads like a file.
bool read_script(const char* name, const char* path, std::string& text)
{
    std::string reason;
    if (read_file_bounded(path, longest_script, true, text, reason))
        return true;
    std::fprintf(stderr, "%s: cannot read script %s: %s\n", name, quoted(path).c_str(), reason.c_str());
    return false;
}

// Reads and parses the script before anything starts; false (after saying why) when it cannot.
bool load_script_file(const char* name, const char* path, std::vector<ScriptCommand>& commands)
{
    std::string text;
    if (!read_script(name, path, text))
        return false;
    try {
        commands = parse_script(text, 0);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", escaped(path).c_str(), e.line, escaped(e.message).c_str());
        return false;
    }
    return true;
}

int write_picture_sheet(const RunOptions& o, const ProgramInfo& program)
{
    PictureList pictures{pointer_picture()};
    if (program.pictures)
        program.pictures(pictures);
    if (!write_sheet(o.picture_sheet_path, lay_out_sheet(pictures, sheet_scale)))
        return output_failed(program, "picture sheet", o.picture_sheet_path, last_write_failure());
    return 0;
}

int write_icon(const RunOptions& o, const ProgramInfo& program)
{
    Sheet icon = program_icon(program, o.icon_size);
    if (!write_ega_png_with_alpha(o.icon_path, icon.width, icon.height, icon.pixels.data()))
        return output_failed(program, "icon", o.icon_path, last_write_failure());
    return 0;
}

}  // namespace

int refuse_command(const ProgramInfo&) { return STATUS_BAD_COMMAND; }

int start_on_host(const RunOptions& o, const ProgramInfo& program)
{
    if (o.icon_path)
        return write_icon(o, program);
    if (o.speaker_log_path && !*o.speaker_log_path)
        return output_failed(program, "speaker log", "");
    if (o.checkpoints_path && (!*o.checkpoints_path || !o.headless)) {
        std::fprintf(stderr, "%s: --checkpoints needs --headless and a file name\n", program.name);
        return STATUS_BAD_COMMAND;
    }
    std::vector<ScriptCommand> commands;
    if (o.script_path && !load_script_file(program.name, o.script_path, commands))
        return STATUS_BAD_COMMAND;
    // After the script: a run refused for its script leaves no sheet behind.
    if (o.picture_sheet_path && write_picture_sheet(o, program) != 0)
        return STATUS_OUTPUT_FAILED;
    if (o.headless)
        return run_headless(o, std::move(commands), program);
    return run_windowed(o, std::move(commands), program);
}

}  // namespace pc
