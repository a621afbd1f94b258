/*
 * Checks the number rules behind the game's economy: percentage bonuses, the per-stage tables,
 * offline and prestige payouts, and how amounts are written. The plain formulas are called
 * directly with tables of cases. The artifact bonus and the income per second need stored levels
 * and loaded records, so they run on fixtures built over RulesFixture. Rounding differs from rule
 * to rule, and many of the cases sit on a half or a limit to hold each one in place.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "game/rules/Formulas.h"
#include "game/rules/NumberFormat.h"

namespace {

// The result is only the part to add, not the new total. 50 percent of 3 is 1.5 and gives 2, 10
// percent of 5 is 0.5 and gives 1, and -1.5 gives -2.
TEST(FormulasTest, BonusAddRoundsHalvesAwayFromZero) {
    struct Case {
        double base;
        float bonus;
        double added;
    };
    for (const Case& c : {Case{1000, 50, 500}, Case{3, 50, 2}, Case{5, 10, 1}, Case{1, 49, 0},
                          Case{123456, 0, 0}, Case{0, 80, 0}, Case{-3, 50, -2}})
        EXPECT_EQ(GameRules::getBonusAdd(c.base, c.bonus), c.added) << c.base << " " << c.bonus;
}

TEST(FormulasTest, SoldierTableByStage) {
    // Stages count from 1 and the arrays from 0, hence the s - 1 below.
    const int hp[] = {1, 10, 60, 360, 2100, 16400, 92000, 560000, 3200000};
    const int heads[] = {1, 5, 25, 125, 640, 2400, 10000, 40000, 1000000};
    for (int s = 1; s <= 9; ++s) {
        EXPECT_EQ(Formulas::soldierHitPoints(s), hp[s - 1]);
        EXPECT_EQ(Formulas::soldierHeads(s), heads[s - 1]);
    }
}

// An item box pays 500 times the heads estimate: 39 * 500 = 19,500 at stage 3. The estimates 1, 7
// and 39 are the same r values that the tap test below works from.
TEST(FormulasTest, EstimatesAndHeadsByStage) {
    struct Case {
        int stage;
        double toughness, heads, boxHeads;
    };
    for (const Case& c : {Case{1, 1, 1, 500}, Case{2, 9, 7, 3500}, Case{3, 66, 39, 19500}}) {
        EXPECT_EQ(Formulas::toughnessEstimate(c.stage), c.toughness) << c.stage;
        EXPECT_EQ(Formulas::headsEstimate(c.stage), c.heads) << c.stage;
        EXPECT_EQ(Formulas::itemBoxHeads(c.stage), c.boxHeads) << c.stage;
    }
}

TEST(FormulasTest, HeadsPerTapOfTheNinjasSkill) {
    // r = nearest(3.6^(s-1) * s); V = nearest(r / 100 * (10 L + 45)).
    EXPECT_EQ(Formulas::tapHeads(1, 1), 1);    // 0.55
    EXPECT_EQ(Formulas::tapHeads(2, 1), 4);    // 7 * 0.55 = 3.85
    EXPECT_EQ(Formulas::tapHeads(3, 20), 96);  // 39 * 2.45 = 95.55
    // Level 0 is not a zero payout; the constant 45 still gives 45 percent.
    EXPECT_EQ(Formulas::tapHeads(2, 0), 3);    // 7 * 0.45 = 3.15
}

// Up to 600 seconds pay nothing. After that the share of the full income falls as the absence
// grows: 5 percent at one hour, 3 at two and 1 at twelve, where the time is capped. The odd totals
// fit single-precision shares: 0.01 is stored slightly low, so 100 * 43,200 seconds gives 43,199
// after truncation and not 43,200.
TEST(FormulasTest, OfflinePayout) {
    struct Case {
        double rate;
        int64_t seconds;
        int64_t heads;
    };
    // 10,156,000 heads a second is the highest rate the rules give: 40 kills a
    // second at stage 9's 253,900 heads. Twelve hours of it pass the int range.
    for (const Case& c :
         {Case{100, 600, 0}, Case{100, 601, 3005}, Case{100, 3600, 18000}, Case{100, 7200, 21599},
          Case{100, 3 * 86400, 43199}, Case{100, 43200, 43199}, Case{100, -50, 0}, Case{0, 5000, 0},
          Case{10156000, 3600, 1828080027}, Case{10156000, 43200, 4387391901},
          Case{10156000, 3 * 86400, 4387391901}})
        EXPECT_EQ(Formulas::offlinePayout(c.rate, c.seconds), c.heads) << c.seconds;
}

// The second and third cases differ only in the last flag, which turns -10,000,000 into 4,500,000.
// The negative result is expected as it is: the formula does not stop at zero.
TEST(FormulasTest, PrestigeBonus) {
    EXPECT_EQ(Formulas::prestigeBonus(40, 0, 0, 5, false), 3000000.0);
    EXPECT_EQ(Formulas::prestigeBonus(10, 0, 0, 9, true), 4500000.0);
    EXPECT_EQ(Formulas::prestigeBonus(10, 0, 0, 9, false), -10000000.0);
    EXPECT_EQ(Formulas::prestigeBonus(99, 99, 99, 9, false), 30000000.0 + 4500000.0 + 3960000.0);
}

// Shortening divides by 10,000 and adds an m, so 12,345,678 becomes 1,234.57 and then 1,235m.
// 999,999 is still written in full, and so is a negative amount. Halves go to the even neighbour
// here, 2.5 to 2 and 3.5 to 4, unlike in getBonusAdd.
TEST(FormulasTest, NumberFormat) {
    struct Case {
        double value;
        bool shorten;
        const char* text;
    };
    for (const Case& c :
         {Case{0, false, "0"}, Case{0, true, "0"}, Case{999, false, "999"},
          Case{1000, false, "1,000"}, Case{999999, true, "999,999"}, Case{1000000, true, "100m"},
          Case{12345678, true, "1,235m"}, Case{12345678, false, "12,345,678"},
          Case{2.5, false, "2"}, Case{3.5, false, "4"}, Case{1234567890123, true, "123,456,789m"},
          Case{100, false, "100"}, Case{-1234567, false, "-1,234,567"},
          Case{-10000000, true, "-10,000,000"}})
        EXPECT_EQ(NumberFormat::format(c.value, c.shorten), c.text) << c.value;
    // 1e30 is far beyond a 64-bit integer, so only the suffix is checked and not the digits.
    EXPECT_EQ(GameRules::numformat(1e30, true).back(), 'm');
}

class BonusTest : public RulesFixture {};

// Each artifact gives 2.5 per level: 2 levels make 5 and 10 make 25, 30 together. Artifacts 7 and
// 18 have records but level 0, and 19 has no record; both cases add nothing.
TEST_F(BonusTest, SumsOwnedArtifactsAtTheirLevels) {
    loadArtifacts({1, 7, 9, 18}, 2.5f);
    EXPECT_EQ(rules->getBonus({1, 7, 9, 18}), 0.0f);
    setInt(keys::artifact_lv, 1, 2);   // 5
    setInt(keys::artifact_lv, 9, 10);  // 25
    EXPECT_EQ(rules->getBonus({1, 7, 9, 18}), 30.0f);
    EXPECT_EQ(rules->getBonus({7, 18}), 0.0f);
    EXPECT_EQ(rules->getBonus({19}), 0.0f);  // no record
}

// The bonus keeps its fraction until it is applied, when it is cut to whole percent: 1000 gains
// 120, not 127.
TEST_F(BonusTest, ABonusOf12Point7CountsAs12) {
    loadArtifacts({20}, 1.27f);
    setInt(keys::artifact_lv, 20, 10);
    EXPECT_FLOAT_EQ(rules->getBonus({20}), 12.7f);
    EXPECT_EQ(rules->withBonus(1000, {20}), 1120);
    EXPECT_EQ(rules->headsPerKill(9), 1000000 + 120000);
    EXPECT_EQ(rules->headsPerKill(1), 1);  // 1 + nearest(0.12) = 1
}

// Fighter 1 has no speed because his attack counts in full each second. Fighter 2's 3.9 shows that
// the interval is truncated to 3 before the division.
class IncomeRateTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        rules->data().loadFighterLevels(1,
                                        JsonReader::parse(R"([{"attack": 30}, {"attack": 50}])"));
        rules->data().loadFighterLevels(
            2, JsonReader::parse(R"([{"attack": 10, "speed": 3.9}, {"attack": 20, "speed": 2}])"));
        rules->data().loadFighterLevels(3, JsonReader::parse(R"([{"attack": 100, "speed": 4}])"));
    }
};

// At level 2 fighter 1 brings 50, and with the other's 4 that makes 54, which the cap brings down
// to 40.
TEST_F(IncomeRateTest, StageOneIsTheTotalCappedAtForty) {
    setInt(keys::player_level, 1, 1);
    EXPECT_EQ(rules->computeAttackPerSec(1), 30.0);
    setInt(keys::player_level, 2, 1);  // ceil(10 / 3) = 4
    EXPECT_EQ(rules->computeAttackPerSec(1), 34.0);
    setInt(keys::player_level, 1, 2);
    EXPECT_EQ(rules->computeAttackPerSec(1), 40.0);
}

// The damage of 30 + 10 is divided by the stage's toughness of 9 to give kills, and each kill pays
// the 7 heads of the estimate.
TEST_F(IncomeRateTest, StageTwoDividesByNineAndPaysSeven) {
    setInt(keys::player_level, 1, 1);
    setInt(keys::player_level, 2, 2);  // 20 / 2 = 10
    EXPECT_DOUBLE_EQ(rules->computeAttackPerSec(2), 40.0 / 9.0 * 7.0);
}

// Skill level 2 makes the blow 200 and the interval 6, and 33.3 is rounded up to 34. At level 20,
// 1100 / 13 is rounded up to 85.
TEST_F(IncomeRateTest, TheMonksFirstSkillAddsWeightAndRhythm) {
    setInt(keys::player_level, 3, 1);
    EXPECT_EQ(rules->computeAttackPerSec(1), 25.0);  // ceil(100 / 4)
    setInt(keys::player_skil_level, 3, 1, 2);        // 200 / 6
    EXPECT_EQ(rules->computeAttackPerSec(1), 34.0);
    setInt(keys::player_skil_level, 3, 1, 20);  // 1100 / 13
    EXPECT_EQ(rules->computeAttackPerSec(1), 40.0);
    // This comes to about 50 heads a second, more than 40, so the cap limits the kills and not the
    // heads paid for them.
    EXPECT_DOUBLE_EQ(rules->computeAttackPerSec(3), 85.0 / 66.0 * 39.0);
}

// Level 0 means no income here, although FighterBlow reads the same level 0 as level 1. An
// interval that truncates to 0 must drop the fighter from the sum, as it cannot be divided by.
TEST_F(IncomeRateTest, FightersNotHiredOrWithoutRhythmContributeNothing) {
    setInt(keys::player_level, 2, 0);
    setInt(keys::player_level, 3, 0);
    EXPECT_EQ(rules->computeAttackPerSec(1), 0.0);  // fighter 1 at level 0 has no attack either
    rules->data().loadFighterLevels(2, JsonReader::parse(R"([{"attack": 10, "speed": 0.5}])"));
    setInt(keys::player_level, 2, 1);
    EXPECT_EQ(rules->computeAttackPerSec(1), 0.0);  // interval truncated to 0
}

// A stored stage above 9 counts as 9. Once a source is set, its stage replaces the stored one, and
// the rate changes only when set_attack_per_sec is called again.
TEST_F(IncomeRateTest, SettingTheRateStoresIt) {
    setInt(keys::player_level, 1, 1);
    store().setInt(keys::now_stage, 12);  // read as stage 9
    rules->set_attack_per_sec();
    const double expected = 30.0 / Formulas::toughnessEstimate(9) * Formulas::headsEstimate(9);
    EXPECT_DOUBLE_EQ(rules->get_attack_per_sec(), expected);
    EXPECT_DOUBLE_EQ(store().getDouble(keys::attac_per_sec), expected);
    CurrentStage::setSource([] { return 1; });
    rules->set_attack_per_sec();
    EXPECT_EQ(store().getDouble(keys::attac_per_sec), 30.0);
}

}  // namespace
