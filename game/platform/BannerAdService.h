// BannerAdService: the banner advertising service of the host. The game
// initialises it and pre-loads its placement at launch and shows the
// placement when the battlefield is set up; it relies on nothing coming back,
// and showing may do nothing at all.
#pragma once

#include <memory>
#include <string>

class BannerAdService {
public:
    virtual ~BannerAdService() = default;

    virtual void initialize() = 0;
    // Pre-loads ("caches") a placement so that showing it is quick.
    virtual void cache(const std::string& placement) = 0;
    virtual void show(const std::string& placement) = 0;

    // The service the game calls; none (UnavailableBannerAds) until the host installs one.
    static BannerAdService& shared();
    // Null puts back the absent service.
    static void install(std::unique_ptr<BannerAdService> service);
};
