// Pictures of the boss list and of the reward screen, drawn headless and
// saved for a person to look at (the folder is printed), and probed where
// they must show their frame, their rows and the reward.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/game/boss/BossListFixture.h"
#include "tests/support/Screenshots.h"

namespace kk::testing {
namespace {

class BossListScreenshotTest : public ScreenshotTest<BossListTest> {
protected:
    BossListScreenshotTest() : ScreenshotTest("kk-boss-list-screenshots") {}
};

TEST_F(BossListScreenshotTest, TheBossListWithAStageBossAndRandomBosses) {
    prepare(123456, 5);
    store().setInt(keys::now_stage, 2);
    setSeen(2);
    setInt(keys::boss_ticket, 2, 1);
    setInt(keys::boss_ticket, 9, 2);
    setSeen(9);
    setInt(keys::boss_ticket, 13, 1);
    store().flush();
    start();
    openTab(4);
    ASSERT_NE(bossList(), nullptr);
    harness_->stepSeconds(0.5);
    renderer().renderScene();
    saveTo("boss_list.png");

    // Paper around the rows, and the red lacquer of the first row's button.
    const engine::Color4B paper = renderer().pixelAt(40, 200);
    EXPECT_GT(paper.r, 200);
    const engine::Color4B button = renderer().pixelAt(470, 940);
    EXPECT_GT(button.r, button.g + 60);
}

TEST_F(BossListScreenshotTest, TheRewardScreenOfAnArtifact) {
    prepare(123456, 5);
    store().setInt(keys::now_stage, 9);
    store().setInt(keys::boss_9_level, 10);
    store().setInt(keys::boss_id, 22);
    store().flush();
    start();
    dispatch(events::boss_win);
    ASSERT_NE(rewardScreen(), nullptr);
    harness_->stepSeconds(1.0);
    renderer().renderScene();
    saveTo("boss_reward_artifact.png");

    // The dialog's paper behind the reward, and the dimmed field around it.
    const engine::Color4B dialog = renderer().pixelAt(120, 470);
    EXPECT_GT(dialog.r, 180);
    const engine::Color4B dimmed = renderer().pixelAt(20, 1100);
    EXPECT_LT(dimmed.r, 160);
}

TEST_F(BossListScreenshotTest, TheRewardScreenOfHeads) {
    prepare(123456, 5);
    setInt(keys::artifact_lv, 1, 10);
    store().setInt(keys::boss_id, 1);
    store().flush();
    start();
    dispatch(events::boss_win);
    ASSERT_NE(rewardScreen(), nullptr);
    harness_->stepSeconds(1.0);
    renderer().renderScene();
    saveTo("boss_reward_heads.png");
}

}  // namespace
}  // namespace kk::testing
