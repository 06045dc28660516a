// The kept game's file on the desktop.
#include "kept_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "player_files.h"
#include "whole_file.h"

namespace pc {

// A session of many hours with the pointer never still is a few megabytes.
constexpr std::size_t longest_kept = 64u << 20;

bool FileStore::load(std::string& text, std::string& why_not)
{
    if (read_file_bounded(path_, longest_kept, false, text, why_not))
        return true;
    if (errno == ENOENT)
        why_not.clear();
    return false;
}

bool FileStore::save(const Pieces& text, std::string& reason)
{
    const std::string folder = path_.substr(0, path_.find_last_of('/'));
    if (!make_folders(folder)) {
        reason = "no folder " + folder;
        return false;
    }
    return write_file_whole(
        path_,
        [&](std::FILE* f) {
            for (std::string_view piece : text)
                if (std::fwrite(piece.data(), 1, piece.size(), f) != piece.size())
                    return false;
            return true;
        },
        reason);
}

FileStore::~FileStore()
{
    if (lock_ >= 0)
        close(lock_);
}

bool FileStore::claim()
{
    if (lock_ >= 0)
        return true;
    const std::string folder = path_.substr(0, path_.find_last_of('/'));
    if (!make_folders(folder))
        return true;  // then nothing can be kept either, and saving says why
    int fd = open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    lock_ = fd;
    return true;
}

void FileStore::forget() { std::remove(path_.c_str()); }

// Beside it under a name of its own, for whoever wants to know what happened.
std::string FileStore::set_aside()
{
    const std::string aside = path_ + ".set-aside-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    return std::rename(path_.c_str(), aside.c_str()) == 0 ? aside : "";
}

}  // namespace pc
