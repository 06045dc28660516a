// The checkpoint log: a line per script shot with its program time, a checksum of the visual page and the pointer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace pc {

struct ScriptCommand;

// FNV-1a (32 bits) of a page's colour numbers: the same picture gives the same number however
// its PNG is encoded, so a stored session stays valid when the picture writer changes.
std::uint32_t page_checksum(const std::uint8_t* pixels, std::size_t count);
// The same sum carried on over more bytes, from one of page_checksum's (of none: page_checksum(nullptr, 0)).
std::uint32_t checksum_on(std::uint32_t sum, const std::uint8_t* bytes, std::size_t count);

class CheckpointLog {
public:
    CheckpointLog() = default;
    ~CheckpointLog();
    CheckpointLog(const CheckpointLog&) = delete;
    CheckpointLog& operator=(const CheckpointLog&) = delete;

    // Starts the file afresh; false when it cannot be created.
    bool open(const std::string& path);
    // "LINE MS CHECKSUM FILE POINTER" for a shot taken now of the visual page, POINTER being
    // "X,Y" where the driver shows its arrow and "-" while it hides it.
    void note(const ScriptCommand& shot, const std::uint8_t* pixels, std::size_t count, bool pointer_shown,
              int pointer_x, int pointer_y);
    // Writes out what is held; false once any write has failed.
    bool flush();
    bool ok() const { return !failed_; }
    const std::string& path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
};

}  // namespace pc
