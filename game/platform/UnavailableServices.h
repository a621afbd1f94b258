// The services a host that offers none gets: no banner, no store and no
// videos. They are what the game calls until its host installs its own
// (the phone's through JNI, the desktop's stand-ins), and they answer as an
// absent service would: showing does nothing, a purchase fails with
// "unavailable" at the next frame and grants nothing, no video is ever
// prepared, and the outbound bridge's calls go nowhere.
#pragma once

#include <memory>
#include <string>

#include "game/platform/BannerAdService.h"
#include "game/platform/MovieRewardKit.h"
#include "game/platform/NativeHost.h"
#include "game/platform/PurchaseService.h"

class UnavailableBannerAds : public BannerAdService {
public:
    void initialize() override {}
    void cache(const std::string&) override {}
    void show(const std::string&) override {}
};

class UnavailablePurchases : public PurchaseService {
public:
    static constexpr const char* kMessage = "unavailable";

    void initialize() override {}
    void setListener(PurchaseListener* listener) override { listener_ = listener; }
    void purchase(const std::string& productName) override;

private:
    PurchaseListener* listener_ = nullptr;
    // Lets an answer posted for the next frame see that the service went away.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class UnavailableMovieRewardKit : public MovieRewardKit {
public:
    void initialize(const std::string&) override {}
    bool isPrepared(const std::string&) const override { return false; }
    // A play nobody can show ends at the next frame, as a kit that failed would.
    void play(const std::string& appId) override;
};

class UnavailableNativeHost : public NativeHost {
public:
    void openShare(const std::string&, const std::string&) override {}
    bool checkSharePermission() override { return false; }
    void grantPermission() override {}
    void openReview() override {}
    void sendAnalyticsScreen(const std::string&) override {}
};
