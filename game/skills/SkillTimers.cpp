#include "game/skills/SkillTimers.h"

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"

int SkillTimers::level(int slot) const {
    return store_.getInt(KeyPattern::format(keys::player_skil_level, SkillSlots::fighterOf(slot),
                                            SkillSlots::skillOf(slot)),
                         0);
}

int64_t SkillTimers::powerEnd(int slot) const {
    return store_.getInt(KeyPattern::format(keys::skil_power_time, slot), 0);
}

int64_t SkillTimers::cooldownEnd(int slot) const {
    return store_.getInt(KeyPattern::format(keys::skil_time, slot), 0);
}

SkillPhase SkillTimers::phase(int slot, int64_t now) const {
    return SkillSlots::phase(level(slot), now, powerEnd(slot), cooldownEnd(slot));
}

bool SkillTimers::cooling(int slot, int64_t now) const {
    return powerEnd(slot) <= now && now < cooldownEnd(slot);
}

int SkillTimers::start(int slot, int64_t now) {
    const int active = SkillSlots::activeSeconds(slot, level(slot));
    const int64_t powerEndsAt = now + active;
    // Stored as 32-bit UNIX seconds, as every timer that outlives the process.
    store_.setInt(KeyPattern::format(keys::skil_time, slot),
                  static_cast<int32_t>(powerEndsAt + SkillSlots::kCooldownSeconds));
    store_.setInt(KeyPattern::format(keys::skil_power_time, slot),
                  static_cast<int32_t>(powerEndsAt));
    return active;
}

int64_t SkillTimers::endOf(const char* key) const { return store_.getInt(key, 0); }

void SkillTimers::setEndOf(const char* key, int64_t at) {
    store_.setInt(key, static_cast<int32_t>(at));
}
