// SkillTimers: the skill slots' stored timers and levels, read and written
// through the persistent store. A press writes the slot's two ends; its
// caller flushes them together with whatever else the press wrote. The
// elixir's reset goes through Elixir, which flushes.
#pragma once

#include <cstdint>

#include "game/skills/SkillSlots.h"

namespace engine {
class KeyValueStore;
}

class SkillTimers {
public:
    explicit SkillTimers(engine::KeyValueStore& store) : store_(store) {}

    // The slot's skill level (`player%d_skil%d_level`, 0 when missing).
    int level(int slot) const;
    int64_t powerEnd(int slot) const;
    int64_t cooldownEnd(int slot) const;
    SkillPhase phase(int slot, int64_t now) const;
    // Power end <= now < cooldown end, whatever the level says.
    bool cooling(int slot, int64_t now) const;

    // A press at `now`: the effect runs activeSeconds, then the cooldown.
    // Returns the active seconds, from the slot's current level. No flush.
    int start(int slot, int64_t now);

    // An absolute end time of an effect (`shadow_time_1`, ...).
    int64_t endOf(const char* key) const;
    void setEndOf(const char* key, int64_t at);

private:
    engine::KeyValueStore& store_;
};
