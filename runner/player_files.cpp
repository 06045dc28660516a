// The XDG folders: the config home, and the pictures folder from user-dirs.dirs.
#include "player_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pc {

namespace {

// Unset and set-but-empty variables both come back as "", so callers need only one test for empty.
std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A file that cannot be opened reads as "", so a missing user-dirs.dirs ends up like one that
// names no pictures folder.
std::string read_text(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string config_folder()
{
    std::string xdg = env("XDG_CONFIG_HOME");
    // A relative value counts as unset and falls through to the folder under $HOME.
    if (!xdg.empty() && xdg[0] == '/')
        return xdg;
    std::string home = env("HOME");
    return home.empty() ? "" : home + "/.config";
}

std::string state_folder()
{
    std::string xdg = env("XDG_STATE_HOME");
    if (!xdg.empty() && xdg[0] == '/')
        return xdg;
    std::string home = env("HOME");
    return home.empty() ? "" : home + "/.local/state";
}

std::string pictures_folder_in(const std::string& user_dirs, const std::string& home)
{
    std::istringstream lines(user_dirs);
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        std::size_t at = line.find_first_not_of(" \t");
        // The key must be the first thing after any blanks, its opening quote included, so a line
        // starting with # never matches.
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0)
            continue;
        std::size_t end = line.find('"', at + key.size());
        if (end == std::string::npos)
            continue;
        // With home "/home/ada", the value $HOME/Bilder loses its first five characters and
        // becomes /home/ada/Bilder.
        std::string value = line.substr(at + key.size(), end - at - key.size());
        // The file's own rule: a path is absolute or starts at $HOME.
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        else if (value.empty() || value[0] != '/')
            continue;
        // No early return: a later valid line replaces this one, while a later line that is
        // skipped leaves it standing.
        found = value;
    }
    return found;
}

std::string pictures_folder()
{
    std::string home = env("HOME");
    std::string config = config_folder();
    std::string named = config.empty() ? "" : pictures_folder_in(read_text(config + "/user-dirs.dirs"), home);
    if (!named.empty())
        return named;
    return home.empty() ? "" : home + "/Pictures";
}

bool make_folders(const std::string& path)
{
    if (path.empty())
        return false;
    // Makes each prefix that ends before a slash, then the whole path: "/a/b" gives "/a" at 2 and
    // "/a/b" at 4. Starting at 1 keeps a leading slash from yielding an empty name.
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/')
            continue;
        std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also what mkdir reports when a plain file has the name, so only this check tells
    // that the path is a folder.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace pc
