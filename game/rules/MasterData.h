// The master data of the battle: the fighters' level tables folded into one
// table of doubles ("player2_speed7"), the 22-place artifact list and the boss
// records in file order. Loading a file that is missing or does not parse adds
// nothing; look-ups that find nothing give 0 or null.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/rules/JsonReader.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/ModelItem.h"

class MasterData {
public:
    static constexpr int kFighters = 3;
    static constexpr int kArtifactPlaces = 22;
    // Artifact ids are looked up among the first 21 places only.
    static constexpr int kArtifactLookupPlaces = 21;
    static constexpr int kReachableBosses = 30;
    // Keys of the fighter table, filled with fighter number and level.
    static constexpr const char* kAttack = "player%d_attack%d";
    static constexpr const char* kSpeed = "player%d_speed%d";
    static constexpr const char* kKin = "player%d_kin%d";

    // "player1_params.json" .. "player3_params.json", "item.json", "boss.json".
    void loadShippedFiles();
    void loadFighterLevels(int fighter, const JsonReader::Json& levels);
    void loadArtifacts(const JsonReader::Json& records);
    void loadBosses(const JsonReader::Json& records);

    // The table value under key; 0 for a key no file supplied.
    double value(const std::string& key) const;
    // value() of a fighter pattern such as "player%d_attack%d".
    double fighterValue(const char* pattern, int fighter, int level) const;

    const ModelItem* getArtifact(int id) const;
    // First record (among the reachable ones) with this id / stage; null if none.
    const ModelBoss* findBoss(int id) const;
    const ModelBoss* findStageBoss(int stage) const;

    const std::vector<engine::RefPtr<ModelBoss>>& bosses() const { return bosses_; }
    int artifactCount() const { return artifactCount_; }

private:
    std::map<std::string, double> table_;
    std::array<engine::RefPtr<ModelItem>, kArtifactPlaces> artifacts_{};
    int artifactCount_ = 0;
    std::vector<engine::RefPtr<ModelBoss>> bosses_;
};
