#include "game/rules/SavedCounts.h"

#include <algorithm>

#include "engine/io/KeyValueStore.h"

namespace SavedCounts {

int32_t added(int32_t held, int64_t delta) {
    // Both terms fit 33 bits once delta is bounded, so the sum cannot overflow.
    const int64_t bounded = std::clamp<int64_t>(delta, -int64_t{kMax} * 2, int64_t{kMax} * 2);
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{held} + bounded, 0, kMax));
}

int32_t add(engine::KeyValueStore& store, std::string_view key, int64_t delta, int32_t fallback) {
    const int32_t count = added(store.getInt(key, fallback), delta);
    store.setInt(key, count);
    return count;
}

}  // namespace SavedCounts
