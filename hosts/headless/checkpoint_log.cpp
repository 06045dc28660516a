// Writes the checkpoint log that a stored session is compared with.
#include "checkpoint_log.h"

#include "script.h"

namespace pc {

std::uint32_t page_checksum(const std::uint8_t* pixels, std::size_t count)
{
    return checksum_on(2166136261u, pixels, count);
}

std::uint32_t checksum_on(std::uint32_t sum, const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        sum ^= bytes[i];
        sum *= 16777619u;
    }
    return sum;
}

CheckpointLog::~CheckpointLog()
{
    if (file_)
        std::fclose(file_);
}

bool CheckpointLog::open(const std::string& path)
{
    path_ = path;
    file_ = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    failed_ = file_ == nullptr;
    // A line at a time: a run that ends in a crash still leaves the checkpoints it passed.
    if (file_)
        std::setvbuf(file_, nullptr, _IOLBF, 0);
    return file_ != nullptr;
}

// The pointer apart from the page: the driver draws it over what is shown, and a player misses it.
void CheckpointLog::note(const ScriptCommand& shot, const std::uint8_t* pixels, std::size_t count, bool pointer_shown,
                         int pointer_x, int pointer_y)
{
    if (!file_)
        return;
    const unsigned long long ms = shot.at_us / 1000;
    const unsigned long long sub = shot.at_us % 1000;
    char pointer[32] = "-";
    if (pointer_shown)
        std::snprintf(pointer, sizeof pointer, "%d,%d", pointer_x, pointer_y);
    if (std::fprintf(file_, "%d %llu.%03llu %08x %s %s\n", shot.line, ms, sub, page_checksum(pixels, count),
                     shot.file.c_str(), pointer) < 0 ||
        std::ferror(file_))
        failed_ = true;
}

bool CheckpointLog::flush()
{
    if (file_ && std::fflush(file_) != 0)
        failed_ = true;
    return !failed_;
}

}  // namespace pc
