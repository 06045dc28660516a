// Files a player keeps, written whole or not at all, and files read with a bound.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace pc {

// Writes what `fill` puts into the stream to a file of its own beside the final one, then
// flushes, syncs and renames it onto the final one: the file a symbolic link at `path` leads to,
// else `path`. A device or a pipe at the end of the path is written straight, never replaced.
// On failure the old file is whole, nothing is left under the final name or beside it, and
// `reason` says why in the system's words (fill returning false: the stream's error, else "write
// failed"). Also noted as last_write_failure().
bool write_file_whole(const std::string& path, const std::function<bool(std::FILE*)>& fill, std::string& reason);

// The reason the last failed write_file_whole on this thread gave.
const std::string& last_write_failure();

// Where a chain of symbolic links at `path` ends (`path` itself when it is none); a link that
// leads nowhere ends where it points.
std::string link_target(const std::string& path);

// Reads the whole file into `text` when it is a regular file (and, with `streams_too`, also a
// pipe, a terminal or another stream) of at most `limit` bytes; else false with `reason` in words.
// Never waits on a pipe it does not take.
bool read_file_bounded(const std::string& path, std::size_t limit, bool streams_too, std::string& text,
                       std::string& reason);

// Text from a file or an address made safe to print: control and non-ASCII bytes as \xHH,
// cut after `longest` characters with "...".
std::string printable(const std::string& text, std::size_t longest = 120);

}  // namespace pc
