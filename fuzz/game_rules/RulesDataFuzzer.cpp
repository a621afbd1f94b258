// Feeds arbitrary text to the readers of the game's JSON data files, as each
// of them: a fighter's level table (player%d_params.json), the artifact list
// (item.json, whose effect texts are filled as the item screen does) and the
// boss records (boss.json). Then every look-up the game makes is made.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/rules/EffectText.h"
#include "game/rules/JsonReader.h"
#include "game/rules/MasterData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    JsonReader::Json json = JsonReader::parse(text, &error);
    MasterData master;
    for (int fighter = 1; fighter <= MasterData::kFighters; ++fighter)
        master.loadFighterLevels(fighter, json);
    master.loadArtifacts(json);
    master.loadBosses(json);

    for (int level = 0; level <= 3; ++level)
        for (const char* pattern : {MasterData::kAttack, MasterData::kSpeed, MasterData::kKin})
            (void)master.fighterValue(pattern, 1 + level % MasterData::kFighters, level);
    for (int id = 0; id <= MasterData::kArtifactPlaces; ++id) {
        if (const ModelItem* item = master.getArtifact(id)) {
            for (int level = -1; level <= ModelItem::kMaxLevel + 1; ++level)
                EffectText::fill(item->kouka, item->valueAt(level));
        }
    }
    for (int id = 0; id <= MasterData::kReachableBosses; ++id) {
        if (const ModelBoss* boss = master.findBoss(id)) {
            for (int stage = 0; stage <= ModelBoss::kStages + 1; ++stage)
                (void)boss->weightAt(stage);
            (void)boss->clone();
        }
        (void)master.findStageBoss(id);
    }
    for (const auto& record : JsonReader::items(json))
        for (const auto& [key, value] : record.items()) {
            (void)JsonReader::intOf(value);
            (void)JsonReader::doubleOf(value);
            (void)JsonReader::stringOf(value);
        }
    return 0;
}
