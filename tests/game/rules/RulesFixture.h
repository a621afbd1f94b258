// A fresh in-memory store as the shared store, the game's search paths over
// the repository's res/, and a GameRules over that store with no data loaded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/rules/CurrentStage.h"
#include "game/rules/GameRules.h"
#include "game/rules/SavedKeys.h"

class RulesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::installShared(std::make_unique<engine::KeyValueStore>());
        engine::FileUtils::resetInstance();
        auto& files = engine::FileUtils::instance();
        files.setResourceRoot(KK_RESOURCE_ROOT);
        files.setSearchPaths(
            {"res", "res/scene", "res/layer", "res/json", "res/font", "res/sound", "res/Sprites"});
        CurrentStage::setSource(nullptr);
        rules = std::make_unique<GameRules>(store());
    }
    void TearDown() override {
        rules.reset();
        CurrentStage::setSource(nullptr);
        engine::FileUtils::resetInstance();
        engine::KeyValueStore::installShared(std::make_unique<engine::KeyValueStore>());
    }

    static engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }
    static void setInt(const char* pattern, int a, int value) {
        store().setInt(KeyPattern::format(pattern, a), value);
    }
    static void setInt(const char* pattern, int a, int b, int value) {
        store().setInt(KeyPattern::format(pattern, a, b), value);
    }
    // Artifacts with the given ids whose level n is worth `perLevel` x n percent.
    void loadArtifacts(std::initializer_list<int> ids, float perLevel) {
        nlohmann::json records = nlohmann::json::array();
        for (int id : ids) {
            nlohmann::json record = {{"id", id}, {"name", "a"}};
            for (int level = 1; level <= 10; ++level)
                record["lv" + std::to_string(level)] = perLevel * level;
            records.push_back(record);
        }
        rules->data().loadArtifacts(records);
    }

    std::unique_ptr<GameRules> rules;
};
