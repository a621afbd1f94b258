#include "ReferencePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/rules/ArtifactReaders.h"
#include "game/rules/CurrentStage.h"
#include "game/rules/Formulas.h"
#include "game/rules/JsonReader.h"
#include "game/rules/SavedKeys.h"
#include "game/rules/SavedState.h"

namespace {

constexpr int kFighters = 3;
constexpr int kMaxFighterLevel = 99;
constexpr int kMaxSkillLevel = 20;
constexpr int kSkillCooldown = 600;
constexpr double kBossSeconds = 60.0;
constexpr double kShadowStrikesPerSecond = 4.0;
// The field brings about this many soldiers a second into reach at the first
// walking step; faster soldiers arrive proportionally more often.
constexpr double kSoldiersPerSecondAtStep14 = 20.0;
// An ordinary item bird comes 60 seconds after the last one has gone; with
// its flight in, the tap and the box it is about one every 63 seconds of
// play outside boss battles (measured by the bot in the real game).
constexpr int kBirdSeconds = 63;
// Of the prizes that are no ticket, one in ten is an elixir.
constexpr double kHeadsShareOfOthers = 0.9;

// Skills that add damage; the ninja's third (heads per tap) adds none.
bool skillAddsDamage(int fighter, int skill) {
    if (fighter == 1) return skill >= 1 && skill <= 4;
    if (fighter == 2) return skill == 1 || skill == 2 || skill == 4;
    return skill >= 1 && skill <= 4;
}

}  // namespace

ReferencePlayer::ReferencePlayer(PlayerSettings settings) : settings_(settings), rules_(store_) {
    engine::Random::seed(settings_.seed);
    rules_.loadMasterData();
    loadPrices();
}

void ReferencePlayer::loadPrices() {
    const auto players = JsonReader::parseFile("players.json");
    hirePrice_.assign(kFighters + 1, 0.0);
    int p = 0;
    for (const auto& entry : JsonReader::items(players))
        if (++p <= kFighters) hirePrice_[p] = JsonReader::readDouble(entry, "kin");

    unlock_.assign(kFighters + 1, {});
    skillPrices_.assign(kFighters + 1, {});
    for (int fighter = 1; fighter <= kFighters; ++fighter) {
        const auto skills =
            JsonReader::parseFile(KeyPattern::format("player%d_skils.json", fighter));
        unlock_[fighter].push_back(0);
        skillPrices_[fighter].push_back({});
        for (const auto& entry : JsonReader::items(skills)) {
            unlock_[fighter].push_back(JsonReader::readInt(entry, "level"));
            std::vector<double> prices(kMaxSkillLevel + 1, 0.0);
            for (int level = 1; level <= kMaxSkillLevel; ++level)
                prices[level] = JsonReader::readDouble(entry, std::to_string(level));
            skillPrices_[fighter].push_back(prices);
        }
    }
    if (skillCount(1) >= 5) {
        prestigeUnlockLevel_ = unlock_[1][5];
        prestigePrice_ = skillPrices_[1][5][1];
    }
}

int ReferencePlayer::skillCount(int fighter) const {
    return static_cast<int>(unlock_[fighter].size()) - 1;
}

int ReferencePlayer::skillUnlockLevel(int fighter, int skill) const {
    return unlock_[fighter][skill];
}

double ReferencePlayer::fighterPrice(int fighter, int level) const {
    if (level == 1) return hirePrice_[fighter];
    return rules_.master(MasterData::kKin, fighter, level);
}

double ReferencePlayer::skillPrice(int fighter, int skill, int level) const {
    return skillPrices_[fighter][skill][level];
}

int ReferencePlayer::stage() const {
    return CurrentStage::clamp(store_.getInt(keys::now_stage, 1));
}

void ReferencePlayer::setLevel(int fighter, int level) {
    store_.setInt(KeyPattern::format(keys::player_level, fighter), level);
}

void ReferencePlayer::setSkill(int fighter, int skill, int level) {
    store_.setInt(KeyPattern::format(keys::player_skil_level, fighter, skill), level);
}

double ReferencePlayer::expectedBlow(int fighter, bool critical, bool forceCrit) const {
    const FighterBlow blow = rules_.fighter(fighter);
    const double plain = blow.plainBlow(blow.status().attack);
    if (!critical) return plain;
    const CriticalOdds odds = blow.criticalOdds();
    const double factor = odds.multiplier + odds.extra;
    if (forceCrit) return plain * factor;
    if (odds.chancePercent <= 0.0f) return plain;
    const double threshold = Formulas::truncate(odds.chancePercent * 100.0f);
    const double p = std::min(1.0, (threshold + 1.0) / 10001.0);
    return plain * (1.0 + p * (factor - 1.0));
}

double ReferencePlayer::fieldDamagePerSecond() const {
    double dps = settings_.tapsPerSecond * expectedBlow(1, true, false);
    for (int fighter = 2; fighter <= kFighters; ++fighter) {
        if (rules_.fighterLevel(fighter) <= 0) continue;
        const float interval = rules_.fighter(fighter).status().interval;
        if (interval > 0.0f) dps += expectedBlow(fighter, true, false) / interval;
    }
    return dps;
}

