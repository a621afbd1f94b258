// Every record the game looks up is in the shipped data, and the numbers keep
// the promises other parts of the game rely on.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "RulesFixture.h"
#include "game/rules/EffectText.h"
#include "game/rules/JsonReader.h"

namespace {

class ShippedDataTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        rules->loadMasterData();
    }
    static std::string numbered(const char* pattern, int a, int b = 0) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, a, b);
        return name;
    }
};

TEST_F(ShippedDataTest, FightersHaveNinetyNineLevels) {
    for (int fighter = 1; fighter <= 3; ++fighter) {
        auto file = JsonReader::parseFile(numbered("player%d_params.json", fighter));
        EXPECT_EQ(JsonReader::items(file).size(), 99u) << fighter;
        double previousAttack = 0;
        for (int level = 1; level <= 99; ++level) {
            SCOPED_TRACE(numbered("fighter %d level %d", fighter, level));
            const double attack = rules->master(MasterData::kAttack, fighter, level);
            const double speed = rules->master(MasterData::kSpeed, fighter, level);
            EXPECT_GE(attack, 1);
            EXPECT_GT(attack, previousAttack);
            previousAttack = attack;
            if (level >= 2) {
                EXPECT_GT(rules->master(MasterData::kKin, fighter, level), 0);
            }
            // Helpers strike no faster than once a second, so the income rate's
            // truncated interval is never 0 and a strike's animation ends first.
            if (fighter >= 2) {
                EXPECT_GE(speed, 1.0);
            }
        }
    }
    // The tutorial asks for a level-up once 50 heads are held.
    EXPECT_LE(rules->master(MasterData::kKin, 1, 2), 50);
}

TEST_F(ShippedDataTest, HiringPrices) {
    auto players = JsonReader::parseFile("players.json");
    ASSERT_EQ(JsonReader::items(players).size(), 3u);
    for (int i = 1; i < 3; ++i)
        EXPECT_GT(JsonReader::readInt(JsonReader::items(players)[i], "kin"), 0);
}

TEST_F(ShippedDataTest, SkillFiles) {
    const size_t entries[] = {5, 4, 4};
    for (int fighter = 1; fighter <= 3; ++fighter) {
        auto skills = JsonReader::parseFile(numbered("player%d_skils.json", fighter));
        const auto& items = JsonReader::items(skills);
        ASSERT_EQ(items.size(), entries[fighter - 1]);
        for (size_t k = 0; k < items.size(); ++k) {
            SCOPED_TRACE(numbered("fighter %d skill %d", fighter, static_cast<int>(k + 1)));
            EXPECT_FALSE(JsonReader::readString(items[k], "name").empty());
            EXPECT_FALSE(JsonReader::readString(items[k], "profile").empty());
            EXPECT_EQ(JsonReader::readString(items[k], "filename"),
                      numbered("skill_%d_%d.png", fighter, static_cast<int>(k + 1)));
            const int level = JsonReader::readInt(items[k], "level");
            EXPECT_GE(level, 1);
            EXPECT_LE(level, 99);
            double previous = 0;
            for (int n = 1; n <= 20; ++n) {
                const double price = JsonReader::readDouble(items[k], std::to_string(n));
                EXPECT_GT(price, 0);
                EXPECT_GE(price, previous);
                previous = price;
            }
        }
    }
    auto samurai = JsonReader::parseFile("player1_skils.json");
    const auto& items = JsonReader::items(samurai);
    // The prestige entry opens only where its reward is never negative.
    EXPECT_GE(JsonReader::readInt(items[4], "level"), 39);
    // The tutorial teaches the first skill at level 2 with 99 heads.
    EXPECT_LE(JsonReader::readInt(items[0], "level"), 2);
    EXPECT_LE(JsonReader::readDouble(items[0], "1"), 99);
}

TEST_F(ShippedDataTest, TwentyOneArtifacts) {
    EXPECT_EQ(rules->data().artifactCount(), 21);
    for (int id = 1; id <= 21; ++id) {
        SCOPED_TRACE(id);
        const ModelItem* item = rules->getArtifact(id);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->name.empty());
        EXPECT_EQ(item->filename, numbered("artifact_%02d.png", id));
        EXPECT_FALSE(item->kouka.empty());
        // The text has its one place for the effect size.
        EXPECT_NE(EffectText::fill(item->kouka, 1.0), EffectText::fill(item->kouka, 2.0));
        EXPECT_GT(item->valueAt(1), 0.0f);
        for (int level = 2; level <= 10; ++level)
            EXPECT_GE(item->valueAt(level), item->valueAt(level - 1));
    }
}

TEST_F(ShippedDataTest, TwentyTwoBossesInTheirPlaces) {
    std::set<int> ids;
    for (const auto& boss : rules->data().bosses()) ids.insert(boss->id);
    EXPECT_EQ(ids.size(), rules->data().bosses().size());
    EXPECT_LE(rules->data().bosses().size(), size_t{MasterData::kReachableBosses});
    for (int id = 1; id <= 22; ++id) {
        SCOPED_TRACE(id);
        const ModelBoss* boss = rules->data().findBoss(id);
        ASSERT_NE(boss, nullptr);
        const int stage = id <= 8 ? id : id == 22 ? 9 : 0;
        EXPECT_EQ(boss->stage, stage);
        EXPECT_FALSE(boss->name.empty());
        EXPECT_FALSE(boss->namesub.empty());
        EXPECT_EQ(boss->filename, numbered("boss_%02d.png", id));
        EXPECT_EQ(boss->icon, numbered("boss_icon_%02d.png", id));
        if (id != 21) {
            EXPECT_GT(boss->hp, 0);
            EXPECT_GT(boss->gold, 0);
        }
        if (stage > 0) {
            EXPECT_GT(boss->ticketprice, 0);
        }
    }
    for (int stage = 1; stage <= 9; ++stage) {
        auto boss = rules->getStageBoss(stage);
        ASSERT_TRUE(boss) << stage;
        EXPECT_EQ(boss->id, stage == 9 ? 22 : stage);
    }
    // The tutorial buys the first ticket with 100 heads.
    EXPECT_LE(rules->getStageBoss(1)->ticketprice, 100);
    // Each stage's boss is tougher than the last.
    for (int stage = 2; stage <= 9; ++stage)
        EXPECT_GT(rules->getStageBoss(stage)->hp, rules->getStageBoss(stage - 1)->hp);
}

TEST_F(ShippedDataTest, ItemBoxWeightsOfRandomBossesFitTheDraw) {
    for (int stage = 1; stage <= 9; ++stage) {
        int sum = 0;
        for (int id = 9; id <= 20; ++id) {
            const int w = rules->data().findBoss(id)->weightAt(stage);
            EXPECT_GE(w, 0);
            sum += w;
        }
        EXPECT_LE(sum, 100) << stage;
        EXPECT_GT(sum, 0) << stage;
    }
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 21, 22})
        for (int stage = 1; stage <= 9; ++stage)
            EXPECT_EQ(rules->data().findBoss(id)->weightAt(stage), 0) << id;
}

}  // namespace
