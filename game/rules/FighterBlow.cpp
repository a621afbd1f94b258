/*
 * Turns a fighter's stored level, skills and artifacts into an attack, a strike interval and the
 * worth of a blow. blow() takes the attack from its caller, raises it through plainBlow(), then
 * either applies the special multiplier or rolls against criticalOdds(). Skills and bonuses are
 * read from the rules on each call, so changes count at once, but the GameRules object must
 * outlive this one.
 */
#include "game/rules/FighterBlow.h"

#include "engine/core/Random.h"
#include "game/rules/ArtifactReaders.h"
#include "game/rules/Formulas.h"
#include "game/rules/GameRules.h"

namespace {

constexpr int kSamurai = 1;
constexpr int kNinja = 2;
constexpr int kMonk = 3;
constexpr int kMaxSkillLevel = 20;

float attackBonus(const GameRules& rules, int fighter) {
    return rules.getBonus(artifact_readers::attack(fighter));
}

float criticalChanceBonus(const GameRules& rules, int fighter) {
    return rules.getBonus(artifact_readers::criticalChance(fighter));
}

float criticalDamageBonus(const GameRules& rules, int fighter) {
    return rules.getBonus(artifact_readers::criticalDamage(fighter));
}

}  // namespace

int FighterBlow::skillLevel(int skill) const { return rules_.skillLevel(fighter_, skill); }

FighterStatus FighterBlow::status() const {
    int level = rules_.fighterLevel(fighter_);
    if (level == 0) level = 1;
    FighterStatus result;
    result.attack = Formulas::truncateWide(rules_.master(MasterData::kAttack, fighter_, level));
    result.interval = static_cast<float>(rules_.master(MasterData::kSpeed, fighter_, level));
    if (fighter_ == kMonk) {
        // The monk's first skill trades rhythm for weight: slower, heavier blows.
        int s = skillLevel(1);
        // Level 19 adds 19 seconds, level 20 only 9. GameRules::computeAttackPerSec applies the
        // same rule to the income rate, so change both together.
        if (s > 0) result.interval += (s == kMaxSkillLevel) ? 9.0f : static_cast<float>(s);
    }
    return result;
}

double FighterBlow::plainBlow(int64_t attack) const {
    double base = static_cast<double>(attack);
    if (fighter_ == kMonk) {
        int s = skillLevel(1);
        // Each level adds half the attack: 100 at level 3 becomes 100 + 150 = 250, before
        // artifacts.
        if (s != 0)
            base += Formulas::nearest(static_cast<float>(attack) * 0.5f * static_cast<float>(s));
    }
    // The artifact percentage loses its fraction first: 12.9 counts as 12, so 250 becomes 280.
    return base + GameRules::getBonusAdd(base, Formulas::truncate(attackBonus(rules_, fighter_)));
}

CriticalOdds FighterBlow::criticalOdds() const {
    CriticalOdds odds;
    int damageLevel = 0;
    switch (fighter_) {
        case kNinja:
            odds.chancePercent = static_cast<float>(skillLevel(1)) * 0.5f;
            damageLevel = skillLevel(2);
            break;
        case kMonk:
            odds.chancePercent = static_cast<float>(skillLevel(4)) * 0.4f;
            damageLevel = skillLevel(2);
            break;
        default:
            odds.chancePercent = static_cast<float>(skillLevel(2)) * 0.25f;
            damageLevel = skillLevel(4);
            break;
    }
    odds.multiplier = damageLevel != 0 ? 5 * damageLevel : 2;
    odds.chancePercent += criticalChanceBonus(rules_, fighter_);
    // The artifacts add a percentage of the multiplier, rounded: 10 with 24% gives nearest(2.4) =
    // 2, so a critical is worth 12 times the blow.
    odds.extra = Formulas::truncate(GameRules::getBonusAdd(
        odds.multiplier, Formulas::truncate(criticalDamageBonus(rules_, fighter_))));
    return odds;
}

Blow FighterBlow::blow(int64_t attack, BlowFlags flags) const {
    Blow result;
    result.value = plainBlow(attack);
    // A special blow returns before the critical roll, even with forceCrit set. Samurai skill
    // level 1 multiplies by 60 * 3 = 180; at level 0, or for another fighter, the plain value
    // stands.
    if (flags.special) {
        int specialLevel = fighter_ == kSamurai ? skillLevel(1) : 0;
        if (specialLevel != 0) result.value *= 60.0 * (specialLevel + 2);
        return result;
    }
    if (!flags.critAllowed) return result;

    const CriticalOdds odds = criticalOdds();
    if (odds.chancePercent > 0.0f || flags.forceCrit) {
        // Drawn even when forceCrit already decides the outcome, so a forced blow also advances
        // the random sequence.
        const uint32_t roll = engine::Random::below(10001);
        if (isCriticalRoll(roll, odds.chancePercent) || flags.forceCrit) {
            result.value *= odds.multiplier + odds.extra;
            result.critical = true;
        }
    }
    return result;
}

bool FighterBlow::isCriticalRoll(uint32_t roll, float chancePercent) {
    // The comparison is inclusive: 0.5% gives 50, so rolls 0 to 50 pass. A chance of 0 would still
    // pass a roll of 0, which is why blow() tests the chance first.
    return static_cast<int64_t>(roll) <= Formulas::truncate(chancePercent * 100.0f);
}
