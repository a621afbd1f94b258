// Damaged data files and effect texts: whatever the bytes, reading them gives
// records or none, never a crash (the suite runs under the sanitizers).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/io/FileUtils.h"
#include "game/rules/EffectText.h"
#include "game/rules/JsonReader.h"
#include "game/rules/MasterData.h"

namespace {

std::string shippedFile(const char* name) {
    engine::FileUtils::resetInstance();
    engine::FileUtils::instance().setResourceRoot(KK_RESOURCE_ROOT);
    engine::FileUtils::instance().setSearchPaths({"res/json"});
    std::string text = engine::FileUtils::instance().getStringFromFile(name).value_or("");
    engine::FileUtils::resetInstance();
    return text;
}

// The file with a few bytes overwritten, dropped or cut off.
std::string damaged(const std::string& text, std::mt19937& random) {
    std::string copy = text;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits && !copy.empty(); ++i) {
        const size_t at = random() % copy.size();
        switch (random() % 3) {
            case 0:
                copy[at] = static_cast<char>(random());
                break;
            case 1:
                copy.erase(at, 1 + random() % 8);
                break;
            default:
                copy.resize(at);
                break;
        }
    }
    return copy;
}

TEST(MalformedInputTest, DamagedDataFilesLoadWhatTheyCan) {
    std::mt19937 random(2024);
    for (const char* name : {"boss.json", "item.json", "player2_params.json"}) {
        const std::string text = shippedFile(name);
        ASSERT_FALSE(text.empty()) << name;
        for (int round = 0; round < 150; ++round) {
            MasterData data;
            const auto parsed = JsonReader::parse(damaged(text, random));
            data.loadBosses(parsed);
            data.loadArtifacts(parsed);
            data.loadFighterLevels(2, parsed);
            EXPECT_LE(data.artifactCount(), MasterData::kArtifactPlaces);
            if (const ModelBoss* boss = data.findStageBoss(9)) {
                EXPECT_EQ(boss->stage, 9);
            }
        }
    }
}

TEST(MalformedInputTest, RandomEffectTextsAreFilledSafely) {
    std::mt19937 random(99);
    const std::string alphabet = "%%%.-+ #0123456789lLfFeEgGaAsdnpxcS*$h%";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const size_t length = random() % 16;
        for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        const std::string shown = EffectText::fill(text, 1e300);
        // At most one place is filled, and a filled place is at most a few hundred characters.
        EXPECT_LE(shown.size(), text.size() + 400) << text;
    }
}

}  // namespace
