/*
 * Checks what one strike of a fighter is worth: the base attack and interval from the level
 * tables, the plain blow, the special move and critical hits. A blow starts from status().attack,
 * and the flags then decide whether the special move or a critical changes it. Small made-up
 * tables keep the expected numbers easy to follow, while the last fixture runs through the shipped
 * tables. Random is seeded in the first fixture, so the tests that count criticals give the same
 * result on each run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RulesFixture.h"
#include "engine/core/Random.h"
#include "game/rules/FighterBlow.h"
#include "game/rules/Formulas.h"

namespace {

// Each fighter at level 1 with attack 100; the monk strikes every 4 s.
class FighterBlowTest : public RulesFixture {
protected:
    // The attack of 100.9 shows truncation, since rounding would give 101. The second level has no
    // speed and a lower attack, so a test can tell which level was read.
    void SetUp() override {
        RulesFixture::SetUp();
        for (int fighter = 1; fighter <= 3; ++fighter)
            rules->data().loadFighterLevels(
                fighter, JsonReader::parse(R"([{"attack": 100.9, "speed": 4}, {"attack": 7}])"));
        engine::Random::seed(7);
    }
    // The flags are, in order: use the special move, allow a critical, force the critical. The
    // third has no effect without the second.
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

// No level is stored at first, so level 0 reads the first record. Level 2 has no speed member and
// its interval therefore reads as 0.
TEST_F(FighterBlowTest, StatusUsesLevelOneForLevelZeroAndTruncatesAttack) {
    EXPECT_EQ(rules->fighter(2).status().attack, 100);
    setInt(keys::player_level, 2, 2);
    EXPECT_EQ(rules->fighter(2).status().attack, 7);
    EXPECT_EQ(rules->fighter(2).status().interval, 0.0f);
}

// Each skill level adds half the attack to the blow, so level 3 gives 100 + 3 * 50 = 250. It also
// adds one second to the interval, 4 + 19 = 23 at level 19, but level 20 drops to 13 seconds
// instead of rising to 24.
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

// The factor is 60 * (level + 2), so level 1 gives 60 * 3 = 180. Level 0 is a case of its own: the
// skill is not learned and the blow stays at 100 instead of taking a factor of 120.
TEST_F(FighterBlowTest, TheSpecialMoveMultipliesBySixtyTimesLevelPlusTwo) {
    EXPECT_EQ(blow(1, {true, false, false}).value, 100);
    setInt(keys::player_skil_level, 1, 1, 1);
    EXPECT_EQ(blow(1, {true, false, false}).value, 100 * 180);
    setInt(keys::player_skil_level, 1, 1, 20);
    EXPECT_EQ(blow(1, {true, false, false}).value, 100 * 60 * 22);
    setInt(keys::player_skil_level, 2, 1, 5);  // only the samurai has a special move
    // The forced critical would double this blow to 200. With the special-move flag set it stays
    // at 100, so that flag rules out the critical even for a fighter without the move.
    EXPECT_EQ(blow(2, {true, true, true}).value, 100);
}

// A forced critical without any skill uses the base multiplier of 2, hence 200.
TEST_F(FighterBlowTest, WithoutOddsNoBlowIsCriticalUnlessForced) {
    EXPECT_EQ(criticals(1, {false, true, false}, 200), 0);
    Blow forced = blow(1, {false, true, true});
    EXPECT_TRUE(forced.critical);
    EXPECT_EQ(forced.value, 200);
    EXPECT_FALSE(blow(1, {false, false, true}).critical);  // no roll at all
}

// The artifact adds 20 percent of the multiplier, not of the attack: 20 percent of 15 is 3, and 15
// + 3 = 18 times the attack of 100. The levels used here give 5 per skill level, and a fighter
// without the damage skill keeps 2.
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

// The chance skill sits in a different place for each fighter: the second for fighter 1, the first
// for fighter 2 and the fourth for fighter 3. Their full level of 20 gives 5, 10 and 8 percent.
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

// Rolls run from 0 to 10000, which makes 10001 values, and 0 to 500 are critical. About 1002 of
// the 20000 blows are expected. The tolerance of 120 is nearly four standard deviations, and the
// fixed seed keeps the count repeatable.
TEST_F(FighterBlowTest, CriticalsComeAtTheirOdds) {
    setInt(keys::player_skil_level, 2, 1, 10);  // 5 percent: 501 in 10001
    const int n = 20000;
    const int count = criticals(2, {false, true, false}, n);
    EXPECT_NEAR(count, n * 501.0 / 10001.0, 120);
}

// Attacks beyond the int range, as the helpers' top levels have them: each
// level still strikes harder, and the monk's heavier blow grows with it.
TEST_F(FighterBlowTest, AttacksBeyondTheIntRangeKeepGrowing) {
    // The first two levels lie on either side of the int limit, so an attack squeezed through an
    // int would show up at level 2.
    rules->data().loadFighterLevels(
        3, JsonReader::parse(R"([{"attack": 2147483647, "speed": 4}, {"attack": 2147483648},
                                {"attack": 5e9}, {"attack": 1.5e12}])"));
    struct Case {
        int level;
        int monkSkill;
        int64_t attack;
        double plain;
    };
    for (const Case& c : {Case{1, 0, 2147483647, 2147483647.0},
                          Case{2, 0, 2147483648, 2147483648.0}, Case{3, 0, 5000000000, 5e9},
                          Case{4, 0, 1500000000000, 1.5e12}, Case{3, 1, 5000000000, 7.5e9},
                          // the skill's step is single precision, and 1.5e12 has no exact float
                          Case{4, 2, 1500000000000, 1.5e12 + double{float{1.5e12f}}}}) {
        setInt(keys::player_level, 3, c.level);
        setInt(keys::player_skil_level, 3, 1, c.monkSkill);
        const FighterBlow monk = rules->fighter(3);
        EXPECT_EQ(monk.status().attack, c.attack) << c.level;
        EXPECT_EQ(monk.plainBlow(monk.status().attack), c.plain) << c.level << " " << c.monkSkill;
        // No critical damage skill is set, so the multiplier is the base 2, and it must apply to
        // the heavier plain blow and not to the bare attack.
        EXPECT_EQ(monk.blow(monk.status().attack, {false, true, true}).value, 2 * c.plain);
    }
}

// The shipped level tables, every level of every fighter: each level adds
// damage, with and without the attack artifacts and the monk's first skill,
// and an attack inside the int range is what the int form always gave.
class ShippedFighterBlowTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        rules->loadMasterData();
    }
};

// The second setup raises both the artifacts and the skill, so growth is checked on the largest
// numbers as well as on the bare tables.
TEST_F(ShippedFighterBlowTest, EveryLevelOfEveryFighterAddsDamage) {
    struct Setup {
        const char* name;
        int artifactLevel;  // of every attack artifact
        int monkSkill;
    };
    for (const Setup& setup : {Setup{"bare", 0, 0}, Setup{"artifacts and skill", 10, 20}}) {
        for (int id : {1, 2, 3, 7, 9, 18}) setInt(keys::artifact_lv, id, setup.artifactLevel);
        setInt(keys::player_skil_level, 3, 1, setup.monkSkill);
        for (int fighter = 1; fighter <= 3; ++fighter) {
            // Starting again from 0 for each fighter makes level 1 prove that it does some damage,
            // and keeps one fighter's top level from being compared with the next one's first.
            double previous = 0;
            for (int level = 1; level <= 99; ++level) {
                SCOPED_TRACE(::testing::Message()
                             << setup.name << ", fighter " << fighter << ", level " << level);
                setInt(keys::player_level, fighter, level);
                const FighterBlow blow = rules->fighter(fighter);
                const double master = rules->master(MasterData::kAttack, fighter, level);
                const int64_t attack = blow.status().attack;
                EXPECT_EQ(static_cast<double>(attack), std::trunc(master));
                // The int form can only be compared below 2^31; above that the 64-bit attack is
                // checked against the truncated table value alone.
                if (master < 2147483648.0) {
                    EXPECT_EQ(attack, Formulas::truncate(master));
                }
                const double plain = blow.plainBlow(attack);
                // The comparison is strict, so two neighbouring levels whose attacks truncate to
                // the same whole number would fail here.
                EXPECT_GT(plain, previous);
                previous = plain;
            }
        }
    }
}

}  // namespace
