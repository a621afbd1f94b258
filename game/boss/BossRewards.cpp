#include "game/boss/BossRewards.h"

#include "game/boss/BossWinLayer.h"
#include "game/ui/Battlefield.h"

namespace {

void showReward(Battlefield& field) { BossWinLayer::showBossReward(field); }

BossRewards::Screen& installed() {
    static BossRewards::Screen screen = showReward;
    return screen;
}

}  // namespace

void BossRewards::install() { setScreen(showReward); }

void BossRewards::setScreen(Screen screen) { installed() = std::move(screen); }

void BossRewards::show(Battlefield& field) {
    if (installed()) installed()(field);
}
