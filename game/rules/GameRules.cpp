#include "game/rules/GameRules.h"

#include <cmath>

#include "engine/io/KeyValueStore.h"
#include "game/rules/ArtifactReaders.h"
#include "game/rules/CurrentStage.h"
#include "game/rules/Formulas.h"
#include "game/rules/NumberFormat.h"
#include "game/rules/SavedKeys.h"

namespace {

constexpr int kLastStage = 9;
constexpr int kSpecialBossId = 21;
constexpr double kLastBossGrowth = 1.7;
constexpr double kMostKillsPerSecond = 40.0;

}  // namespace

int GameRules::currentStage() const {
    if (CurrentStage::hasSource()) return CurrentStage::fromSource();
    return CurrentStage::clamp(store_.getInt(keys::now_stage, 1));
}

float GameRules::getBonus(std::initializer_list<int> artifactIds) const {
    float sum = 0.0f;
    for (int id : artifactIds) {
        const ModelItem* artifact = data_.getArtifact(id);
        if (!artifact) continue;
        sum += artifact->valueAt(store_.getInt(KeyPattern::format(keys::artifact_lv, id), 0));
    }
    return sum;
}

double GameRules::getBonusAdd(double base, float bonus) {
    if (bonus == 0.0f) return 0.0;
    return Formulas::nearest(base / 100.0 * bonus);
}

double GameRules::withBonus(double x, std::initializer_list<int> artifactIds) const {
    return x + getBonusAdd(x, Formulas::truncate(getBonus(artifactIds)));
}

int GameRules::fighterLevel(int fighter) const {
    return store_.getInt(KeyPattern::format(keys::player_level, fighter), 0);
}

int GameRules::skillLevel(int fighter, int skill) const {
    return store_.getInt(KeyPattern::format(keys::player_skil_level, fighter, skill), 0);
}

double GameRules::headWorth(double heads) const {
    const int bonus = Formulas::truncate(getBonus(artifact_readers::kHeads));
    return heads + Formulas::truncate(getBonusAdd(heads, bonus));
}

double GameRules::headsPerKill(int stage) const { return headWorth(Formulas::soldierHeads(stage)); }

double GameRules::headsPerTap(int stage) const {
    return Formulas::tapHeads(stage, skillLevel(2, 3));
}

void GameRules::scaleLastStageBoss(ModelBoss& boss) const {
    const int level = store_.getInt(keys::boss_9_level, 1);
    if (level <= 1) return;
    for (int i = 1; i < level; ++i) boss.hp = Formulas::nearest(boss.hp * kLastBossGrowth);
    boss.name += "Lv" + std::to_string(level);
}

engine::RefPtr<ModelBoss> GameRules::getStageBoss(int stage) const {
    const ModelBoss* record = data_.findStageBoss(stage);
    if (!record) return nullptr;
    auto copy = record->clone();
    if (copy->stage == kLastStage) scaleLastStageBoss(*copy);
    return copy;
}

engine::RefPtr<ModelBoss> GameRules::getBoss(int id) const {
    const ModelBoss* record = data_.findBoss(id);
    if (!record) return nullptr;
    auto copy = record->clone();
    if (copy->stage == kLastStage) {
        scaleLastStageBoss(*copy);
    } else if (id == kSpecialBossId) {
        // The special boss grows with the player's own fighters.
        int samurai = store_.getInt(KeyPattern::format(keys::player_level, 1), 1);
        if (samurai == 0) samurai = 1;
        double sum = master(MasterData::kAttack, 1, samurai);
        for (int fighter = 2; fighter <= 3; ++fighter) {
            const int level = fighterLevel(fighter);
            if (level > 0) sum += master(MasterData::kAttack, fighter, level);
        }
        copy->hp = Formulas::nearest(sum * 30.0);
        auto stageBoss = getStageBoss(currentStage());
        const double price = stageBoss ? stageBoss->ticketprice : 0.0;
        copy->gold = Formulas::nearest(price + price);
    }
    return copy;
}

double GameRules::computeAttackPerSec(int stage) const {
    const int l1 = fighterLevel(1);
    const int l2 = fighterLevel(2);
    const int l3 = fighterLevel(3);
    const int s = skillLevel(3, 1);

    double a1 = withBonus(master(MasterData::kAttack, 1, l1), artifact_readers::kSamuraiAttack);
    double a2 = withBonus(master(MasterData::kAttack, 2, l2), artifact_readers::kNinjaAttack);
    double a3 = master(MasterData::kAttack, 3, l3);
    if (s != 0) a3 += Formulas::nearest(static_cast<float>(a3) * 0.5f * static_cast<float>(s));
    a3 = withBonus(a3, artifact_readers::kMonkAttack);

    const int t2 = Formulas::truncate(master(MasterData::kSpeed, 2, l2));
    int t3 = Formulas::truncate(master(MasterData::kSpeed, 3, l3));
    if (s != 0) t3 += (s == 20) ? 9 : s;

    // A fighter without an interval (not hired) contributes nothing, rather
    // than a division by zero.
    const double p2 = t2 > 0 ? Formulas::truncate(std::ceil(a2 / t2)) : 0.0;
    const double p3 = t3 > 0 ? Formulas::truncate(std::ceil(a3 / t3)) : 0.0;
    const double total = a1 + p2 + p3;

    double rate = total / Formulas::toughnessEstimate(stage);
    if (rate > kMostKillsPerSecond) rate = kMostKillsPerSecond;
    return rate * Formulas::headsEstimate(stage);
}

void GameRules::set_attack_per_sec() {
    attac_per_sec_ = computeAttackPerSec(currentStage());
    store_.setDouble(keys::attac_per_sec, attac_per_sec_);
    store_.flush();
}

void GameRules::set_enemy_cnt(int count) {
    enemy_balance_cnt_ = count;
    store_.setInt(keys::enemy_balance_cnt, count);
    store_.flush();
}

void GameRules::set_speed_step(int step) {
    enemy_speed_step_ = step;
    store_.setInt(keys::enemy_speed_step, step);
    store_.flush();
}

void GameRules::set_background_kubi(int64_t heads) {
    background_kubi_ = heads;
    // A double keeps every amount the payout can reach (below 2^53) exactly;
    // an int32 would cut it off. Nothing reads the stored copy back.
    store_.setDouble(keys::background_kubi, static_cast<double>(heads));
    store_.flush();
}

void GameRules::saveUserDefault() { store_.flush(); }

void GameRules::loadStoredNumbers() {
    attac_per_sec_ = store_.getDouble(keys::attac_per_sec, 0.0);
    enemy_balance_cnt_ = store_.getInt(keys::enemy_balance_cnt, 0);
    enemy_speed_step_ = store_.getInt(keys::enemy_speed_step, 14);
    background_kubi_ = 0;  // the stored amount is only ever written
}

std::string GameRules::numformat(double value, bool shorten) {
    return NumberFormat::format(value, shorten);
}
