// What a won boss battle pays, decided from the stored levels and a drawn
// roll: artifact or heads, the bonus artifacts 19 and 20, the last stage's
// boss and the special boss.
#include <gtest/gtest.h>

#include "game/boss/BossReward.h"
#include "tests/game/rules/RulesFixture.h"

namespace {

class BossRewardRuleTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        nlohmann::json bosses = nlohmann::json::array();
        bosses.push_back(
            {{"id", 1}, {"name", "s"}, {"gold", 1000}, {"stage", 1}, {"ticketprice", 70}});
        bosses.push_back({{"id", 9}, {"name", "r"}, {"gold", 1500}, {"stage", 0}});
        bosses.push_back({{"id", 21}, {"name", "b"}, {"gold", 0}, {"stage", 0}});
        bosses.push_back({{"id", 22}, {"name", "l"}, {"gold", 5000}, {"stage", 9}});
        rules->data().loadBosses(bosses);
        // Artifact n is worth 5 x level percent.
        loadArtifacts({1, 9, 19, 20, 21}, 5);
    }
};

TEST_F(BossRewardRuleTest, ArtifactOrHeads) {
    using Kind = BossReward::Kind;
    struct Case {
        const char* what;
        int boss;
        uint32_t roll;
        int artifactLevel;    // of the boss's own artifact
        int dropBonusLevel;   // artifact 19
        int headsBonusLevel;  // artifact 20
        int lastBossLevel;
        int lastArtifactLevel;  // artifact 21
        bool randomBattle;
        Kind kind;
        int artifact;
        double heads;
        bool advances;
        bool raises;
    };
    const Case cases[] = {
        {"a roll of 40 drops the artifact", 1, 40, 0, 0, 0, 1, 0, false, Kind::Artifact, 1, 0, true,
         false},
        {"a roll of 41 pays heads", 1, 41, 0, 0, 0, 1, 0, false, Kind::Heads, 0, 1000, true, false},
        {"an artifact at level 10 always pays heads", 1, 0, 10, 0, 0, 1, 0, false, Kind::Heads, 0,
         1000, true, false},
        {"a level 9 artifact still drops", 1, 0, 9, 0, 0, 1, 0, false, Kind::Artifact, 1, 0, true,
         false},
        {"artifact 19 at level 2 raises the odds by 10", 1, 50, 0, 2, 0, 1, 0, false,
         Kind::Artifact, 1, 0, true, false},
        {"and no further", 1, 51, 0, 2, 0, 1, 0, false, Kind::Heads, 0, 1000, true, false},
        {"artifact 20 worth 50 adds half the gold", 1, 99, 0, 0, 10, 1, 0, false, Kind::Heads, 0,
         1500, true, false},
        {"a random boss never advances the stage", 9, 0, 0, 0, 0, 1, 0, true, Kind::Artifact, 9, 0,
         false, false},
        {"the special boss always pays heads, twice the stage boss's ticket", 21, 0, 0, 0, 0, 1, 0,
         true, Kind::Heads, 0, 140, false, false},
        {"the last stage's boss below level 10 pays heads and levels up", 22, 0, 0, 0, 0, 4, 0,
         false, Kind::Heads, 0, 5000, false, true},
        {"at level 9 it still levels up", 22, 0, 0, 0, 0, 9, 0, false, Kind::Heads, 0, 5000, false,
         true},
        {"at level 10 without artifact 21 it drops for certain", 22, 99, 0, 0, 0, 10, 0, false,
         Kind::Artifact, 21, 0, false, false},
        {"at level 10 with artifact 21 it pays heads", 22, 0, 0, 0, 0, 10, 1, false, Kind::Heads, 0,
         5000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setInt(keys::artifact_lv, c.boss, c.artifactLevel);
        setInt(keys::artifact_lv, 19, c.dropBonusLevel);
        setInt(keys::artifact_lv, 20, c.headsBonusLevel);
        setInt(keys::artifact_lv, 21, c.lastArtifactLevel);
        store().setInt(keys::boss_9_level, c.lastBossLevel);
        store().setBool(keys::boss_battle_random, c.randomBattle);
        const BossReward reward = BossReward::decide(*rules, c.boss, c.roll);
        EXPECT_EQ(reward.kind, c.kind);
        if (c.kind == Kind::Artifact) {
            EXPECT_EQ(reward.artifactId, c.artifact);
            EXPECT_EQ(reward.artifactLevel,
                      c.artifact == c.boss ? c.artifactLevel : c.lastArtifactLevel);
        } else {
            EXPECT_DOUBLE_EQ(reward.heads, c.heads);
        }
        EXPECT_EQ(reward.advancesStage, c.advances);
        EXPECT_EQ(reward.raisesBossLevel, c.raises);
        setInt(keys::artifact_lv, c.boss, 0);
    }
}

TEST_F(BossRewardRuleTest, ABossWithoutARecordPaysNothing) {
    const BossReward reward = BossReward::decide(*rules, 7, 0);
    EXPECT_EQ(reward.kind, BossReward::Kind::Heads);
    EXPECT_EQ(reward.heads, 0);
    EXPECT_FALSE(reward.advancesStage);
}

TEST_F(BossRewardRuleTest, ArtifactTextShowsTheLevelsPassed) {
    BossReward reward;
    reward.kind = BossReward::Kind::Artifact;
    reward.artifactLevel = 0;
    EXPECT_EQ(reward.artifactText("风袋"), "「风袋」\nLV1");
    reward.artifactLevel = 3;
    EXPECT_EQ(reward.artifactText("风袋"), "「风袋」\nLV3 → LV4");
}

}  // namespace
