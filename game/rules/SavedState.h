// The store-wide writes: the defaults of a fresh installation and the reset
// of a prestige. The scene set-up and the prestige call them; the keys are
// those of SavedKeys.h.
#pragma once

#include <cstdint>

namespace engine {
class KeyValueStore;
}
class GameRules;

class SavedState {
public:
    // True once the first-run defaults have been written.
    static bool isInitialised(const engine::KeyValueStore& store);
    // Writes the first-run defaults, in their order, and flushes.
    static void writeFirstRunDefaults(engine::KeyValueStore& store, int64_t now);
    // The prestige reset: fighters, skills 1-4, stage, the last boss's level and
    // the tickets go back; the wave numbers go back through the controller;
    // bonus replaces the heads held; tab 3 is requested; all in one flush. Everything
    // else (artifacts, elixirs, story, settings) carries over. The ending's
    // variant is the same reset with the bonus whose level term is clamped.
    static void applyPrestigeReset(engine::KeyValueStore& store, GameRules& controller,
                                   double bonus);
    // The prestige bonus for the stored fighter levels at a stage.
    static double prestigeBonus(const engine::KeyValueStore& store, int stage, bool clampLevelTerm);
};
