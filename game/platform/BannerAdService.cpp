#include "game/platform/BannerAdService.h"

namespace {

// What the game calls until its host installs its own banner service: no banner.
class UnavailableBannerAds : public BannerAdService {
public:
    void initialize() override {}
    void cache(const std::string&) override {}
    void show(const std::string&) override {}
};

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
