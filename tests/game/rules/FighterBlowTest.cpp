#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "engine/core/Random.h"
#include "game/rules/FighterBlow.h"

namespace {

// Each fighter at level 1 with attack 100; the monk strikes every 4 s.
class FighterBlowTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        for (int fighter = 1; fighter <= 3; ++fighter)
            rules->data().loadFighterLevels(
                fighter, JsonReader::parse(R"([{"attack": 100.9, "speed": 4}, {"attack": 7}])"));
        engine::Random::seed(7);
    }
    Blow blow(int fighter, BlowFlags flags) const {
        const FighterBlow f = rules->fighter(fighter);
        return f.blow(f.status().attack, flags);
    }
    // How many of n blows come out critical.
    int criticals(int fighter, BlowFlags flags, int n) const {
        int count = 0;
        for (int i = 0; i < n; ++i) count += blow(fighter, flags).critical ? 1 : 0;
        return count;
    }
};

TEST_F(FighterBlowTest, StatusUsesLevelOneForLevelZeroAndTruncatesAttack) {
    EXPECT_EQ(rules->fighter(2).status().attack, 100);
    setInt(keys::player_level, 2, 2);
    EXPECT_EQ(rules->fighter(2).status().attack, 7);
    EXPECT_EQ(rules->fighter(2).status().interval, 0.0f);
}

TEST_F(FighterBlowTest, TheMonksFirstSkillSlowsHimDown) {
    struct Case {
        int skill;
        float interval;
        double plain;
    };
    for (const Case& c : {Case{0, 4.0f, 100}, Case{1, 5.0f, 150}, Case{3, 7.0f, 250},
                          Case{19, 23.0f, 1050}, Case{20, 13.0f, 1100}}) {
        setInt(keys::player_skil_level, 3, 1, c.skill);
        EXPECT_EQ(rules->fighter(3).status().interval, c.interval) << c.skill;
        EXPECT_EQ(rules->fighter(3).plainBlow(100), c.plain) << c.skill;
    }
    EXPECT_EQ(rules->fighter(1).plainBlow(100), 100);  // only the monk's own skill counts
}

TEST_F(FighterBlowTest, TheSpecialMoveMultipliesBySixtyTimesLevelPlusTwo) {
    EXPECT_EQ(blow(1, {true, false, false}).value, 100);
    setInt(keys::player_skil_level, 1, 1, 1);
    EXPECT_EQ(blow(1, {true, false, false}).value, 100 * 180);
    setInt(keys::player_skil_level, 1, 1, 20);
    EXPECT_EQ(blow(1, {true, false, false}).value, 100 * 60 * 22);
    setInt(keys::player_skil_level, 2, 1, 5);  // only the samurai has a special move
    EXPECT_EQ(blow(2, {true, true, true}).value, 100);
}

TEST_F(FighterBlowTest, WithoutOddsNoBlowIsCriticalUnlessForced) {
    EXPECT_EQ(criticals(1, {false, true, false}, 200), 0);
    Blow forced = blow(1, {false, true, true});
    EXPECT_TRUE(forced.critical);
    EXPECT_EQ(forced.value, 200);
    EXPECT_FALSE(blow(1, {false, false, true}).critical);  // no roll at all
}

TEST_F(FighterBlowTest, CriticalDamageLevelAndArtifacts) {
    loadArtifacts({16}, 2.0f);  // level 10: 20 percent
    setInt(keys::artifact_lv, 16, 10);
    setInt(keys::player_skil_level, 1, 4, 3);  // multiplier 15, extra nearest(3) = 3
    const CriticalOdds odds = rules->fighter(1).criticalOdds();
    EXPECT_EQ(odds.multiplier, 15);
    EXPECT_EQ(odds.extra, 3);
    EXPECT_EQ(blow(1, {false, true, true}).value, 100 * 18);
    // The ninja's damage skill is his second one.
    setInt(keys::player_skil_level, 2, 2, 1);
    EXPECT_EQ(rules->fighter(2).criticalOdds().multiplier, 5);
    EXPECT_EQ(rules->fighter(3).criticalOdds().multiplier, 2);
}

TEST_F(FighterBlowTest, ChanceFromSkillsPerFighter) {
    setInt(keys::player_skil_level, 1, 2, 20);
    setInt(keys::player_skil_level, 2, 1, 20);
    setInt(keys::player_skil_level, 3, 4, 20);
    EXPECT_FLOAT_EQ(rules->fighter(1).criticalOdds().chancePercent, 5.0f);
    EXPECT_FLOAT_EQ(rules->fighter(2).criticalOdds().chancePercent, 10.0f);
    EXPECT_FLOAT_EQ(rules->fighter(3).criticalOdds().chancePercent, 8.0f);
    loadArtifacts({17}, 10.0f);
    setInt(keys::artifact_lv, 17, 10);  // every fighter's chance reaches 100
    EXPECT_EQ(criticals(1, {false, true, false}, 50), 50);
}

TEST(CriticalRollTest, AChanceOfFiveIsCriticalAtRollsUpTo500) {
    struct Case {
        uint32_t roll;
        float chance;
        bool critical;
    };
    for (const Case& c : {Case{0, 5.0f, true}, Case{500, 5.0f, true}, Case{501, 5.0f, false},
                          Case{10000, 5.0f, false}, Case{25, 0.25f, true}, Case{26, 0.25f, false},
                          Case{10000, 100.0f, true}, Case{0, 0.004f, true}})
        EXPECT_EQ(FighterBlow::isCriticalRoll(c.roll, c.chance), c.critical)
            << c.roll << " " << c.chance;
}

TEST_F(FighterBlowTest, CriticalsComeAtTheirOdds) {
    setInt(keys::player_skil_level, 2, 1, 10);  // 5 percent: 501 in 10001
    const int n = 20000;
    const int count = criticals(2, {false, true, false}, n);
    EXPECT_NEAR(count, n * 501.0 / 10001.0, 120);
}

}  // namespace
