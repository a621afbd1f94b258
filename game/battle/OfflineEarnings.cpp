// The game scene's offline earnings: the payout check at every scene start
// and return from the background, and the collection from the chest.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Clock.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/battle/GameScene.h"
#include "game/battle/Kubi.h"
#include "game/rules/AwaySummary.h"
#include "game/rules/Formulas.h"
#include "game/rules/OfflineChest.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/rules/UnixStamp.h"
#include "game/ui/CreditedHeads.h"
#include "game/ui/Msgbox.h"
#include "game/ui/TopBarLayer.h"

namespace {

// An absence up to this long pays nothing and leaves an amount still waiting as it is.
constexpr int64_t kUnpaidSeconds = 600;
constexpr float kFirstHeadDelay = 0.01f;
constexpr float kHeadSpacing = 0.08f;

}  // namespace

void GameScene::restore(engine::EventCustom*) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    const int64_t now = engine::Clock::now();
    if (!tutorialRunning) {
        OssanController* rules = OssanController::getInstance();
        rules->set_attack_per_sec();
        // A missing stamp reads as now: nothing to pay. A clock set back pays nothing either.
        const int64_t away =
            UnixStamp::secondsSince(store.getInt(keys::background_time, UnixStamp::of(now)), now);
        const bool paysNow = away > kUnpaidSeconds;
        if (paysNow)
            rules->set_background_kubi(Formulas::offlinePayout(rules->get_attack_per_sec(), away));
        if (rules->get_background_kubi() > 0) {
            offlineButton->setVisible(true);
            offlineButton->setTouchEnabled(true);
            if (paysNow) {
                // One notice at a time: a return before the last was read replaces it.
                if (awayNotice && awayNotice->getParent()) awayNotice->removeFromParent();
                awayNotice = Msgbox::getInstance()->openMsgDialog(
                    this, AwaySummary::text(away, rules->get_background_kubi()), [] {});
            }
        }
    }
    store.setInt(keys::background_time, UnixStamp::of(now));
    store.flush();
}

void GameScene::collectOfflineHeads() {
    offlineButton->setVisible(false);
    offlineButton->setTouchEnabled(false);
    OssanController* rules = OssanController::getInstance();
    const auto heads = OfflineChest::heads(rules->get_background_kubi());

    // Every head's worth is credited now and reaches the disk in the flush
    // that empties the chest, so a crash while they fly loses none; the
    // counter still rises as each head lands.
    std::shared_ptr<CreditedHeads> credits[OfflineChest::kHeads];
    for (int i = 0; i < OfflineChest::kHeads; ++i)
        credits[i] =
            CreditedHeads::credit(Kubi::worthOf(Formulas::truncate(static_cast<double>(heads[i]))));
    TopBarLayer::getInstance()->storeMoney();
    rules->set_background_kubi(0);  // whose flush carries the credited heads

    const engine::Vec2 from = offlineButton->getPosition();
    for (int i = 0; i < OfflineChest::kHeads; ++i) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kFirstHeadDelay + kHeadSpacing * static_cast<float>(i)),
             engine::CallFunc::create(
                 [this, from, credit = credits[i]] { flyCreditedHeads(from, credit); })}));
    }
}
