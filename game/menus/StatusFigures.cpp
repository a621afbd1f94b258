#include "game/menus/StatusFigures.h"

#include <cmath>
#include <cstdio>

#include "game/rules/Formulas.h"
#include "game/rules/GameRules.h"
#include "game/rules/MasterData.h"

namespace {

constexpr int kSamurai = 1;
constexpr int kNinja = 2;
constexpr int kMonk = 3;
// The monk's first skill at its last level lengthens his rhythm by 9 s, not 20.
constexpr int kTopSkillLevel = 20;
constexpr float kTopSkillSlowdown = 9.0f;

float attackBonus(const GameRules& rules, int fighter) {
    switch (fighter) {
        case kSamurai:
            return rules.getBonus({1, 7, 9, 18});
        case kNinja:
            return rules.getBonus({2, 7, 18});
        default:
            return rules.getBonus({3, 7, 18});
    }
}

float criticalBonus(const GameRules& rules, int fighter) {
    switch (fighter) {
        case kSamurai:
            return rules.getBonus({12, 17});
        case kNinja:
            return rules.getBonus({10, 17});
        default:
            return rules.getBonus({14, 17});
    }
}

template <class... Args>
std::string format(const char* pattern, Args... args) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// Whole numbers of any size as digits: attacks pass the 32-bit range at high levels.
std::string wholeNumber(double value) { return format("%.0f", std::trunc(value)); }

}  // namespace

StatusFigures StatusFigures::of(const GameRules& rules, int fighter) {
    StatusFigures f;
    f.level = rules.fighterLevel(fighter);
    if (f.level == 0) f.level = 1;
    f.levelText = format("Lv. %d", f.level);

    double attack = rules.master(MasterData::kAttack, fighter, f.level);
    const int monkPower = rules.skillLevel(kMonk, 1);
    if (fighter == kMonk && monkPower > 0)
        attack +=
            Formulas::nearest(static_cast<float>(attack) * 0.5f * static_cast<float>(monkPower));
    const int bonus = Formulas::truncate(attackBonus(rules, fighter));
    attack += std::trunc(GameRules::getBonusAdd(attack, static_cast<float>(bonus)));
    f.attack = attack;
    f.attackText = format("%.0f", attack);

    if (fighter == kSamurai) {
        f.speedText = "点击攻击1次";
    } else {
        f.interval = static_cast<float>(rules.master(MasterData::kSpeed, fighter, f.level));
        if (fighter == kMonk && monkPower > 0)
            f.interval +=
                monkPower == kTopSkillLevel ? kTopSkillSlowdown : static_cast<float>(monkPower);
        f.speedText = format("每%0.1f秒1次攻击", f.interval);
    }

    int criticalSkill = 0;
    double chancePerLevel = 0;
    if (fighter == kSamurai) {
        criticalSkill = rules.skillLevel(kSamurai, 2);
        chancePerLevel = 0.25;
        f.damageText = wholeNumber(attack) + " DMG/点击";
    } else {
        criticalSkill = rules.skillLevel(fighter, fighter == kNinja ? 1 : 4);
        chancePerLevel = fighter == kNinja ? 0.5 : 0.4;
        // A fighter with no rhythm in the data does no damage per second.
        const double perSecond = f.interval > 0 ? std::ceil(attack / f.interval) : 0;
        f.damageText = wholeNumber(perSecond) + " DMG/s";
    }
    f.critical = criticalSkill * chancePerLevel + criticalBonus(rules, fighter);
    f.criticalText = format("%0.2f%%", f.critical);
    return f;
}
