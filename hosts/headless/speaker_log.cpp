// The one writer of speaker logs, for the headless host and the window alike.
#include "speaker_log.h"

namespace pc {

SpeakerLog::~SpeakerLog()
{
    if (file_)
        std::fclose(file_);
}

bool SpeakerLog::open(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
    file_ = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    failed_ = file_ == nullptr;
    // A line at a time: a full disk is found at the change that does not fit, not at the end.
    if (file_)
        std::setvbuf(file_, nullptr, _IOLBF, 0);
    return file_ != nullptr;
}

void SpeakerLog::note(std::uint64_t us, unsigned hz)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_ || hz == last_hz_)
        return;
    last_hz_ = hz;
    if (std::fprintf(file_, "%.1f %u\n", static_cast<double>(us) / 1000.0, hz) < 0 || std::ferror(file_))
        failed_ = true;
}

bool SpeakerLog::flush()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_ && std::fflush(file_) != 0)
        failed_ = true;
    return !failed_;
}

bool SpeakerLog::ok() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !failed_;
}

}  // namespace pc
