// The speaker log: a line "MS HZ" at every change of the speaker, HZ 0 for silence.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace pc {

class SpeakerLog {
public:
    SpeakerLog() = default;
    ~SpeakerLog();
    SpeakerLog(const SpeakerLog&) = delete;
    SpeakerLog& operator=(const SpeakerLog&) = delete;

    // Starts the file afresh; false when it cannot be created.
    bool open(const std::string& path);
    bool is_open() const { return file_ != nullptr; }
    // One change at program time us; a frequency equal to the last one is no change. Safe to
    // call from any thread.
    void note(std::uint64_t us, unsigned hz);
    // Writes out what is held; false once any write has failed (a full disk, say).
    bool flush();
    bool ok() const;
    const std::string& path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    mutable std::mutex mutex_;
    unsigned last_hz_ = 0;
    bool failed_ = false;
};

}  // namespace pc
