#include "game/boss/BossReward.h"

#include <algorithm>

#include "engine/io/KeyValueStore.h"
#include "game/rules/Formulas.h"
#include "game/rules/GameRules.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/SavedCounts.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/TopBarLayer.h"

namespace {

// What the enemy waves of a new stage need at least; 0 leaves a setting as it is.
struct StageWaves {
    int stage;
    int soldiers;
    int speedStep;
};

constexpr StageWaves kStageWaves[] = {
    {3, 50, 0}, {4, 100, 17}, {5, 0, 21}, {6, 0, 23}, {7, 0, 26}, {8, 0, 30},
};

StageWaves wavesFor(int stage) {
    for (const StageWaves& waves : kStageWaves)
        if (waves.stage == stage) return waves;
    return {stage, 0, 0};
}

int storedArtifactLevel(const engine::KeyValueStore& store, int id) {
    return store.getInt(KeyPattern::format(keys::artifact_lv, id), 0);
}

}  // namespace

BossReward BossReward::decide(const GameRules& rules, int bossId, uint32_t roll) {
    BossReward reward;
    reward.bossId = bossId;
    engine::RefPtr<ModelBoss> boss = rules.getBoss(bossId);
    if (!boss) return reward;
    const engine::KeyValueStore& store = rules.store();
    const bool lastStage = boss->stage == kLastStage;
    const int bossLevel = store.getInt(keys::boss_9_level, 1);

    int r = static_cast<int>(roll);
    const int threshold = kArtifactOdds + Formulas::truncate(rules.getBonus({kDropBonusArtifact}));
    int artifact = bossId;
    bool headsForced = false;
    if (lastStage) {
        if (bossLevel < kTopBossLevel) {
            headsForced = true;
        } else if (storedArtifactLevel(store, kLastStageArtifact) != 0) {
            headsForced = true;
        } else {
            // The last stage's boss at its top level drops its artifact for certain, once.
            artifact = kLastStageArtifact;
            r = 0;
        }
    }
    const int level = storedArtifactLevel(store, artifact);
    if (r > threshold || level >= kTopArtifactLevel || headsForced || boss->id == kSpecialBoss) {
        const int bonus = Formulas::truncate(rules.getBonus({kHeadsBonusArtifact}));
        reward.kind = Kind::Heads;
        reward.heads = boss->gold + GameRules::getBonusAdd(boss->gold, static_cast<float>(bonus));
    } else {
        reward.kind = Kind::Artifact;
        reward.artifactId = artifact;
        reward.artifactLevel = level;
    }
    reward.advancesStage = !store.getBool(keys::boss_battle_random, false) && !lastStage;
    reward.raisesBossLevel = lastStage && bossLevel < kTopBossLevel;
    return reward;
}

void BossReward::pay(GameRules& rules, TopBarLayer& bar) const {
    engine::KeyValueStore& store = rules.store();
    if (kind == Kind::Heads && heads != 0) {
        bar.setMoney(heads);
        bar.storeMoney();
    } else if (kind == Kind::Artifact) {
        store.setInt(KeyPattern::format(keys::artifact_lv, artifactId), artifactLevel + 1);
    }
    if (raisesBossLevel) SavedCounts::add(store, keys::boss_9_level, 1, 1);
    if (!advancesStage) {
        store.flush();
        return;
    }

    // The new stage's waves and banner are written first, so that the flush of
    // the stage number carries them and the reward with it.
    const StageWaves waves = wavesFor(bar.getStage() + 1);
    const int soldiers = std::max(rules.get_enemy_cnt(), waves.soldiers);
    const int speedStep = std::max(rules.get_speed_step(), waves.speedStep);
    store.setInt(keys::enemy_balance_cnt, soldiers);
    store.setInt(keys::enemy_speed_step, speedStep);
    store.setBool(keys::stage_title, true);
    bar.nextStage();
    // The controller keeps its own copies; the values are on disk already.
    if (soldiers != rules.get_enemy_cnt()) rules.set_enemy_cnt(soldiers);
    if (speedStep != rules.get_speed_step()) rules.set_speed_step(speedStep);
}

std::string BossReward::artifactText(const std::string& name) const {
    std::string text = "「" + name + "」\nLV";
    if (artifactLevel > 0)
        return text + std::to_string(artifactLevel) + " → LV" + std::to_string(artifactLevel + 1);
    return text + "1";
}
