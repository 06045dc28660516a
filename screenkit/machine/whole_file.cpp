// Writes a file through a temporary of its own and a rename; reads a file only when it is one.
#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace pc {

namespace {

thread_local std::string last_failure;

constexpr int longest_link_chain = 40;  // the kernel's own bound on a chain of links

std::string folder_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// errno is 0 after a failure that is no system error, so that a caller never reads an old one.
bool fail(std::string& reason, const std::string& why)
{
    reason = why;
    last_failure = why;
    errno = 0;
    return false;
}

std::string size_in_words(std::size_t bytes)
{
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0)
        return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

// errno stays the error, for a caller that tells a missing file from a bad one.
bool fail_errno(std::string& reason, int error)
{
    fail(reason, std::strerror(error ? error : EIO));
    errno = error ? error : EIO;
    return false;
}

// A name no other writer picks: the process, a count and the clock, made with O_EXCL as mkstemp
// does, so that two games saving at once never share a file. The old file's mode carries over.
int open_temporary(const std::string& target, std::string& temporary, int& error)
{
    static std::atomic<unsigned> count{0};
    struct stat old;
    bool had = stat(target.c_str(), &old) == 0;
    std::string stem = folder_of(target) + "/." + name_of(target) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        unsigned long mix =
            static_cast<unsigned long>(ticks) * 2654435761u ^ (static_cast<unsigned long>(getpid()) << 16) ^ ++count;
        char tail[24];
        std::snprintf(tail, sizeof tail, "%08lx", mix & 0xFFFFFFFFul);
        temporary = stem + tail + ".tmp";
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, had ? 0600 : 0666);
        if (fd >= 0) {
            if (had)
                fchmod(fd, old.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

// Fills the stream, then pushes it to the disk; the errno of the first step that failed, or 0.
int fill_and_sync(std::FILE* file, const std::function<bool(std::FILE*)>& fill)
{
    errno = 0;
    bool filled = fill(file);
    int error = errno;
    if (!filled || std::ferror(file))
        return error ? error : EIO;
    if (std::fflush(file) != 0)
        return errno ? errno : EIO;
    if (fsync(fileno(file)) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// A device or a pipe takes the bytes as they come: there is nothing to replace.
bool write_straight(const std::string& target, const std::function<bool(std::FILE*)>& fill, std::string& reason)
{
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (!file)
        return fail_errno(reason, errno);
    int error = fill_and_sync(file, fill);
    if (std::fclose(file) != 0 && !error)
        error = errno ? errno : EIO;
    return error ? fail_errno(reason, error) : true;
}

// The folder's entry for the new name reaches the disk too.
void sync_folder(const std::string& folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

std::string link_target(const std::string& path)
{
    std::string at = path;
    for (int hop = 0; hop < longest_link_chain; ++hop) {
        struct stat info;
        if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return at;
        std::string to(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        ssize_t got = readlink(at.c_str(), &to[0], to.size());
        if (got <= 0 || static_cast<std::size_t>(got) >= to.size())
            return at;
        to.resize(static_cast<std::size_t>(got));
        at = to[0] == '/' ? to : folder_of(at) + "/" + to;
    }
    return at;
}

const std::string& last_write_failure() { return last_failure; }

bool write_file_whole(const std::string& path, const std::function<bool(std::FILE*)>& fill, std::string& reason)
{
    if (path.empty())
        return fail_errno(reason, ENOENT);
    std::string target = link_target(path);
    struct stat info;
    if (stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return fail_errno(reason, EISDIR);
        if (!S_ISREG(info.st_mode))
            return write_straight(target, fill, reason);
    }
    std::string temporary;
    int error = 0;
    int fd = open_temporary(target, temporary, error);
    if (fd < 0)
        return fail_errno(reason, error);
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        error = errno;
        close(fd);
        unlink(temporary.c_str());
        return fail_errno(reason, error);
    }
    error = fill_and_sync(file, fill);
    if (std::fclose(file) != 0 && !error)
        error = errno ? errno : EIO;
    if (!error && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        unlink(temporary.c_str());
        return fail_errno(reason, error);
    }
    sync_folder(folder_of(target));
    return true;
}

bool read_file_bounded(const std::string& path, std::size_t limit, bool streams_too, std::string& text,
                       std::string& reason)
{
    // A file that must be regular is opened without waiting, so that a pipe with no writer does
    // not hold the start; a stream that is welcome waits for its writer as it always did.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | (streams_too ? 0 : O_NONBLOCK));
    if (fd < 0)
        return fail_errno(reason, errno);
    struct stat info;
    bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    bool stream = !regular && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISSOCK(info.st_mode));
    if (!regular && !(streams_too && stream)) {
        close(fd);
        return fail(reason, S_ISDIR(info.st_mode) ? "is a directory" : "is not a regular file");
    }
    if (!streams_too)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    text.clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            int error = errno;
            close(fd);
            return fail_errno(reason, error);
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > limit) {
            close(fd);
            return fail(reason, "is larger than " + size_in_words(limit));
        }
    }
    close(fd);
    return true;
}

std::string printable(const std::string& text, std::size_t longest)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (out.size() >= longest) {
            out += "...";
            break;
        }
        unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch < 32 || ch >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", ch);
            out += hex;
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out;
}

}  // namespace pc
