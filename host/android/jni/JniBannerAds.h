// JniBannerAds: the banner advertising service of the Android host. Each
// call goes to the app's banner class (java_classes::banner_service); the
// game relies on nothing coming back, and a missing class does nothing.
#pragma once

#include <string>

#include "game/platform/BannerAdService.h"

class JniBannerAds : public BannerAdService {
public:
    void initialize() override;
    void cache(const std::string& placement) override;
    void show(const std::string& placement) override;
};
