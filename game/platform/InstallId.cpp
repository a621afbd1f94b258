#include "game/platform/InstallId.h"

#include <random>

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"

namespace InstallId {

namespace {

bool isId(const std::string& text) {
    if (text.size() != kDigits) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Not the game's seeded generator: two installs started with the same seed
// (or one replay) must still differ, and drawing here must not shift the
// game's own random sequence.
std::string made() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device entropy;
    std::string id;
    id.reserve(kDigits);
    while (id.size() < kDigits) {
        const uint32_t bits = entropy();
        for (int shift = 0; shift < 32 && id.size() < kDigits; shift += 4)
            id.push_back(kHex[(bits >> shift) & 0xF]);
    }
    return id;
}

}  // namespace

std::string get(engine::KeyValueStore& store) {
    std::string id = store.getString(keys::install_id);
    if (isId(id)) return id;
    id = made();
    store.setString(keys::install_id, id);
    store.flush();
    return id;
}

}  // namespace InstallId
