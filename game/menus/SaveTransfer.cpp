#include "game/menus/SaveTransfer.h"

namespace {
SaveTransfer::Opener& installed() {
    static SaveTransfer::Opener opener;
    return opener;
}
}  // namespace

void SaveTransfer::install(Opener opener) { installed() = std::move(opener); }

bool SaveTransfer::available() { return static_cast<bool>(installed()); }

void SaveTransfer::open(Kind kind) {
    if (installed()) installed()(kind);
}