double ReferencePlayer::damage60(bool withSkills) const {
    double damage = settings_.tapsPerSecond * kBossSeconds * expectedBlow(1, true, false);
    if (rules_.fighterLevel(2) > 0) {
        const float interval = rules_.fighter(2).status().interval;
        if (interval > 0.0f) damage += kBossSeconds / interval * expectedBlow(2, true, false);
    }
    if (rules_.fighterLevel(3) > 0) {
        const float interval = rules_.fighter(3).status().interval;
        if (interval > 0.0f) {
            const int allCritLevel = withSkills ? rules_.skillLevel(3, 3) : 0;
            const double allCritSeconds =
                allCritLevel > 0 ? std::min(kBossSeconds, allCritLevel + 10.0) : 0.0;
            damage += allCritSeconds / interval * expectedBlow(3, true, true);
            damage += (kBossSeconds - allCritSeconds) / interval * expectedBlow(3, true, false);
        }
    }
    if (!withSkills) return damage;
    const int special = rules_.skillLevel(1, 1);
    if (special > 0) damage += expectedBlow(1, false, false) * 60.0 * (special + 2);
    const int shadow1 = rules_.skillLevel(1, 3);
    if (shadow1 > 0)
        damage += (3.0 * shadow1 + 5.0) * kShadowStrikesPerSecond *
                  rules_.withBonus(expectedBlow(1, false, false), artifact_readers::kSamuraiShadow);
    const int shadow2 = rules_.skillLevel(2, 4);
    if (shadow2 > 0)
        damage += (3.0 * shadow2 + 5.0) * kShadowStrikesPerSecond *
                  rules_.withBonus(expectedBlow(2, false, false), artifact_readers::kNinjaShadow);
    return damage;
}

int ReferencePlayer::supplyPerSecond() const {
    const double arriving = kSoldiersPerSecondAtStep14 * speedStep_ / 14.0;
    return static_cast<int>(std::min<double>(waveCount_, arriving));
}

double ReferencePlayer::incomePerSecond() const {
    const int s = stage();
    const double kills = std::min(fieldDamagePerSecond() / Formulas::soldierHitPoints(s),
                                  static_cast<double>(supplyPerSecond()));
    return kills * rules_.headsPerKill(s);
}

bool ReferencePlayer::bestUpgrade(Upgrade& best) {
    const double before = damage60();
    bool found = false;
    auto consider = [&](int fighter, int skill, double price, auto apply, auto undo) {
        apply();
        const double gain = damage60() - before;
        undo();
        if (gain <= 0.0) return;
        if (!found || gain / std::max(price, 1.0) > best.gain / std::max(best.price, 1.0)) {
            best = {fighter, skill, price, gain};
            found = true;
        }
    };
    for (int fighter = 1; fighter <= kFighters; ++fighter) {
        const int level = rules_.fighterLevel(fighter);
        if (level < kMaxFighterLevel)
            consider(
                fighter, 0, fighterPrice(fighter, level + 1), [&] { setLevel(fighter, level + 1); },
                [&] { setLevel(fighter, level); });
        if (level == 0) continue;
        for (int skill = 1; skill <= std::min(skillCount(fighter), 4); ++skill) {
            if (!skillAddsDamage(fighter, skill) || level < skillUnlockLevel(fighter, skill))
                continue;
            const int sl = rules_.skillLevel(fighter, skill);
            if (sl >= kMaxSkillLevel) continue;
            consider(
                fighter, skill, skillPrice(fighter, skill, sl + 1),
                [&] { setSkill(fighter, skill, sl + 1); }, [&] { setSkill(fighter, skill, sl); });
        }
    }
    return found;
}

void ReferencePlayer::adopt(const engine::KeyValueStore& saved) {
    store_.replaceAll(saved.values());
    changed();
}

std::optional<ReferencePlayer::Upgrade> ReferencePlayer::nextUpgrade() {
    Upgrade best;
    if (!bestUpgrade(best)) return std::nullopt;
    return best;
}

void ReferencePlayer::buyUpgrades() {
    // The best choice only changes when something is bought or won.
    if (bestKnown_ && money_ < best_.price) return;
    while ((bestKnown_ = bestUpgrade(best_)) && money_ >= best_.price) {
        const Upgrade best = best_;
        money_ -= best.price;
        figuresKnown_ = false;
        if (best.skill == 0)
            setLevel(best.fighter, rules_.fighterLevel(best.fighter) + 1);
        else
            setSkill(best.fighter, best.skill, rules_.skillLevel(best.fighter, best.skill) + 1);
    }
}

