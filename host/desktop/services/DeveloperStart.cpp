#include "host/desktop/services/DeveloperStart.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"
#include "game/rules/SavedState.h"

namespace {

constexpr int kStories = 9;
constexpr int kTabs = 5;
constexpr int kLastStage = 9;
// The soldier count the last tutorial conversation leaves.
constexpr int kTutorialEnemyCount = 20;
constexpr int kStartSpeedStep = 14;

// The least soldier count and walking step of a player who reached the
// stage by clearing the ones before it.
struct StageSettings {
    int enemyCount;
    int speedStep;
};
StageSettings settingsReaching(int stage) {
    StageSettings s{kTutorialEnemyCount, kStartSpeedStep};
    if (stage >= 3) s.enemyCount = 50;
    if (stage >= 4) s = {100, 17};
    if (stage >= 5) s.speedStep = 21;
    if (stage >= 6) s.speedStep = 23;
    if (stage >= 7) s.speedStep = 26;
    if (stage >= 8) s.speedStep = 30;
    return s;
}

void raiseInt(engine::KeyValueStore& store, const char* key, int least, int fallback = 0) {
    store.setInt(key, std::max(store.getInt(key, fallback), least));
}

void writeFinishedTutorial(engine::KeyValueStore& store) {
    store.setBool(keys::tutorial_fg, false);
    store.setBool(keys::tutorial_tyu, false);
    store.setBool(keys::tutorial_kaiwa_tyu, false);
    store.setInt(keys::tutorial_kaiwa_tyu_id, kStories);
    for (int id = 1; id <= kStories; ++id) {
        store.setBool(KeyPattern::format(keys::story_start, id), true);
        store.setBool(KeyPattern::format(keys::story_end, id), true);
    }
    store.setBool(keys::story_9_end_last, true);
    store.setBool(KeyPattern::format(keys::shop_kaiwa_end, 1), true);
    for (int tab = 1; tab <= kTabs; ++tab)
        store.setBool(KeyPattern::format(keys::navbar_visible, tab), true);
    // The steps the tutorial made the player take: a level bought, the first
    // skill learned (which unlocks the skill panel), the first boss challenged.
    raiseInt(store, KeyPattern::format(keys::player_level, 1).c_str(), 2, 1);
    raiseInt(store, KeyPattern::format(keys::player_skil_level, 1, 1).c_str(), 1);
    store.setBool(keys::open_skil_panel, true);
    store.setBool(KeyPattern::format(keys::boss_battle_seen, 1), true);
    raiseInt(store, keys::enemy_balance_cnt, kTutorialEnemyCount);
}

bool parseStage(const std::string& text, int& stage) {
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, stage);
    return problem == std::errc() && stop == end && stage >= 1 && stage <= kLastStage;
}

}  // namespace

const char* DeveloperStart::helpText() {
    return "Developer start (written into the saved game before it starts):\n"
           "  --past-tutorial   start as a finished tutorial leaves the game: every story\n"
           "                    conversation read, all five tabs shown\n"
           "  --stage N         start at stage N (1-9) with its soldier numbers and speed;\n"
           "                    on a new saved game this implies --past-tutorial\n";
}

bool DeveloperStart::consume(std::vector<std::string>& args, DeveloperOptions& options,
                             std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--past-tutorial") {
            options.pastTutorial = true;
        } else if (arg == "--stage" || arg.rfind("--stage=", 0) == 0) {
            std::string value;
            if (arg == "--stage") {
                if (i + 1 == args.size()) {
                    error = "--stage needs a stage number from 1 to 9";
                    return false;
                }
                value = args[++i];
            } else {
                value = arg.substr(8);
            }
            if (!parseStage(value, options.stage)) {
                error = "--stage needs a stage number from 1 to 9, not \"" + value + "\"";
                return false;
            }
        } else {
            rest.push_back(arg);
        }
    }
    args = std::move(rest);
    return true;
}

void DeveloperStart::apply(const DeveloperOptions& options) {
    if (!options.any()) return;
    auto& store = engine::KeyValueStore::shared();
    bool fresh = !store.getBool(keys::game_init, false);
    // A fresh store first gets what the first game scene would write; the
    // finished tutorial then overwrites the tutorial's own keys.
    if (fresh) SavedState::writeFirstRunDefaults(store, engine::Clock::now());
    if (options.pastTutorial || fresh) writeFinishedTutorial(store);
    if (options.stage != 0) {
        store.setInt(keys::now_stage, options.stage);
        StageSettings settings = settingsReaching(options.stage);
        raiseInt(store, keys::enemy_balance_cnt, settings.enemyCount);
        raiseInt(store, keys::enemy_speed_step, settings.speedStep, kStartSpeedStep);
        store.setBool(keys::stage_title, true);
    }
    store.flush();
}
