#include "game/rules/OfflineChest.h"

std::array<int64_t, OfflineChest::kHeads> OfflineChest::heads(int64_t waiting) {
    const int64_t share = waiting / kHeads;
    std::array<int64_t, kHeads> out;
    out.fill(share);
    out[kHeads - 1] = waiting - (kHeads - 1) * share;
    return out;
}