bool ReferencePlayer::tryBossFight() {
    const int s = stage();
    auto boss = rules_.getStageBoss(s);
    if (!boss) return false;
    refreshFigures();
    // Skills fired in the last fight may still be cooling down.
    const bool skillsReady = lastSkillUse_ < 0 || now_ - lastSkillUse_ >= kSkillCooldown;
    const double damage = skillsReady ? damage60_ : damage60(false);
    if (damage < boss->hp) return false;
    if (money_ < boss->ticketprice) return true;  // saving for the ticket

    StageRecord record;
    record.damage60 = damage;
    record.bossHp = boss->hp;
    record.ticketPrice = boss->ticketprice;
    record.incomePerSec = income_;
    record.offlinePerHour =
        Formulas::offlinePayout(rules_.computeAttackPerSec(s), settings_.awaySeconds);
    money_ -= boss->ticketprice;
    if (skillsReady) lastSkillUse_ = now_;
    now_ += static_cast<int64_t>(kBossSeconds);
    changed();

    // The reward: the boss's artifact, or its heads.
    const int r = static_cast<int>(engine::Random::below(100));
    const int odds = 40 + Formulas::truncate(rules_.getBonus(artifact_readers::kDropOdds));
    const std::string artifactKey = KeyPattern::format(keys::artifact_lv, boss->id);
    const int artifactLevel = store_.getInt(artifactKey, 0);
    if (r > odds || artifactLevel > 9) {
        money_ += boss->gold +
                  rules_.getBonusAdd(boss->gold,
                                     Formulas::truncate(rules_.getBonus(artifact_readers::kHeads)));
    } else {
        store_.setInt(artifactKey, artifactLevel + 1);
        record.artifactWon = true;
    }
    if (boss->stage == 8) bossEightBeaten_ = true;

    const int next = s + 1;
    store_.setInt(keys::now_stage, next);
    if (next == 3) waveCount_ = std::max(waveCount_, 50);
    if (next == 4) waveCount_ = std::max(waveCount_, 100);
    static const int kSpeedFrom[10] = {14, 14, 14, 14, 17, 21, 23, 26, 30, 30};
    speedStep_ = std::max(speedStep_, kSpeedFrom[std::min(next, 9)]);

    record.stage = next;
    record.seconds = now_ - runStart_;
    for (int f = 0; f < kFighters; ++f) record.levels[f] = rules_.fighterLevel(f + 1);
    (prestiged_ ? secondRun_ : firstRun_).push_back(record);
    return true;
}

bool ReferencePlayer::tryPrestige() {
    if (prestiged_ || settings_.prestigeAtStage == 0) return false;
    const int s = stage();
    if (s < settings_.prestigeAtStage || rules_.fighterLevel(1) < prestigeUnlockLevel_ ||
        money_ < prestigePrice_)
        return false;
    prestigeBonus_ = SavedState::prestigeBonus(store_, s, false);
    SavedState::applyPrestigeReset(store_, rules_, prestigeBonus_);
    money_ = prestigeBonus_;
    waveCount_ = 20;
    speedStep_ = 14;
    prestiged_ = true;
    changed();
    prestigeSecond_ = now_;
    runStart_ = now_;
    return true;
}

void ReferencePlayer::changed() {
    bestKnown_ = false;
    figuresKnown_ = false;
}

void ReferencePlayer::refreshFigures() {
    if (figuresKnown_) return;
    income_ = incomePerSecond();
    damage60_ = damage60();
    figuresKnown_ = true;
}

double ReferencePlayer::birdPrizeHeads() const {
    // The heads prize's expected value: the ticket share grows with the
    // drop-odds artifact; tickets (random bosses) and elixirs are not played.
    const double ticketShare = std::min(
        1.0, (40.0 + Formulas::truncate(rules_.getBonus(artifact_readers::kDropOdds))) / 100.0);
    const double heads = Formulas::truncate(Formulas::itemBoxHeads(stage()));
    const double paid =
        heads +
        rules_.getBonusAdd(heads, Formulas::truncate(rules_.getBonus(artifact_readers::kHeads)));
    return (1.0 - ticketShare) * kHeadsShareOfOthers * paid;
}

void ReferencePlayer::playSecond() {
    refreshFigures();
    money_ += income_;
    now_ += 1;
    if (settings_.catchesBirds && ++birdSeconds_ >= kBirdSeconds) {
        birdSeconds_ = 0;
        money_ += birdPrizeHeads();
    }
    if (tryPrestige()) return;
    if (tryBossFight()) return;
    buyUpgrades();
}

void ReferencePlayer::comeBack() {
    now_ += settings_.awaySeconds;
    money_ += Formulas::offlinePayout(rules_.computeAttackPerSec(stage()), settings_.awaySeconds);
}

void ReferencePlayer::startRun() {
    engine::Random::seed(settings_.seed);
    SavedState::writeFirstRunDefaults(store_, 0);
    store_.setInt(keys::enemy_balance_cnt, 20);
    money_ = 0.0;
    now_ = 0;
    runStart_ = 0;
    lastSkillUse_ = -1;
    birdSeconds_ = 0;
    changed();
}

void ReferencePlayer::run() {
    startRun();
    auto done = [&] {
        if (prestiged_) return !secondRun_.empty() && secondRun_.back().stage >= 5;
        return bossEightBeaten_ && settings_.prestigeAtStage == 0;
    };
    while (now_ < settings_.limitSeconds && !done()) {
        const int64_t sessionEnd = now_ + settings_.playSeconds;
        while (now_ < sessionEnd && !done()) playSecond();
        if (done()) break;
        comeBack();
    }
}
