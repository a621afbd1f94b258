// PurchaseRecovery: grants a paid pack whose payment went through but whose
// grant never ran (the app died in between). At most one pack per call, heads
// before elixirs. The credited amount and the cleared flag reach the disk in
// one flush, so a crash at any moment leaves the pack either still pending
// or granted, never both and never neither. The shop grants a pack paid
// while it is open through the same grant.
#pragma once

namespace engine {
class KeyValueStore;
}

enum class PaidPack { None, Heads, Elixirs };

class PurchaseRecovery {
public:
    static constexpr double kHeadsPerPack = 10'000'000;
    static constexpr int kElixirsPerPack = 5;

    // heldHeads is the head total the store keeps (TopBarLayer::getStoredMoney,
    // which counts heads still flying to the counter); with a heads pack it is
    // saved together with the pack, and the caller then adds kHeadsPerPack to
    // its live count.
    static PaidPack grantPending(engine::KeyValueStore& store, double heldHeads);
    // Grants that one pack if it is still marked paid (false otherwise); the
    // heads as grantPending does.
    static bool grant(engine::KeyValueStore& store, PaidPack pack, double heldHeads);
};
