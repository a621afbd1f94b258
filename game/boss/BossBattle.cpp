#include "game/boss/BossBattle.h"

#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "game/battle/BossTarget.h"
#include "game/battle/GameScene.h"
#include "game/battle/OssanPool.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/skills/ItemBird.h"
#include "game/ui/EffectSound.h"

namespace {

constexpr int kSpecialBoss = 21;

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

BossBattle::BossMaker& installedMaker() {
    static BossBattle::BossMaker maker;
    return maker;
}

void dispatch(const char* event) {
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event);
}

}  // namespace

void BossBattle::setBossMaker(BossMaker maker) { installedMaker() = std::move(maker); }

engine::RefPtr<BossTarget> BossBattle::makeBoss(int id, double hp) {
    if (!installedMaker()) return nullptr;
    return installedMaker()(id, hp);
}

size_t BossBattle::characters(const char* text) {
    size_t count = 0;
    for (const char* p = text; *p; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
    return count;
}

void BossBattle::removeBoss(GameScene& scene) {
    if (!scene.boss) return;
    scene.boss->removeFromParent();
    scene.boss = nullptr;
}

void BossBattle::removeStatusPanel(GameScene& scene) {
    if (engine::Node* layer = scene.mainLayout->getChildByName(kStatusName))
        layer->removeFromParent();
    scene.bossStatusLayer = nullptr;
}

void BossBattle::endBattle(GameScene& scene) {
    scene.bossMode = false;
    scene.bossFightRunning = false;
    scene.fightersActive = true;
    store().setBool(keys::boss_battle, false);
    store().flush();
}

void GameScene::boss_battle(engine::EventCustom*) {
    bossMode = true;
    fightersActive = false;
    const int bossId = store().getInt(keys::boss_id, 1);
    store().flush();
    // The type-2 bird may bring this boss's ticket again.
    if (bossId == kSpecialBoss) boss21TicketHeld = false;

    if (itemBird) itemBird->set_last();
    if (OssanPool* soldiers = OssanPool::current()) soldiers->return_ochimusya();

    engine::RefPtr<ModelBoss> record = OssanController::getInstance()->getBoss(bossId);
    engine::RefPtr<BossTarget> made = record ? BossBattle::makeBoss(bossId, record->hp) : nullptr;
    if (!made) {
        // No boss to fight: the field goes on as before rather than waiting
        // for a fight that cannot start.
        BossBattle::endBattle(*this);
        return;
    }
    store().setBool(keys::boss_battle_random, record->stage < 1);
    store().flush();

    BossBattle::removeBoss(*this);
    made->setVisible(false);
    mainLayout->addChild(made, BossBattle::kBossOrder);
    boss = made.get();

    EffectSound::play(BossBattle::kScrollSound);
    GameScene* field = this;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(BossBattle::kIntroDelay),
         engine::CallFunc::create([field, record] { BossBattle::playIntro(*field, record); })}));
}

void GameScene::boss_last(engine::EventCustom*) {
    BossBattle::removeBoss(*this);
    bossMode = false;
    fightersActive = true;
    store().setBool(keys::boss_battle, false);
    store().setInt(keys::tab_change, BossBattle::kBattlefieldTab);
    store().flush();
    dispatch(events::tab_change);
}
