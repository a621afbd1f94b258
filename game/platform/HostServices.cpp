#include "game/platform/HostServices.h"

#include "game/platform/ADFMovieReward.h"
#include "game/platform/BannerAdService.h"
#include "game/platform/NativeSupport.h"
#include "game/platform/PurchaseService.h"

void HostServices::advance(float realSeconds) {
    Adfurikun::ADFMovieReward::kit().advanceHostTime(realSeconds);
}

void HostServices::resetToDesktop() {
    BannerAdService::install(nullptr);
    PurchaseService::install(nullptr);
    Adfurikun::ADFMovieReward::installKit(nullptr);
    NativeSupport::installHost(nullptr);
}
