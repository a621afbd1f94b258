// PurchaseTokens: the store's purchase tokens whose packs the game has taken,
// kept in the store (keys::purchase_tokens, one token a line). A payment the
// store delivers again (it was never acknowledged, or the acknowledgement
// was lost) is recognised by its token and not granted a second time.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace PurchaseTokens {

// A token the game can keep: not empty, no control characters (they would
// split or bend the list).
bool isUsable(std::string_view token);
bool isTaken(const engine::KeyValueStore& store, std::string_view token);
// Adds the token to the list in memory; the caller's flush makes it durable
// together with what the payment bought.
void take(engine::KeyValueStore& store, std::string_view token);

}  // namespace PurchaseTokens
