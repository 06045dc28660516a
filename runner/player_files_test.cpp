// The pictures folder as user-dirs.dirs names it, and what is not a name of it.
#include <gtest/gtest.h>

#include <ostream>

#include "case_names.h"
#include "player_files.h"

namespace {

// One row of the table: a whole user-dirs.dirs text and the folder expected from it, where ""
// means that no folder is named.
struct FolderCase {
    const char* name;
    const char* user_dirs;
    const char* folder;
};
// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of its raw bytes.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class PicturesFolder : public ::testing::TestWithParam<FolderCase> {};

// Runs once for each row below. The home folder is passed in as a fixed string, so the result
// depends on neither the environment nor a file on disk.
TEST_P(PicturesFolder, IsTheOneTheFileNames)
{
    EXPECT_EQ(pc::pictures_folder_in(GetParam().user_dirs, "/home/ada"), GetParam().folder);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(UserDirs, PicturesFolder, ::testing::Values(
    FolderCase{"under home", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ada/Bilder"},
    FolderCase{"absolute", "XDG_PICTURES_DIR=\"/data/shots\"\n", "/data/shots"},
    FolderCase{"none named", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
    FolderCase{"commented out", "#XDG_PICTURES_DIR=\"$HOME/Old\"\n", ""},
    FolderCase{"relative: not allowed", "XDG_PICTURES_DIR=\"Pictures\"\n", ""},
    FolderCase{"unterminated", "XDG_PICTURES_DIR=\"$HOME/Pic\n", ""},
    FolderCase{"the last one counts", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ada/B"},
    FolderCase{"empty file", "", ""}),
case_names::ByField<&FolderCase::name>());
// clang-format on

}  // namespace
