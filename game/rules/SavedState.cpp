#include "game/rules/SavedState.h"

#include "engine/io/KeyValueStore.h"
#include "game/rules/Formulas.h"
#include "game/rules/GameRules.h"
#include "game/rules/SavedCounts.h"
#include "game/rules/SavedKeys.h"

namespace {

constexpr int kFighters = 3;
constexpr int kResetSkills = 4;
constexpr int kNavbarButtons = 5;
constexpr int kFirstRunArtifacts = 20;
constexpr int kBossIds = 22;
constexpr int kBattlefieldTab = 3;
constexpr int kPrestigeWaveCount = 20;
constexpr int kPrestigeSpeedStep = 14;

}  // namespace

bool SavedState::isInitialised(const engine::KeyValueStore& store) {
    return store.getBool(keys::game_init, false);
}

void SavedState::writeFirstRunDefaults(engine::KeyValueStore& store, int64_t now) {
    store.setBool(keys::game_init, true);
    store.setInt(keys::background_time, static_cast<int32_t>(now));
    store.setInt(keys::now_stage, 1);
    store.setInt(KeyPattern::format(keys::player_level, 1), 1);
    store.setInt(KeyPattern::format(keys::player_level, 2), 0);
    store.setInt(KeyPattern::format(keys::player_level, 3), 0);
    store.setBool(keys::tutorial_fg, true);
    for (int button = 1; button <= kNavbarButtons; ++button)
        store.setBool(KeyPattern::format(keys::navbar_visible, button), button == kBattlefieldTab);
    store.setInt(keys::cooler_num, 0);
    for (int id = 1; id <= kFirstRunArtifacts; ++id)
        store.setInt(KeyPattern::format(keys::artifact_lv, id), 0);
    store.setBool(keys::stage_title, true);
    store.setBool(keys::tutorial_kaiwa_tyu, true);
    store.setInt(keys::tutorial_kaiwa_tyu_id, 1);
    store.flush();
}

void SavedState::applyPrestigeReset(engine::KeyValueStore& store, GameRules& controller,
                                    double bonus) {
    SavedCounts::add(store, keys::tensei_kaisuu, 1);
    for (int fighter = 1; fighter <= kFighters; ++fighter) {
        store.setInt(KeyPattern::format(keys::player_level, fighter), 0);
        for (int skill = 1; skill <= kResetSkills; ++skill)
            store.setInt(KeyPattern::format(keys::player_skil_level, fighter, skill), 0);
    }
    store.setInt(KeyPattern::format(keys::player_level, 1), 1);
    store.setBool(keys::stage_title, true);
    store.setInt(keys::boss_9_level, 1);
    for (int id = 1; id <= kBossIds; ++id)
        store.setInt(KeyPattern::format(keys::boss_ticket, id), 0);
    store.setInt(keys::enemy_balance_cnt, kPrestigeWaveCount);
    store.setInt(keys::enemy_speed_step, kPrestigeSpeedStep);
    store.setInt(keys::now_stage, 1);
    store.setDouble(keys::money, bonus);
    store.setInt(keys::tab_change, kBattlefieldTab);
    // One flush: a crash leaves the run as it was or wholly reset, never
    // fighters reset with the old stage and heads.
    store.flush();

    // The controller keeps its own copies; the values are on disk already.
    controller.set_enemy_cnt(kPrestigeWaveCount);
    controller.set_speed_step(kPrestigeSpeedStep);
}

double SavedState::prestigeBonus(const engine::KeyValueStore& store, int stage,
                                 bool clampLevelTerm) {
    return Formulas::prestigeBonus(store.getInt(KeyPattern::format(keys::player_level, 1), 1),
                                   store.getInt(KeyPattern::format(keys::player_level, 2), 0),
                                   store.getInt(KeyPattern::format(keys::player_level, 3), 0),
                                   stage, clampLevelTerm);
}
