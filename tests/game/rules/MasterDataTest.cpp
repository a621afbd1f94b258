/*
 * Checks how parsed records become the fighter levels, artifacts and bosses that the rules look
 * up. Each test fills its own MasterData through the load methods and then asks for values by key,
 * id or stage. Absent values read as 0 and absent records as null, so callers need to test only
 * the pointers. Limits on the number of records and the choice between duplicate ids are covered
 * too.
 */
#include <gtest/gtest.h>

#include "game/rules/JsonReader.h"
#include "game/rules/MasterData.h"

namespace {

// The key joins fighter, member and level, and the level is the record's place in the array
// counted from 1. fighterValue reaches the same numbers without building a key.
TEST(MasterDataTest, FighterLevelsAreNumberedFromOne) {
    MasterData data;
    data.loadFighterLevels(1, JsonReader::parse(R"([{"attack": 1, "speed": 2.5, "kin": 10},
        {"attack": 2}, {"attack": 3.5, "kin": "99"}])"));
    EXPECT_EQ(data.value("player1_attack3"), 3.5);
    EXPECT_EQ(data.value("player1_attack4"), 0.0);
    EXPECT_EQ(data.value("player1_speed1"), 2.5);
    EXPECT_EQ(data.value("player1_speed2"), 0.0);  // missing member
    EXPECT_EQ(data.value("player1_kin3"), 0.0);    // a number given as text
    EXPECT_EQ(data.value("player2_attack1"), 0.0);
    EXPECT_EQ(data.fighterValue(MasterData::kAttack, 1, 2), 2.0);
}

TEST(MasterDataTest, AnUnparsableFileAddsNothing) {
    MasterData data;
    data.loadFighterLevels(2, JsonReader::parse(R"([{"attack": 5})"));
    data.loadArtifacts(JsonReader::parse("{"));
    data.loadBosses(JsonReader::parse("not json"));
    EXPECT_EQ(data.value("player2_attack1"), 0.0);
    EXPECT_EQ(data.artifactCount(), 0);
    EXPECT_TRUE(data.bosses().empty());
}

// Members lv1 to lv10 fill the levels of the same number. Level 0, a level absent from the record
// and one past the end all read as 0, so valueAt needs no range check by its caller.
TEST(MasterDataTest, ArtifactRecordsKeepLevelZeroAtZero) {
    MasterData data;
    data.loadArtifacts(JsonReader::parse(
        R"([{"id": 4, "name": "n", "filename": "f.png", "kouka": "k", "lv1": 1.5, "lv10": 30}])"));
    const ModelItem* item = data.getArtifact(4);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->valueAt(0), 0.0f);
    EXPECT_EQ(item->valueAt(1), 1.5f);
    EXPECT_EQ(item->valueAt(2), 0.0f);
    EXPECT_EQ(item->valueAt(10), 30.0f);
    EXPECT_EQ(item->valueAt(11), 0.0f);
    EXPECT_EQ(data.getArtifact(5), nullptr);
}

// Ids equal positions here. Loading stops at kArtifactPlaces, and the lookup ends at 21, so the
// null for 22 does not depend on how many records were kept.
TEST(MasterDataTest, ArtifactsBeyondTheListAreDroppedAndThe22ndIsNotLookedUp) {
    nlohmann::json records = nlohmann::json::array();
    for (int id = 1; id <= 25; ++id) records.push_back({{"id", id}});
    MasterData data;
    data.loadArtifacts(records);
    EXPECT_EQ(data.artifactCount(), MasterData::kArtifactPlaces);
    EXPECT_NE(data.getArtifact(21), nullptr);
    EXPECT_EQ(data.getArtifact(22), nullptr);
    EXPECT_EQ(data.getArtifact(23), nullptr);
}

// The members named "1" to "9" are the weights by stage. weightAt gives 0 for the stages on either
// side of that range.
TEST(MasterDataTest, BossRecordsReadLeniently) {
    MasterData data;
    data.loadBosses(JsonReader::parse(R"([{"id": 3, "hp": "5000", "gold": 12.5, "stage": 2.9,
        "ticketprice": 40, "1": 10, "9": 7, "name": "b"}])"));
    const ModelBoss* boss = data.findBoss(3);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->hp, 0.0);  // hit points written as text
    EXPECT_EQ(boss->gold, 12.5);
    EXPECT_EQ(boss->stage, 2);
    EXPECT_EQ(boss->weightAt(0), 0);
    EXPECT_EQ(boss->weightAt(1), 10);
    EXPECT_EQ(boss->weightAt(9), 7);
    EXPECT_EQ(boss->weightAt(10), 0);
}

TEST(MasterDataTest, OnlyTheFirstThirtyBossesAreReachable) {
    nlohmann::json records = nlohmann::json::array();
    // Ids run from 100 to 130, so 129 is the thirtieth record and 130 the first one out of reach.
    // Only that last one has stage 7, which makes the stage lookup fail as well.
    for (int i = 0; i < 31; ++i) records.push_back({{"id", 100 + i}, {"stage", i == 30 ? 7 : 0}});
    records[3]["stage"] = 5;
    records.push_back({{"id", 103}, {"stage", 6}});  // a later duplicate id
    MasterData data;
    data.loadBosses(records);
    EXPECT_NE(data.findBoss(129), nullptr);
    EXPECT_EQ(data.findBoss(130), nullptr);
    EXPECT_EQ(data.findStageBoss(7), nullptr);
    // Id 103 occurs twice, and the lookup must return the earlier record with stage 5, not the
    // appended one with stage 6.
    EXPECT_EQ(data.findBoss(103)->stage, 5);
    EXPECT_EQ(data.findStageBoss(5)->id, 103);
}

// Most fields get different values, so a mixed-up copy would show. Changing the copy's hp
// afterwards must leave the original alone, because the rules alter such copies, as when a boss
// grows with its level.
TEST(MasterDataTest, CloneCopiesEveryField) {
    MasterData data;
    data.loadBosses(JsonReader::parse(R"([{"id": 8, "name": "n", "namesub": "s",
        "filename": "f", "icon": "i", "hp": 9, "gold": 10, "stage": 8, "ticketprice": 11,
        "1": 1, "2": 2, "3": 3, "4": 4, "5": 5, "6": 6, "7": 7, "8": 8, "9": 9}])"));
    const ModelBoss* original = data.findBoss(8);
    auto copy = original->clone();
    EXPECT_EQ(copy->name, "n");
    EXPECT_EQ(copy->namesub, "s");
    EXPECT_EQ(copy->filename, "f");
    EXPECT_EQ(copy->icon, "i");
    EXPECT_EQ(copy->hp, 9.0);
    EXPECT_EQ(copy->gold, 10.0);
    EXPECT_EQ(copy->stage, 8);
    EXPECT_EQ(copy->ticketprice, 11.0);
    EXPECT_EQ(copy->stageWeight, original->stageWeight);
    copy->hp = 1.0;
    EXPECT_EQ(original->hp, 9.0);
}

}  // namespace
