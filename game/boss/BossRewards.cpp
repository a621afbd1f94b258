#include "game/boss/BossRewards.h"

#include "game/battle/GameScene.h"

namespace {

BossRewards::Screen& installed() {
    static BossRewards::Screen screen;
    return screen;
}

}  // namespace

void BossRewards::setScreen(Screen screen) { installed() = std::move(screen); }

void BossRewards::show(GameScene& scene) {
    if (installed()) installed()(scene);
}

// The reward of the boss battle just won.
void GameScene::boss_win(engine::EventCustom*) { BossRewards::show(*this); }
