/*
 * Joins a boss battle's events to their handlers and carries out its set-up and the clean-up after
 * a random boss. begin() switches the field to boss mode, puts a hidden boss on it and starts the
 * intro through a delayed action on the field's layer. If no boss can be made, endBattle() undoes
 * the switch in the same call. The shared maker decides which boss is built, so it has to be set
 * before begin() runs.
 */
#include "game/boss/BossBattle.h"

#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "game/battle/BossTarget.h"
#include "game/battle/FieldHandlers.h"
#include "game/battle/OssanPool.h"
#include "game/boss/Boss.h"
#include "game/boss/BossRewards.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/skills/ItemBird.h"
#include "game/ui/Battlefield.h"
#include "game/ui/EffectSound.h"

namespace {

constexpr int kSpecialBoss = 21;

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

engine::RefPtr<BossTarget> makeRealBoss(int id, double hp) { return Boss::createBoss(id, 0, hp); }

// Built on the first call and handed out by reference, so setBossMaker() replaces the very object
// makeBoss() calls.
BossBattle::BossMaker& installedMaker() {
    static BossBattle::BossMaker maker = makeRealBoss;
    return maker;
}

void dispatch(const char* event) {
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event);
}

}  // namespace

void BossBattle::install() {
    setBossMaker(makeRealBoss);
    BossRewards::install();
    FieldHandlers::setEventHandler(events::boss_battle, begin);
    FieldHandlers::setEventHandler(events::boss_start, start);
    FieldHandlers::setEventHandler(events::boss_lose, lose);
    FieldHandlers::setEventHandler(events::boss_last, last);
    FieldHandlers::setEventHandler(events::boss_win, BossRewards::show);
}

void BossBattle::setBossMaker(BossMaker maker) { installedMaker() = std::move(maker); }

engine::RefPtr<BossTarget> BossBattle::makeBoss(int id, double hp) {
    if (!installedMaker()) return nullptr;
    return installedMaker()(id, hp);
}

// Counts the bytes that do not continue a character: in UTF-8 those after the first look like
// 10xxxxxx and mask to 0x80. A three-byte character therefore adds 1, and an empty text gives 0.
// The text must not be null.
size_t BossBattle::characters(const char* text) {
    size_t count = 0;
    for (const char* p = text; *p; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
    return count;
}

void BossBattle::removeStatusPanel(Battlefield& field) {
    if (engine::Node* layer = field.mainLayout->getChildByName(kStatusName))
        layer->removeFromParent();
    field.bossStatusLayer = nullptr;
}

// Resets only the marks; the boss and its panel are left to the caller, which removes them first.
void BossBattle::endBattle(Battlefield& field) {
    field.bossMode = false;
    field.bossFightRunning = false;
    field.fightersActive = true;
    store().setBool(keys::boss_battle, false);
    store().flush();
}

void BossBattle::begin(Battlefield& field) {
    field.bossMode = true;
    field.fightersActive = false;
    const int bossId = store().getInt(keys::boss_id, 1);
    store().flush();
    // The type-2 bird may bring this boss's ticket again.
    if (bossId == kSpecialBoss) field.boss21TicketHeld = false;

    if (field.itemBird) field.itemBird->set_last();
    if (OssanPool* soldiers = OssanPool::current()) soldiers->return_ochimusya();

    engine::RefPtr<ModelBoss> record = OssanController::getInstance()->getBoss(bossId);
    // Without a record the maker is not called, since its hit points come from the record.
    engine::RefPtr<BossTarget> made = record ? makeBoss(bossId, record->hp) : nullptr;
    if (!made) {
        // No boss to fight: the field goes on as before rather than waiting
        // for a fight that cannot start.
        endBattle(field);
        return;
    }
    // Stage 0 or below marks the boss as a random one; stage 1 and up does not.
    store().setBool(keys::boss_battle_random, record->stage < 1);
    store().flush();

    // An earlier boss has to go before field.boss is overwritten, or it would stay on the field
    // with nothing pointing to it.
    BossTarget::removeFrom(field);
    made->setVisible(false);
    field.mainLayout->addChild(made, kBossOrder);
    field.boss = made.get();

    EffectSound::play(kScrollSound);
    Battlefield* on = &field;
    // The callback holds its own reference to the record, which keeps it alive through the
    // one-second wait.
    field.layer().runAction(engine::Sequence::create(
        {engine::DelayTime::create(kIntroDelay),
         engine::CallFunc::create([on, record] { playIntro(*on, record); })}));
}

void BossBattle::last(Battlefield& field) {
    BossTarget::removeFrom(field);
    field.bossMode = false;
    field.fightersActive = true;
    store().setBool(keys::boss_battle, false);
    // Stored before the event goes out, because the tab_change handler reads the tab from the
    // store.
    store().setInt(keys::tab_change, kBattlefieldTab);
    store().flush();
    dispatch(events::tab_change);
}
