#include "host/desktop/services/DesktopServices.h"

#include <memory>

#include "game/menus/SaveTransfer.h"
#include "game/platform/ADFMovieReward.h"
#include "game/platform/BannerAdService.h"
#include "game/platform/NativeSupport.h"
#include "game/platform/PurchaseService.h"
#include "host/desktop/services/DesktopBannerAds.h"
#include "host/desktop/services/DesktopMovieRewardKit.h"
#include "host/desktop/services/DesktopNativeHost.h"
#include "host/desktop/services/DesktopPurchaseSandbox.h"
#include "host/desktop/services/SaveTransferPanel.h"

void DesktopServices::install() {
    BannerAdService::install(std::make_unique<DesktopBannerAds>());
    PurchaseService::install(std::make_unique<DesktopPurchaseSandbox>());
    Adfurikun::ADFMovieReward::installKit(std::make_unique<DesktopMovieRewardKit>());
    NativeSupport::installHost(std::make_unique<DesktopNativeHost>());
    SaveTransfer::install([](SaveTransfer::Kind kind) { SaveTransferPanel::open(kind); });
}

void DesktopServices::advance(float realSeconds) {
    Adfurikun::ADFMovieReward::kit().advanceHostTime(realSeconds);
}
