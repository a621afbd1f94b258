#include "game/platform/PurchaseService.h"

#include "engine/core/MainThreadQueue.h"
#include "game/platform/BuildSettings.h"

namespace {

// What the game calls until its host installs its own store: a purchase
// fails with "unavailable" at the next frame and grants nothing.
class UnavailablePurchases : public PurchaseService {
public:
    static constexpr const char* kMessage = "unavailable";

    void initialize() override {}
    void setListener(PurchaseListener* listener) override { listener_ = listener; }
    void purchase(const std::string& productName) override {
        std::weak_ptr<bool> alive = alive_;
        const PurchaseProduct product = productFor(productName);
        engine::MainThreadQueue::instance().post([this, alive, product] {
            if (!alive.expired() && listener_) listener_->onPurchaseFailed(product, kMessage);
        });
    }

private:
    PurchaseListener* listener_ = nullptr;
    // Lets an answer posted for the next frame see that the service went away.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

std::unique_ptr<PurchaseService>& installed() {
    static std::unique_ptr<PurchaseService> service;
    return service;
}
}  // namespace

PurchaseProduct PurchaseService::productFor(const std::string& productName) {
    PurchaseProduct product{productName, {}, {}, productName};
    if (productName == "kubi") {
        product.storeId = build_settings::store_product_kubi;
        product.displayName = "1000万首级";
    }
    if (productName == "cooler") {
        product.storeId = build_settings::store_product_cooler;
        product.displayName = "灵药 x5";
    }
    return product;
}

PurchaseService& PurchaseService::shared() {
    auto& service = installed();
    if (!service) service = std::make_unique<UnavailablePurchases>();
    return *service;
}

void PurchaseService::install(std::unique_ptr<PurchaseService> service) {
    installed() = std::move(service);
}
