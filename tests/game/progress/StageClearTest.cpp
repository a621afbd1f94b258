// The stage clear played through the real game scene: a stage boss beaten in
// a real battle leads to the stage-clear screen and a field rebuilt at the
// next stage with its backdrop and banner; the stage advance's wave table,
// kept higher values and the bosses that never advance; a damaged screen.
#include <gtest/gtest.h>

#include "game/rules/OssanController.h"
#include "tests/game/progress/ProgressFixture.h"
#include "tests/game/ui/DamagedLayouts.h"

namespace kk::testing {
namespace {

class StageClearTest : public ProgressTest {};

TEST_F(StageClearTest, AStageBossWinEndsInTheNextStagesField) {
    prepareBattle(2, 2);
    start();
    beginBattle();
    harness_->stepSeconds(kIntroSeconds + 0.05);
    talkThrough();
    harness_->stepSeconds(kBannerSeconds + 0.05);
    ASSERT_TRUE(scene()->bossFightRunning);
    killBoss();
    ASSERT_NE(rewardScreen(), nullptr);
    recordEvents();
    played.clear();
    closeRewardAndTalk();
    ASSERT_EQ(conversation(), nullptr);
    ASSERT_EQ(seen.back(), events::next_stage);

    engine::Node* screen = stageClearScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getLocalZOrder(), StageClear::kOrder);
    EXPECT_EQ(scene()->boss, nullptr) << "the boss is off the field";
    EXPECT_EQ(std::count(played.begin(), played.end(), StageClear::kSound), 1);
    engine::Node* panel = screen->getChildByName("Panel_bg");
    harness_->stepSeconds(0.6);
    EXPECT_FLOAT_EQ(panel->getChildByName("stageclear")->getScaleX(), 1.0f);
    const float turned = panel->getChildByName("light")->getRotation();
    EXPECT_GT(turned, 0.0f);
    EXPECT_LT(turned, 180.0f);
    EXPECT_EQ(onDisk().getInt(keys::now_stage), 3) << "the reward advanced the stage";

    harness_->stepSeconds(kStageClearSeconds);
    EXPECT_EQ(stageClearScreen(), nullptr);
    {
        engine::KeyValueStore disk = onDisk();
        EXPECT_FALSE(disk.getBool(keys::boss_battle, true));
        EXPECT_EQ(disk.getInt(keys::tab_change), 3);
    }
    stepIntoField(kRebuildSeconds + 0.1);
    EXPECT_NE(scene()->stageStartLayer, nullptr) << "the stage clear asked for the banner";
    EXPECT_EQ(TopBarLayer::getInstance()->getStage(), 3);
    EXPECT_TRUE(backdropIs(3));
    EXPECT_EQ(OssanController::getInstance()->get_enemy_cnt(), 50);
    EXPECT_TRUE(scene()->stageBannerHold);
    EXPECT_FALSE(onDisk().getBool(keys::stage_title, true)) << "the banner used it up";
    EXPECT_TRUE(waitForBanner(3));
}

TEST_F(StageClearTest, TheStageAdvanceRaisesTheWavesOfTheNewStage) {
    struct Case {
        const char* what;
        int stage;
        int boss;
        int soldiers, speedStep;  // before the win
        int newStage;
        int newSoldiers, newSpeedStep;
        bool rebuilt;
    } cases[] = {
        {"stage 2 changes nothing", 1, 1, 10, 14, 2, 10, 14, true},
        {"stage 3 is denser", 2, 2, 10, 14, 3, 50, 14, true},
        {"a denser wave is kept at stage 3", 2, 2, 80, 14, 3, 80, 14, true},
        {"stage 4 denser and faster", 3, 3, 50, 14, 4, 100, 17, true},
        {"stage 5 faster", 4, 4, 100, 17, 5, 100, 21, true},
        {"stage 6 faster", 5, 5, 100, 21, 6, 100, 23, true},
        {"stage 7 faster", 6, 6, 100, 23, 7, 100, 26, true},
        {"a faster step is kept at stage 7", 6, 6, 100, 28, 7, 100, 28, true},
        {"stage 8 faster", 7, 7, 100, 26, 8, 100, 30, true},
        {"stage 9 changes nothing", 8, 8, 100, 30, 9, 100, 30, true},
        {"a random boss keeps the stage", 4, 10, 100, 17, 4, 100, 17, false},
        {"the stage-9 boss keeps the last stage", 9, 22, 100, 30, 9, 100, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(1000, 1);
        store().setInt(keys::now_stage, c.stage);
        store().setInt(keys::enemy_balance_cnt, c.soldiers);
        store().setInt(keys::enemy_speed_step, c.speedStep);
        store().flush();
        start();
        recordEvents();
        seen.clear();
        win(c.boss);
        closeRewardAndTalk();
        // Boss 8's question; playing on still clears the stage.
        if (openMessage(scene()) == "要怎么办？") answer(scene(), "btn_no");
        EXPECT_EQ(stageClearScreen() != nullptr, c.rebuilt);
        {
            engine::KeyValueStore disk = onDisk();
            EXPECT_EQ(disk.getInt(keys::now_stage), c.newStage);
            EXPECT_EQ(disk.getInt(keys::enemy_balance_cnt), c.newSoldiers);
            EXPECT_EQ(disk.getInt(keys::enemy_speed_step), c.newSpeedStep);
        }
        if (c.rebuilt) {
            stepIntoField(kStageClearSeconds + kRebuildSeconds + 0.2);
            EXPECT_TRUE(backdropIs(c.newStage));
            EXPECT_EQ(TopBarLayer::getInstance()->getStage(), c.newStage);
            EXPECT_EQ(OssanController::getInstance()->get_enemy_cnt(), c.newSoldiers);
            EXPECT_EQ(OssanController::getInstance()->get_speed_step(), c.newSpeedStep);
            EXPECT_TRUE(waitForBanner(c.newStage));
        } else {
            EXPECT_NE(std::find(seen.begin(), seen.end(), events::boss_last), seen.end());
            EXPECT_EQ(std::find(seen.begin(), seen.end(), events::next_stage), seen.end());
            EXPECT_EQ(TopBarLayer::getInstance()->getStage(), c.stage);
        }
        restartProcess();
    }
}

TEST_F(StageClearTest, ADamagedScreenStillLeadsToTheNextStage) {
    layouttest::LayoutOverrides overrides;
    prepare(1000, 1);
    store().setInt(keys::now_stage, 4);
    store().setBool(keys::boss_battle, true);
    store().flush();
    start();
    overrides.install();
    overrides.writeRenamed(StageClear::kLayout, "Panel_bg/stageclear");
    dispatch(events::next_stage);
    harness_->stepFrames(1);
    EXPECT_EQ(runningName(), "<transition>") << "rebuilt at once";
    EXPECT_FALSE(onDisk().getBool(keys::boss_battle, true));
    stepIntoField(kRebuildSeconds + 0.1);
    EXPECT_TRUE(backdropIs(4));
    EXPECT_TRUE(waitForBanner(4));
}

}  // namespace
}  // namespace kk::testing
