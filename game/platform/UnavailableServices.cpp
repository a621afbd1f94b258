#include "game/platform/UnavailableServices.h"

#include "engine/core/MainThreadQueue.h"
#include "game/platform/ADFMovieReward.h"

void UnavailablePurchases::purchase(const std::string& productName) {
    std::weak_ptr<bool> alive = alive_;
    const PurchaseProduct product = productFor(productName);
    engine::MainThreadQueue::instance().post([this, alive, product] {
        if (!alive.expired() && listener_) listener_->onPurchaseFailed(product, kMessage);
    });
}

void UnavailableMovieRewardKit::play(const std::string& appId) {
    engine::MainThreadQueue::instance().post([appId] {
        Adfurikun::ADFMovieReward::notifyFailedPlaying(appId.c_str());
        Adfurikun::ADFMovieReward::notifyAdClose(appId.c_str());
    });
}
