#include "game/rules/MasterData.h"

#include "game/rules/CreateFunc.h"
#include "game/rules/SavedKeys.h"

void MasterData::loadShippedFiles() {
    for (int fighter = 1; fighter <= kFighters; ++fighter)
        loadFighterLevels(
            fighter, JsonReader::parseFile(KeyPattern::format("player%d_params.json", fighter)));
    loadArtifacts(JsonReader::parseFile("item.json"));
    loadBosses(JsonReader::parseFile("boss.json"));
}

void MasterData::loadFighterLevels(int fighter, const JsonReader::Json& levels) {
    int level = 0;
    for (const auto& element : JsonReader::items(levels)) {
        ++level;
        table_[KeyPattern::format(kAttack, fighter, level)] =
            JsonReader::readDouble(element, "attack");
        table_[KeyPattern::format(kSpeed, fighter, level)] =
            JsonReader::readDouble(element, "speed");
        table_[KeyPattern::format(kKin, fighter, level)] = JsonReader::readDouble(element, "kin");
    }
}

void MasterData::loadArtifacts(const JsonReader::Json& records) {
    for (const auto& element : JsonReader::items(records)) {
        // The list has a fixed number of places; records beyond it are dropped
        // rather than written past the end.
        if (artifactCount_ >= kArtifactPlaces) break;
        artifacts_[artifactCount_++] = create_func<ModelItem>::create(element);
    }
}

void MasterData::loadBosses(const JsonReader::Json& records) {
    for (const auto& element : JsonReader::items(records))
        bosses_.push_back(create_func<ModelBoss>::create(element));
}

double MasterData::value(const std::string& key) const {
    auto found = table_.find(key);
    return found == table_.end() ? 0.0 : found->second;
}

double MasterData::fighterValue(const char* pattern, int fighter, int level) const {
    return value(KeyPattern::format(pattern, fighter, level));
}

const ModelItem* MasterData::getArtifact(int id) const {
    for (int place = 0; place < kArtifactLookupPlaces && place < artifactCount_; ++place)
        if (artifacts_[place]->id == id) return artifacts_[place].get();
    return nullptr;
}

const ModelBoss* MasterData::findBoss(int id) const {
    for (size_t i = 0; i < bosses_.size() && i < kReachableBosses; ++i)
        if (bosses_[i]->id == id) return bosses_[i].get();
    return nullptr;
}

const ModelBoss* MasterData::findStageBoss(int stage) const {
    for (size_t i = 0; i < bosses_.size() && i < kReachableBosses; ++i)
        if (bosses_[i]->stage == stage) return bosses_[i].get();
    return nullptr;
}
