// Where the desktop keeps a player's files: the XDG config and pictures folders.
#pragma once

#include <string>

namespace pc {

// $XDG_CONFIG_HOME, or ~/.config; empty when neither it nor $HOME is set.
std::string config_folder();
// $XDG_STATE_HOME, or ~/.local/state; empty when neither it nor $HOME is set.
std::string state_folder();
// XDG_PICTURES_DIR as the user-dirs.dirs file sets it, or ~/Pictures.
std::string pictures_folder();

// The pictures folder a user-dirs.dirs text names ($HOME expanded), empty when it names none.
std::string pictures_folder_in(const std::string& user_dirs, const std::string& home);

// Makes the folder and those above it; false when it cannot be had.
bool make_folders(const std::string& path);

}  // namespace pc
