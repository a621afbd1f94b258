#include "game/battle/SkillMoves.h"

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Clock.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "game/battle/Player.h"
#include "game/battle/SkillCutIn.h"
#include "game/battle/StrikeLoop.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Battlefield.h"
#include "game/ui/EffectSound.h"

namespace {

constexpr const char* kStrikeSound = "hissatu_kogeki.mp3";

// An effect's end, counted from the moment its cut-in ends, flushed at once
// like every skill timer.
void storeEffectEnd(const char* key, int seconds) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setInt(key, static_cast<int32_t>(engine::Clock::now() + seconds));
    store.flush();
}

}  // namespace

void SkillMoves::startSpecialMove() {
    SkillCutIn::play(field_, Player::kSamurai, [this] { specialMove(); });
}

void SkillMoves::startShadow(int shadow, int64_t endsAt) {
    Battlefield& s = field_;
    Player* copy = shadow == 1 ? s.shadow1 : s.shadow2;
    if (copy) copy->setVisible(true);
    engine::KeyValueStore::shared().setInt(shadow == 1 ? keys::shadow_time_1 : keys::shadow_time_2,
                                           static_cast<int32_t>(endsAt));
    if (shadow == 1) {
        s.shadowStrikeTimer = 0.0;
        s.shadowStrikeInterval = kShadowStrikeInterval;
    } else {
        s.shadow2StrikeTimer = 0.0;
        s.shadow2StrikeInterval = kShadowStrikeInterval;
    }
}

void SkillMoves::endShadow(int shadow) {
    Player* copy = shadow == 1 ? field_.shadow1 : field_.shadow2;
    if (copy && copy->isVisible()) copy->setVisible(false);
}

void SkillMoves::startTapHeads() {
    SkillCutIn::play(field_, Player::kNinja, [this] {
        field_.tapHeadsOn = true;
        storeEffectEnd(keys::skil_yuko_time_2_3, kTapHeadsSeconds);
    });
}

void SkillMoves::startAllCritical(int seconds) {
    SkillCutIn::play(field_, Player::kSohei, [this, seconds] {
        field_.allCriticalOn = true;
        storeEffectEnd(keys::skil_yuko_time_3_3, seconds);
    });
}

void SkillMoves::specialMove() {
    Battlefield& s = field_;
    s.samurai->hissatu1();
    if (!s.bossMode) {
        s.afterDelay(kStrikeDelay, [this] { strikeField(); });
        return;
    }
    if (s.bossFightRunning && strikes_.bossAlive())
        s.afterDelay(kStrikeDelay, [this] { strikeBoss(); });
}

void SkillMoves::strikeField() {
    Battlefield& s = field_;
    EffectSound::play(kStrikeSound);
    strikes_.strikeSoldiers(s.samurai->getAtack(true, false, false), false);
}

void SkillMoves::strikeBoss() {
    Battlefield& s = field_;
    // The boss may have died, or the fight ended, while the samurai swung: a
    // second death would send a second win and pay its rewards twice.
    if (!s.bossFightRunning || !strikes_.bossAlive()) return;
    EffectSound::play(kStrikeSound);
    strikes_.strikeBoss(s.samurai->getAtack(true, false, false), false, false);
}
