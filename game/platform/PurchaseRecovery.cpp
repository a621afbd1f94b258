#include "game/platform/PurchaseRecovery.h"

#include <initializer_list>

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedCounts.h"
#include "game/rules/SavedKeys.h"

PaidPack PurchaseRecovery::grantPending(engine::KeyValueStore& store, double heldHeads) {
    for (PaidPack pack : {PaidPack::Heads, PaidPack::Elixirs})
        if (grant(store, pack, heldHeads)) return pack;
    return PaidPack::None;
}

bool PurchaseRecovery::grant(engine::KeyValueStore& store, PaidPack pack, double heldHeads) {
    if (pack == PaidPack::Heads && store.getBool(keys::purchase_kubi, false)) {
        // The heads are written to the store here, not only added to the live
        // count: a count that lives only in memory would be lost by a crash
        // after the flag is cleared.
        store.setDouble(keys::money, heldHeads + kHeadsPerPack);
        store.setBool(keys::purchase_kubi, false);
    } else if (pack == PaidPack::Elixirs && store.getBool(keys::purchase_cooler, false)) {
        store.setBool(keys::purchase_cooler, false);
        SavedCounts::add(store, keys::cooler_num, kElixirsPerPack);
    } else {
        return false;
    }
    store.flush();
    return true;
}
