// OfflineChest: how the heads earned while away leave the chest on the
// battlefield: five flying heads, the first four worth a fifth each (whole
// heads) and the last one the rest, so the five add up to the amount.
#pragma once

#include <array>
#include <cstdint>

class OfflineChest {
public:
    static constexpr int kHeads = 5;

    static std::array<int64_t, kHeads> heads(int64_t waiting);
};
