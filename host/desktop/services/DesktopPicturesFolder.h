// DesktopPicturesFolder: where the desktop keeps the player's pictures, as
// the desktop's own file managers see it: the XDG_PICTURES_DIR entry of the
// user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs, ~/.config/user-dirs.dirs
// when that is unset), else ~/Pictures. The file is read as data, never run
// by a shell: only "$HOME/..." and absolute paths in double quotes count.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace DesktopPicturesFolder {

struct Environment {
    std::string home;        // $HOME, else the account's home folder
    std::string configHome;  // $XDG_CONFIG_HOME, may be empty
    static Environment fromProcess();
};

// The folder pictures go to; empty when not even a home folder is known.
std::string locate(const Environment& environment);

// The value of `key` in the text of a user-dirs file, "$HOME" expanded;
// nothing when the key is missing or its value is not a usable path.
std::optional<std::string> userDirsEntry(std::string_view fileText, std::string_view key,
                                         const std::string& home);

}  // namespace DesktopPicturesFolder
