// DesktopSharedPicture: what sharing a picture means on the desktop: a copy
// kept in the player's pictures folder under a name of its own, stamped with
// the local time ("KubiKatana-20231114-221320.png", then "-2", "-3", ... when
// that name is taken). An existing file is never replaced, also when another
// program makes one of the same name meanwhile; a copy that fails half-way is
// taken away again.
#pragma once

#include <cstdint>
#include <string>

namespace DesktopSharedPicture {

struct Outcome {
    bool kept = false;
    std::string path;    // the copy's full path, when kept
    std::string reason;  // what went wrong, for the player, when not
};

// Copies `picture` into `folder` (made when missing) with the time stamp of `unixTime`.
Outcome keep(const std::string& picture, const std::string& folder, int64_t unixTime);

// The name of a copy: attempt 1 plain, later attempts numbered.
std::string stampedName(int64_t unixTime, int attempt);

}  // namespace DesktopSharedPicture
