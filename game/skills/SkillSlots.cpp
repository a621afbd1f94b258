#include "game/skills/SkillSlots.h"

#include <cstdio>

namespace {

struct SlotRule {
    int fighter;
    int skill;
    // Active seconds = perLevel * level + base.
    int perLevel;
    int base;
};

constexpr SlotRule kRules[] = {
    {1, 1, 0, 2},   // special move: the strike comes within two seconds
    {1, 3, 3, 5},   // samurai's shadow
    {2, 3, 0, 30},  // heads from taps
    {2, 4, 3, 5},   // ninja's shadow
    {3, 3, 1, 10},  // every monk blow critical
};

const SlotRule& ruleOf(int slot) {
    if (slot < SkillSlots::kFirst || slot > SkillSlots::kLast) slot = SkillSlots::kFirst;
    return kRules[slot - SkillSlots::kFirst];
}

}  // namespace

int SkillSlots::fighterOf(int slot) { return ruleOf(slot).fighter; }

int SkillSlots::skillOf(int slot) { return ruleOf(slot).skill; }

int SkillSlots::activeSeconds(int slot, int level) {
    const SlotRule& rule = ruleOf(slot);
    return rule.perLevel * level + rule.base;
}

SkillPhase SkillSlots::phase(int level, int64_t now, int64_t powerEnd, int64_t cooldownEnd) {
    if (level == 0) return SkillPhase::NotLearned;
    if (now < powerEnd) return SkillPhase::Active;
    if (now < cooldownEnd) return SkillPhase::Cooling;
    return SkillPhase::Ready;
}

std::string SkillSlots::countdown(int64_t secondsLeft) {
    const long long minutes = secondsLeft / 60;
    const long long seconds = secondsLeft - 60 * minutes;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
    return text;
}
