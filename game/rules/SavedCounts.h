// The counts the store keeps (tickets, elixirs, prestiges, levels) change
// through one saturating addition: a count at the top of its range stays
// there instead of wrapping round to a negative number, and none falls
// below zero.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace SavedCounts {

inline constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// held + delta, kept within 0..kMax.
int32_t added(int32_t held, int64_t delta);
// Adds delta to the count under key (fallback when it is absent) and returns
// the new count. Not flushed: the caller flushes it with whatever it pays for.
int32_t add(engine::KeyValueStore& store, std::string_view key, int64_t delta,
            int32_t fallback = 0);

}  // namespace SavedCounts
