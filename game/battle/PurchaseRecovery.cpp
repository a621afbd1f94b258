#include "game/battle/PurchaseRecovery.h"

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"

PaidPack PurchaseRecovery::grantPending(engine::KeyValueStore& store, double heldHeads) {
    PaidPack granted = PaidPack::None;
    if (store.getBool(keys::purchase_kubi, false)) {
        // The heads are written to the store here, not only added to the live
        // count: a count that lives only in memory would be lost by a crash
        // after the flag is cleared.
        store.setDouble(keys::money, heldHeads + kHeadsPerPack);
        store.setBool(keys::purchase_kubi, false);
        granted = PaidPack::Heads;
    } else if (store.getBool(keys::purchase_cooler, false)) {
        store.setBool(keys::purchase_cooler, false);
        store.setInt(keys::cooler_num, store.getInt(keys::cooler_num, 0) + kElixirsPerPack);
        granted = PaidPack::Elixirs;
    }
    if (granted != PaidPack::None) store.flush();
    return granted;
}
