// The skill lists and the fighters' prices as the shipped data files give them.
#include <gtest/gtest.h>

#include "game/menus/SkillFile.h"
#include "tests/game/rules/RulesFixture.h"

namespace {

using SkillFileTest = RulesFixture;

TEST_F(SkillFileTest, ShippedListsKeepEveryPriceWhole) {
    const SkillFile::Entries samurai = SkillFile::load(1);
    ASSERT_EQ(samurai.size(), 5u);  // the fifth is the prestige
    EXPECT_EQ(samurai[0].name, "必杀·居合一闪");
    EXPECT_EQ(samurai[0].filename, "skill_1_1.png");
    EXPECT_EQ(samurai[0].price[1], 60);
    EXPECT_GE(samurai[4].level, 39) << "the prestige must not pay a negative reward";
    // Prices past the 32-bit range are kept, not cut to 2147483647.
    const SkillFile::Entries ninja = SkillFile::load(2);
    ASSERT_GE(ninja.size(), 3u);
    EXPECT_EQ(ninja[2].price[20], 4250000000.0);
    EXPECT_EQ(SkillFile::load(3).size(), 4u);
    EXPECT_TRUE(SkillFile::load(4).empty());

    const std::vector<double> fighters = SkillFile::fighterPrices();
    EXPECT_EQ(fighters, (std::vector<double>{0, 300, 20000}));
}

}  // namespace
