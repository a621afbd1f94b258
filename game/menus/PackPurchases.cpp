#include "game/menus/PackPurchases.h"

#include "engine/io/KeyValueStore.h"
#include "game/platform/PurchaseService.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/TopBarLayer.h"

namespace {

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

// Requests asked of the store and not yet answered, per pack.
struct Awaited {
    int heads = 0;
    int elixirs = 0;
    int& of(PaidPack pack) { return pack == PaidPack::Heads ? heads : elixirs; }
};

Awaited& awaited() {
    static Awaited answers;
    return answers;
}

PurchaseListener*& hearing() {
    static PurchaseListener* listener = nullptr;
    return listener;
}

// Hears the store while no shop is open.
class LateResults : public PurchaseListener {
public:
    void onPurchaseSucceeded(const PurchaseProduct& product) override {
        const PaidPack pack = PackPurchases::packOf(product.name);
        if (PackPurchases::acceptPaid(pack)) PackPurchases::grant(pack);
    }
    void onPurchaseFailed(const PurchaseProduct& product, const std::string&) override {
        PackPurchases::acceptUnpaid(PackPurchases::packOf(product.name));
    }
    void onPurchaseCancelled(const PurchaseProduct& product) override {
        PackPurchases::acceptUnpaid(PackPurchases::packOf(product.name));
    }
};

}  // namespace

PaidPack PackPurchases::packOf(const std::string& productName) {
    if (productName == kHeadsProduct) return PaidPack::Heads;
    if (productName == kElixirsProduct) return PaidPack::Elixirs;
    return PaidPack::None;
}

const char* PackPurchases::productOf(PaidPack pack) {
    switch (pack) {
        case PaidPack::Heads:
            return kHeadsProduct;
        case PaidPack::Elixirs:
            return kElixirsProduct;
        case PaidPack::None:
            break;
    }
    return "";
}

void PackPurchases::listen(PurchaseListener* listener) {
    hearing() = listener;
    PurchaseService::shared().setListener(listener);
}

void PackPurchases::stopListening(PurchaseListener* listener) {
    if (hearing() == listener) listen(&lateListener());
}

PurchaseListener& PackPurchases::lateListener() {
    static LateResults late;
    return late;
}

void PackPurchases::request(PaidPack pack) {
    if (pack == PaidPack::None) return;
    // Counted before asking: the store may answer inside the call.
    ++awaited().of(pack);
    PurchaseService::shared().purchase(productOf(pack));
}

bool PackPurchases::isAwaited(PaidPack pack) {
    return pack != PaidPack::None && awaited().of(pack) > 0;
}

bool PackPurchases::acceptPaid(PaidPack pack) {
    if (!isAwaited(pack)) return false;
    --awaited().of(pack);
    store().setBool(pack == PaidPack::Heads ? keys::purchase_kubi : keys::purchase_cooler, true);
    store().flush();
    return true;
}

bool PackPurchases::acceptUnpaid(PaidPack pack) {
    if (!isAwaited(pack)) return false;
    --awaited().of(pack);
    return true;
}

bool PackPurchases::grant(PaidPack pack) {
    TopBarLayer* bar = TopBarLayer::getInstance();
    if (!PurchaseRecovery::grant(store(), pack, bar->getStoredMoney())) return false;
    if (pack == PaidPack::Heads) bar->setMoney(PurchaseRecovery::kHeadsPerPack);
    return true;
}

void PackPurchases::reset() {
    awaited() = Awaited{};
    hearing() = nullptr;
}
