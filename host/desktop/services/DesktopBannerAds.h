// DesktopBannerAds: the banner service on the desktop. A placement that was
// initialised and cached shows as a thin placeholder strip along the bottom
// edge of the running scene (once per scene), so a player can see where the
// phone's banner would sit without it covering the game. It takes no touches.
#pragma once

#include <set>
#include <string>

#include "game/platform/BannerAdService.h"

class DesktopBannerAds : public BannerAdService {
public:
    // Node name of the strip: "banner_" + placement.
    static std::string stripName(const std::string& placement);

    void initialize() override { initialized_ = true; }
    void cache(const std::string& placement) override;
    // Does nothing before initialize() and cache(placement), or without a running scene.
    void show(const std::string& placement) override;

    bool isInitialized() const { return initialized_; }
    bool isCached(const std::string& placement) const { return cached_.count(placement) > 0; }
    int showCount() const { return shows_; }

private:
    bool initialized_ = false;
    std::set<std::string> cached_;
    int shows_ = 0;
};
