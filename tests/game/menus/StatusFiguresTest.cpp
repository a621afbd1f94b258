// The status window's figures of each fighter from small level tables: the
// monk's first skill, the artifacts, the rhythm and the damage rate.
#include <gtest/gtest.h>

#include "game/menus/StatusFigures.h"
#include "tests/game/rules/RulesFixture.h"

namespace {

class StatusFiguresTest : public RulesFixture {
protected:
    // Levels 1 and 2 of a fighter.
    void loadLevels(int fighter, double attack1, float speed1, double attack2, float speed2) {
        rules->data().loadFighterLevels(
            fighter,
            nlohmann::json::array({{{"attack", attack1}, {"speed", speed1}, {"kin", 0}},
                                   {{"attack", attack2}, {"speed", speed2}, {"kin", 50}}}));
    }
};

struct FiguresCase {
    const char* what;
    int fighter;
    int level;
    int monkPower;      // player3_skil1_level
    int criticalSkill;  // samurai skill 2, ninja skill 1, monk skill 4
    const char* attack;
    const char* speed;
    const char* damage;
    const char* critical;
    const char* levelText;
};

TEST_F(StatusFiguresTest, EachFighterShowsHisFigures) {
    loadLevels(1, 100, 0, 150, 0);
    loadLevels(2, 300, 1.5f, 400, 1.4f);
    loadLevels(3, 1000, 5.0f, 1200, 4.9f);
    const FiguresCase cases[] = {
        {"samurai not stored shows level 1", 1, 0, 0, 0, "100", "点击攻击1次", "100 DMG/点击",
         "0.00%", "Lv. 1"},
        {"samurai, critical eye 3", 1, 2, 0, 3, "150", "点击攻击1次", "150 DMG/点击", "0.75%",
         "Lv. 2"},
        {"ninja, damage per second rounds up", 2, 1, 0, 1, "300", "每1.5秒1次攻击", "200 DMG/s",
         "0.50%", "Lv. 1"},
        {"ninja ignores the monk's power", 2, 2, 5, 0, "400", "每1.4秒1次攻击", "286 DMG/s",
         "0.00%", "Lv. 2"},
        {"monk, power 4: half the attack per level, 4 s slower", 3, 1, 4, 2, "3000",
         "每9.0秒1次攻击", "334 DMG/s", "0.80%", "Lv. 1"},
        {"monk, power 20 slows him by 9 s, not 20", 3, 1, 20, 0, "11000", "每14.0秒1次攻击",
         "786 DMG/s", "0.00%", "Lv. 1"},
    };
    for (const FiguresCase& c : cases) {
        SCOPED_TRACE(c.what);
        setInt(keys::player_level, c.fighter, c.level);
        setInt(keys::player_skil_level, 3, 1, c.monkPower);
        const int criticalSkill = c.fighter == 1 ? 2 : c.fighter == 2 ? 1 : 4;
        setInt(keys::player_skil_level, c.fighter, criticalSkill, c.criticalSkill);
        const StatusFigures f = StatusFigures::of(*rules, c.fighter);
        EXPECT_EQ(f.attackText, c.attack);
        EXPECT_EQ(f.speedText, c.speed);
        EXPECT_EQ(f.damageText, c.damage);
        EXPECT_EQ(f.criticalText, c.critical);
        EXPECT_EQ(f.levelText, c.levelText);
        setInt(keys::player_skil_level, c.fighter, criticalSkill, 0);
    }
}

TEST_F(StatusFiguresTest, ArtifactsRaiseAttackAndCriticalWithTheBonusTruncated) {
    loadLevels(1, 1000, 0, 1000, 0);
    loadLevels(2, 1000, 2.0f, 1000, 2.0f);
    // 12.5 % at level 1 of every artifact: the attack bonus counts as 12 per artifact sum.
    loadArtifacts({1, 2, 7, 9, 10, 12, 17, 18}, 12.5f);
    setInt(keys::player_level, 1, 1);
    setInt(keys::player_level, 2, 1);
    setInt(keys::artifact_lv, 1, 1);   // samurai only
    setInt(keys::artifact_lv, 17, 1);  // every fighter's critical chance
    setInt(keys::artifact_lv, 10, 1);  // the ninja's critical chance

    StatusFigures samurai = StatusFigures::of(*rules, 1);
    EXPECT_EQ(samurai.attackText, "1120");  // 1000 + nearest(1000 / 100 x 12)
    EXPECT_EQ(samurai.criticalText, "12.50%");
    StatusFigures ninja = StatusFigures::of(*rules, 2);
    EXPECT_EQ(ninja.attackText, "1000");
    EXPECT_EQ(ninja.criticalText, "25.00%");

    setInt(keys::artifact_lv, 7, 1);  // 12.5 + 12.5 = 25 for the samurai
    samurai = StatusFigures::of(*rules, 1);
    EXPECT_EQ(samurai.attackText, "1250");
}

// Attacks beyond the 32-bit range still show their own digits.
TEST_F(StatusFiguresTest, HugeAttacksShowTheirDigits) {
    loadLevels(1, 5e12, 0, 5e12, 0);
    setInt(keys::player_level, 1, 1);
    const StatusFigures f = StatusFigures::of(*rules, 1);
    EXPECT_EQ(f.attackText, "5000000000000");
    EXPECT_EQ(f.damageText, "5000000000000 DMG/点击");
}

}  // namespace
