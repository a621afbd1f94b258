// Pictures of a boss battle, drawn headless and saved for a person to look
// at (the folder is printed): the boss's intro with its name card, and the
// fight with the status panel and its clock.
#include <gtest/gtest.h>

#include "tests/game/boss/BossBattleFixture.h"
#include "tests/support/Screenshots.h"

namespace kk::testing {
namespace {

class BossBattleScreenshotTest : public ScreenshotTest<BossBattleTest> {
protected:
    BossBattleScreenshotTest() : ScreenshotTest("kk-boss-battle-screenshots") {}
};

TEST_F(BossBattleScreenshotTest, TheIntroAndTheFightWithItsClock) {
    prepareBattle(3, 3);
    start();
    beginBattle();
    // The name card has landed; the boss still walks in.
    harness_->stepSeconds(1.0 + 0.3 + 1.0 + 0.6);
    renderer().renderScene();
    saveTo("boss_intro.png");
    // The name card's ink plate under its gold trim.
    const engine::Color4B card = renderer().pixelAt(60, 250);
    EXPECT_LT(card.r, 80);

    harness_->stepSeconds(3.0);
    if (!bannerShown() && !scene()->bossFightRunning) dispatch(events::boss_start);
    harness_->stepSeconds(kBannerSeconds + 0.05);
    harness_->stepSeconds(12.0);
    tapField();
    harness_->stepSeconds(0.2);
    renderer().renderScene();
    saveTo("boss_battle_clock.png");
    EXPECT_EQ(statusText("txt_jikan"), "剩余时间： 00:48");
    // The red of the hit-point bar.
    const engine::Color4B bar = renderer().pixelAt(60, 883);
    EXPECT_GT(bar.r, bar.g + 60);
}

// The victory banner over the field, with the fight's bar gone from around it.
TEST_F(BossBattleScreenshotTest, TheVictoryBannerStandsAlone) {
    prepareBattle(10, 3);
    start();
    beginBattle();
    reachFight();
    killBoss();
    ASSERT_NE(rewardScreen(), nullptr);
    harness_->stepSeconds(0.8);
    renderer().renderScene();
    saveTo("boss_victory.png");
}

TEST_F(BossBattleScreenshotTest, TheDefeatWhenTheClockRunsOut) {
    prepareBattle(2, 2);
    start();
    beginBattle();
    reachFight();
    harness_->stepSeconds(60.0 + 0.3 + 1.0 + 1.1);
    ASSERT_NE(overlay(BossBattle::kLoseName), nullptr);
    renderer().renderScene();
    saveTo("boss_defeat.png");
    // The defeat title has landed at its place.
    EXPECT_EQ(harness_->findNode("haiboku")->getPosition(), engine::Vec2(320, 768));
}

}  // namespace
}  // namespace kk::testing
