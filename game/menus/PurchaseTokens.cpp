#include "game/menus/PurchaseTokens.h"

#include <algorithm>

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"

namespace PurchaseTokens {

bool isUsable(std::string_view token) {
    return !token.empty() && std::none_of(token.begin(), token.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

bool isTaken(const engine::KeyValueStore& store, std::string_view token) {
    const std::string list = store.getString(keys::purchase_tokens);
    std::string_view rest = list;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        if (rest.substr(0, end) == token) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

void take(engine::KeyValueStore& store, std::string_view token) {
    std::string list = store.getString(keys::purchase_tokens);
    if (!list.empty()) list += '\n';
    list += token;
    store.setString(keys::purchase_tokens, list);
}

}  // namespace PurchaseTokens
