#include "game/battle/StrikeLoop.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/ui/Text.h"
#include "game/battle/Blood.h"
#include "game/battle/BossTarget.h"
#include "game/battle/Kougeki.h"
#include "game/battle/Ossan.h"
#include "game/battle/OssanPool.h"
#include "game/battle/SlashSound.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Battlefield.h"

namespace {

constexpr engine::Vec2 kBossSlashOffset{100, 0};
constexpr engine::Vec2 kExplosionOffset{250, -100};
constexpr const char* kExplosionFile = "explosion.plist";
constexpr const char* kExplosionName = "effect_explosion";
constexpr float kGaugeSeconds = 0.1f;

}  // namespace

void StrikeLoop::strikeSoldiers(double budget, bool critical) {
    Battlefield& s = field_;
    const bool blood = !engine::KeyValueStore::shared().getBool(keys::tisibuki_off, false);
    OssanPool::current()->spendBudget(s.enemyPanel, budget, critical, s.mainLayout,
                                      Battlefield::kHeadCounter, [&s, blood](engine::Vec2 centre) {
                                          if (!blood) return;
                                          auto spray = blood::create();
                                          spray->setPosition(centre);
                                          spray->setAutoRemoveOnFinish(true);
                                          s.mainLayout->addChild(spray, Battlefield::kOrderEffects);
                                      });
}

bool StrikeLoop::bossAlive() const { return field_.boss && field_.boss->hp > 0; }

bool StrikeLoop::strikeBoss(double damage, bool critical, bool playSlash) {
    Battlefield& s = field_;
    BossTarget* boss = s.boss;
    if (!boss) return false;
    engine::Vec2 at = boss->getPosition();
    s.mainLayout->addChild(Kougeki::createKougeki(at + kBossSlashOffset, at, critical),
                           Battlefield::kOrderTopBar);
    if (playSlash) slashSound_.play();
    boss->atack();

    boss->hp -= damage;
    bool killed = boss->hp <= 0;
    if (killed) boss->hp = 0;
    showBossStatus();
    if (killed) killBoss();
    return killed;
}

void StrikeLoop::showBossStatus() {
    Battlefield& s = field_;
    if (!s.bossStatusLayer) return;
    BossTarget* boss = s.boss;
    char text[96];
    std::snprintf(text, sizeof text, "%.0lf/%.0lf", boss->hp, boss->maxHp);
    if (auto* hp = s.bossStatusLayer->getChildByName<engine::ui::Text>("txt_hp"))
        hp->setString(text);
    if (engine::Node* gauge = s.bossStatusLayer->getChildByName("hp_gage"))
        if (engine::Node* bar = gauge->getChildByName("bar"))
            bar->runAction(engine::ScaleTo::create(
                kGaugeSeconds, static_cast<float>(boss->hp) / static_cast<float>(boss->maxHp),
                1.0f));
}

void StrikeLoop::killBoss() {
    Battlefield& s = field_;
    s.bossFightRunning = false;
    s.fightersActive = false;
    if (auto explosion = engine::ParticleSystemQuad::create(kExplosionFile)) {
        explosion->setPosition(s.boss->getPosition() + kExplosionOffset);
        explosion->setName(kExplosionName);
        s.mainLayout->addChild(explosion, Battlefield::kOrderEffects);
    }
    s.boss->dead();
    s.afterDelay(kBossWinDelay, [] {
        engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(events::boss_win);
    });
}
