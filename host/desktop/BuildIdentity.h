// BuildIdentity: names the game a replay was recorded by, so that a replay is
// only ever played by the same game: the program's version as CMake wrote it
// (KK_GAME_VERSION, raised with every release) and a digest of every file
// under res/, the data, layouts and pictures the game's behaviour rests on.
#pragma once

#include <string>

namespace kk::desktop {

class BuildIdentity {
public:
    // "<version> data <digest>" for the files under resourceRoot/res; the
    // digest is worked out once per folder and process.
    static std::string of(const std::string& resourceRoot);
    // The version part alone.
    static const char* programVersion();
};

}  // namespace kk::desktop
