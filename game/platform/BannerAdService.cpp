#include "game/platform/BannerAdService.h"

#include "game/platform/UnavailableServices.h"

namespace {
std::unique_ptr<BannerAdService>& installed() {
    static std::unique_ptr<BannerAdService> service;
    return service;
}
}  // namespace

BannerAdService& BannerAdService::shared() {
    auto& service = installed();
    if (!service) service = std::make_unique<UnavailableBannerAds>();
    return *service;
}

void BannerAdService::install(std::unique_ptr<BannerAdService> service) {
    installed() = std::move(service);
}
