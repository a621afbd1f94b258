#include "game/menus/PackPurchases.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "game/menus/PurchaseTokens.h"
#include "game/platform/PurchaseService.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/TopBarLayer.h"

namespace {

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

const char* paidMark(PaidPack pack) {
    return pack == PaidPack::Heads ? keys::purchase_kubi : keys::purchase_cooler;
}

// Per pack: requests asked of the store and not yet answered, and tokens
// taken whose grant has not yet reached the disk.
struct PackState {
    int awaited = 0;
    std::vector<std::string> unacknowledged;
};

struct Packs {
    PackState heads;
    PackState elixirs;
    PackState& of(PaidPack pack) { return pack == PaidPack::Heads ? heads : elixirs; }
};

Packs& packs() {
    static Packs state;
    return state;
}

PurchaseListener*& hearing() {
    static PurchaseListener* listener = nullptr;
    return listener;
}

// What the store sent goes to stderr as printable ASCII only.
std::string printable(std::string_view text) {
    std::string shown;
    for (char c : text) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    return shown;
}

void refuse(const PurchaseProduct& product, const char* why, const char* text) {
    std::fprintf(stderr, "kubikatana: a purchase of \"%s\" (store product \"%s\") was refused: %s\n",
                 printable(product.name).c_str(), printable(product.storeId).c_str(), why);
    SaveNotice::show(text, PackPurchases::kRefusalSeconds);
}

// Acknowledges the pack's taken tokens once nothing of it is left to grant
// and the store's last flush went through, so what they paid for is on disk.
void acknowledgeGranted(PaidPack pack) {
    if (store().getBool(paidMark(pack), false) || !store().lastError().empty()) return;
    std::vector<std::string> tokens = std::move(packs().of(pack).unacknowledged);
    packs().of(pack).unacknowledged.clear();
    for (const std::string& token : tokens) PurchaseService::shared().acknowledge(token);
}

// Hears the store while no shop is open.
class LateResults : public PurchaseListener {
public:
    void onPurchaseSucceeded(const PurchaseProduct& product) override {
        if (PackPurchases::acceptPaid(product) == PackPurchases::Success::Accepted)
            PackPurchases::grant(PackPurchases::packOf(product.name));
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

void PackPurchases::install() { listen(&lateListener()); }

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
    ++packs().of(pack).awaited;
    PurchaseService::shared().purchase(productOf(pack));
}

bool PackPurchases::isAwaited(PaidPack pack) {
    return pack != PaidPack::None && packs().of(pack).awaited > 0;
}

PackPurchases::Success PackPurchases::acceptPaid(const PurchaseProduct& product) {
    const PaidPack pack = packOf(product.name);
    if (pack == PaidPack::None) {
        refuse(product, "the game sells no such product", kUnknownProductText);
        return Success::Refused;
    }
    PackState& state = packs().of(pack);
    if (state.awaited > 0) --state.awaited;
    if (!PurchaseTokens::isUsable(product.token)) {
        refuse(product, "the store gave no usable purchase token", kNoTokenText);
        return Success::Refused;
    }
    if (PurchaseTokens::isTaken(store(), product.token)) {
        state.unacknowledged.push_back(product.token);
        grant(pack);
        return Success::Known;
    }
    // One mark holds one payment: an earlier one still to grant goes first.
    if (store().getBool(paidMark(pack), false)) grant(pack);
    store().setBool(paidMark(pack), true);
    PurchaseTokens::take(store(), product.token);
    store().flush();
    state.unacknowledged.push_back(product.token);
    return Success::Accepted;
}

bool PackPurchases::acceptUnpaid(PaidPack pack) {
    if (!isAwaited(pack)) return false;
    --packs().of(pack).awaited;
    return true;
}

bool PackPurchases::grant(PaidPack pack) {
    if (pack == PaidPack::None) return false;
    TopBarLayer* bar = TopBarLayer::getInstance();
    const bool granted = PurchaseRecovery::grant(store(), pack, bar->getStoredMoney());
    if (granted && pack == PaidPack::Heads) bar->setMoney(PurchaseRecovery::kHeadsPerPack);
    acknowledgeGranted(pack);
    return granted;
}

void PackPurchases::reset() {
    packs() = Packs{};
    hearing() = nullptr;
}
