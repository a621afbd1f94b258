#include "game/skills/Elixir.h"

#include <algorithm>

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedCounts.h"
#include "game/rules/SavedKeys.h"
#include "game/skills/SkillSlots.h"
#include "game/skills/SkillTimers.h"

int Elixir::count(const engine::KeyValueStore& store) { return store.getInt(keys::cooler_num, 0); }

Elixir::Use Elixir::use(engine::KeyValueStore& store, const std::function<int64_t()>& now) {
    Use result;
    const int held = count(store);
    result.count = held;
    if (held == 0) return result;

    SkillTimers timers(store);
    const int64_t at = now();
    bool anyCooling = false;
    for (int slot = SkillSlots::kFirst; slot <= SkillSlots::kLast; ++slot)
        anyCooling = anyCooling || timers.cooling(slot, at);
    if (!anyCooling) return result;

    result.spent = true;
    result.count = SavedCounts::add(store, keys::cooler_num, -1);
    for (int slot = SkillSlots::kFirst; slot <= SkillSlots::kLast; ++slot) {
        const int64_t t = now();
        if (!timers.cooling(slot, t)) continue;
        store.setInt(KeyPattern::format(keys::skil_time, slot), static_cast<int32_t>(t));
        ++result.slotsReset;
    }
    store.flush();
    return result;
}
