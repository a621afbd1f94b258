#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace {

// Stage bosses 1 and 2, the last stage's boss 22, and the special boss 21.
class BossRecordTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        rules->data().loadBosses(JsonReader::parse(R"([
            {"id": 1, "name": "一", "hp": 400, "gold": 300, "stage": 1, "ticketprice": 100},
            {"id": 2, "name": "二", "hp": 900, "gold": 700, "stage": 2, "ticketprice": 250.5},
            {"id": 21, "name": "鸟", "hp": 5, "gold": 5, "stage": 0, "ticketprice": 0},
            {"id": 22, "name": "大蛇", "hp": 1000, "gold": 9, "stage": 9, "ticketprice": 1}])"));
        rules->data().loadFighterLevels(1,
                                        JsonReader::parse(R"([{"attack": 3.3}, {"attack": 8}])"));
        rules->data().loadFighterLevels(2, JsonReader::parse(R"([{"attack": 100}])"));
        rules->data().loadFighterLevels(3, JsonReader::parse(R"([{"attack": 1000}])"));
    }
};

TEST_F(BossRecordTest, TheLastStagesBossGrowsWithItsLevel) {
    struct Case {
        int level;
        double hp;
        const char* name;
    };
    for (const Case& c : {Case{1, 1000, "大蛇"}, Case{0, 1000, "大蛇"}, Case{2, 1700, "大蛇Lv2"},
                          Case{3, 2890, "大蛇Lv3"}, Case{4, 4913, "大蛇Lv4"}}) {
        store().setInt(keys::boss_9_level, c.level);
        for (auto boss : {rules->getStageBoss(9), rules->getBoss(22)}) {
            ASSERT_TRUE(boss);
            EXPECT_EQ(boss->hp, c.hp) << c.level;
            EXPECT_EQ(boss->name, c.name) << c.level;
        }
    }
    EXPECT_EQ(rules->data().findBoss(22)->hp, 1000);  // the loaded record never changes
}

// Each growth step is rounded before the next one: a file hp of 5 at level 4
// grows 8.5 -> 9, 15.3 -> 15, 25.5 -> 26, where 5 x 1.7^3 = 24.565 would give 25.
TEST_F(BossRecordTest, TheLastStagesBossRoundsAfterEveryGrowthStep) {
    rules->data() = MasterData{};
    rules->data().loadBosses(JsonReader::parse(R"([
        {"id": 22, "name": "大蛇", "hp": 5, "stage": 9},
        {"id": 23, "name": "second", "hp": 7, "stage": 9}])"));
    struct Case {
        int level;
        double hp;
    };
    for (const Case& c : {Case{1, 5}, Case{2, 9}, Case{3, 15}, Case{4, 26}}) {
        store().setInt(keys::boss_9_level, c.level);
        EXPECT_EQ(rules->getStageBoss(9)->hp, c.hp) << c.level;  // the first stage-9 record
        EXPECT_EQ(rules->getBoss(22)->hp, c.hp) << c.level;
    }
}

// The special boss's heads are twice the ticket price of the boss of the stage
// the top bar shows, rounded half away from zero.
TEST_F(BossRecordTest, TheSpecialBossPaysTwiceTheCurrentStageBossTicket) {
    rules->data().loadBosses(JsonReader::parse(R"([
        {"id": 3, "stage": 3, "ticketprice": 0.25},
        {"id": 4, "stage": 4, "ticketprice": 1e15}])"));
    struct Case {
        int stage;
        double gold;
    };
    for (const Case& c : {Case{1, 200}, Case{2, 501}, Case{3, 1}, Case{4, 2e15}, Case{9, 2}}) {
        CurrentStage::setSource([stage = c.stage] { return stage; });
        EXPECT_EQ(rules->getBoss(21)->gold, c.gold) << c.stage;
    }
}

TEST_F(BossRecordTest, TheSpecialBossFollowsTheFightersAndTheStage) {
    // Fighter 1 at level 0 counts as level 1; 2 and 3 only when hired.
    setInt(keys::player_level, 1, 0);
    auto boss = rules->getBoss(21);
    EXPECT_EQ(boss->hp, 99);  // nearest(3.3 * 30)
    EXPECT_EQ(boss->gold, 200);
    setInt(keys::player_level, 1, 2);
    setInt(keys::player_level, 2, 1);
    store().setInt(keys::now_stage, 2);
    boss = rules->getBoss(21);
    EXPECT_EQ(boss->hp, 108 * 30);
    EXPECT_EQ(boss->gold, 501);
    setInt(keys::player_level, 3, 1);
    EXPECT_EQ(rules->getBoss(21)->hp, 1108 * 30);
}

TEST_F(BossRecordTest, OtherBossesAreCopiesAsLoaded) {
    store().setInt(keys::boss_9_level, 5);
    auto boss = rules->getBoss(2);
    EXPECT_EQ(boss->hp, 900);
    EXPECT_EQ(boss->name, "二");
    EXPECT_EQ(rules->getStageBoss(1)->id, 1);
    EXPECT_FALSE(rules->getBoss(99));
    EXPECT_FALSE(rules->getStageBoss(5));
}

}  // namespace
