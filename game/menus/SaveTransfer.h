// SaveTransfer: how the settings' transfer row reaches a host that can carry
// the saved game to another machine (the desktop's panel). A host without
// one installs nothing, and the settings then hide the row.
#pragma once

#include <functional>

class SaveTransfer {
public:
    enum class Kind { Export, Import };
    using Opener = std::function<void(Kind)>;

    // Null takes the transfer away.
    static void install(Opener opener);
    static bool available();
    // Opens the host's transfer of that kind; nothing without one.
    static void open(Kind kind);
};
