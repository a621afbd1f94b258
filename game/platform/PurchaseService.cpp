#include "game/platform/PurchaseService.h"

#include "game/platform/BuildSettings.h"
#include "game/platform/UnavailableServices.h"

namespace {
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
