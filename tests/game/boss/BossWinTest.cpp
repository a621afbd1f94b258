// The reward screen played through the real game scene: every kind of
// reward paid once, reaching the disk in one flush with the stage advance or
// the level raise (a crash right after the win keeps all of it, later saves
// and a restart add nothing), the screen's texts, its button and the white
// overlay it hands to the conversation after the win.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/rules/OssanController.h"
#include "game/story/BossConversationsWindow.h"
#include "game/story/BossKaiwa.h"
#include "game/ui/Whiteout.h"
#include "tests/game/boss/BossListFixture.h"
#include "tests/game/ui/DamagedLayouts.h"

namespace kk::testing {
namespace {

class BossWinTest : public BossListTest {
protected:
    // Seeds the random numbers so that the next roll drops an artifact or not.
    static void seedRoll(bool artifactRoll) {
        for (uint32_t seed = 1;; ++seed) {
            engine::Random::seed(seed);
            const bool low = engine::Random::below(100) <= 40;
            if (low == artifactRoll) {
                engine::Random::seed(seed);
                return;
            }
        }
    }
    // A battle against the boss that was just won.
    void win(int bossId, bool artifactRoll) {
        store().setInt(keys::boss_id, bossId);
        store().setBool(keys::boss_battle, true);
        store().setBool(keys::boss_battle_random, bossId >= 9 && bossId <= 21);
        store().flush();
        seedRoll(artifactRoll);
        dispatch(events::boss_win);
    }
    static std::string text(engine::Node* dialog, const char* name) { return textOf(dialog, name); }
};

TEST_F(BossWinTest, EveryRewardIsPaidOnceInOneFlush) {
    struct Case {
        const char* what;
        int stage;
        int boss;
        bool artifactRoll;
        int artifactLevel;  // of artifact `artifact` before the win
        int lastBossLevel;
        int soldiers;
        // After the win.
        double heads;  // added
        int artifact;
        int newArtifactLevel;
        int newStage;
        int newLastBossLevel;
        int newSoldiers;
        int newSpeedStep;
        const char* name;
    };
    const Case cases[] = {
        {"a stage boss's artifact and the stage advance", 2, 2, true, 0, 1, 10, 0, 2, 1, 3, 1, 50,
         14, "「河童的水镜」\nLV1"},
        {"a stage boss's heads and the stage advance, waves already denser", 3, 3, false, 4, 1, 80,
         200000, 3, 4, 4, 1, 100, 17, nullptr},
        {"a maxed artifact pays heads", 1, 1, true, 10, 1, 10, 300, 1, 10, 2, 1, 10, 14, nullptr},
        {"a random boss's artifact keeps the stage", 4, 10, true, 2, 1, 10, 0, 10, 3, 4, 1, 10, 14,
         nullptr},
        {"the last stage's boss pays heads and levels up", 9, 22, true, 0, 4, 10, 200000000000, 21,
         0, 9, 5, 10, 14, nullptr},
        {"the last stage's boss at level 10 drops artifact 21 once", 9, 22, false, 0, 10, 10, 0, 21,
         1, 9, 10, 10, 14, "「八岐大蛇的草薙剑」\nLV1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(1000, 1);
        store().setInt(keys::now_stage, c.stage);
        store().setInt(keys::boss_9_level, c.lastBossLevel);
        store().setInt(keys::enemy_balance_cnt, c.soldiers);
        store().setInt(keys::enemy_speed_step, 14);
        for (int id = 1; id <= 21; ++id) setInt(keys::artifact_lv, id, 0);
        setInt(keys::artifact_lv, c.artifact, c.artifactLevel);
        store().flush();
        start();
        win(c.boss, c.artifactRoll);
        ASSERT_NE(rewardScreen(), nullptr);
        if (c.name) {
            EXPECT_EQ(text(rewardDialog(), "txt_name"), c.name);
        }
        const double expectedHeads = 1000 + c.heads;

        // The crash right after the win: all of it is on the disk.
        {
            engine::KeyValueStore disk = onDisk();
            EXPECT_DOUBLE_EQ(disk.getDouble(keys::money), expectedHeads);
            EXPECT_EQ(disk.getInt(KeyPattern::format(keys::artifact_lv, c.artifact)),
                      c.newArtifactLevel);
            EXPECT_EQ(disk.getInt(keys::now_stage), c.newStage);
            EXPECT_EQ(disk.getInt(keys::boss_9_level, 1), c.newLastBossLevel);
            EXPECT_EQ(disk.getInt(keys::enemy_balance_cnt), c.newSoldiers);
            EXPECT_EQ(disk.getInt(keys::enemy_speed_step, 14), c.newSpeedStep);
            EXPECT_EQ(disk.getBool(keys::stage_title), c.newStage != c.stage);
        }
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), expectedHeads);
        EXPECT_EQ(TopBarLayer::getInstance()->getStage(), c.newStage);

        // Later saves, the button and a restart pay nothing again.
        TopBarLayer::getInstance()->saveUserDefault();
        tap(rewardScreen()->getPanel()->getChildByName("btn_next"));
        harness_->stepSeconds(0.5);
        EXPECT_EQ(rewardScreen(), nullptr);
        EXPECT_EQ(onDisk().getInt(keys::boss_kaiwa_pattern), 2);
        restartProcess();
        start();
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), expectedHeads);
        EXPECT_EQ(store().getInt(KeyPattern::format(keys::artifact_lv, c.artifact)),
                  c.newArtifactLevel);
        EXPECT_EQ(store().getInt(keys::now_stage), c.newStage);
        restartProcess();
    }
}

TEST_F(BossWinTest, TheHeadsScreenAndItsButton) {
    prepare(1000, 1);
    setInt(keys::artifact_lv, 20, 8);  // worth 50 %
    store().flush();
    start();
    recordEvents();
    played.clear();
    win(1, false);
    BossWinLayer* screen = rewardScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getLocalZOrder(), 40000);
    EXPECT_EQ(text(rewardDialog(), "txt_name"), OssanController::numformat(450, false) + "首");
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), 1450);
    auto* next = screen->getPanel()->getChildByName<engine::ui::Button>("btn_next");
    EXPECT_EQ(next->getTitleText(), "是");
    EXPECT_TRUE(next->isPressedActionEnabled());
    engine::Node* light = screen->getPanel()->getChildByName("light");
    EXPECT_TRUE(light->isVisible());
    harness_->stepSeconds(0.6);
    EXPECT_EQ(light->getOpacity(), 255);
    EXPECT_NE(std::find(played.begin(), played.end(), "boss_win.mp3"), played.end());
    EXPECT_FLOAT_EQ(screen->getPanel()->getChildByName("syori")->getScaleX(), 1.0f);

    seen.clear();
    tap(next);
    tap(next);
    harness_->stepSeconds(0.5);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "boss_kaiwa"), 1);
    EXPECT_EQ(rewardScreen(), nullptr);
}

// The reward screen's button whites the field out; the conversation after
// the win takes the white away as it fades in, or at once when there is none.
TEST_F(BossWinTest, TheWhiteOverlayLastsUntilTheConversationAfterTheWinIsIn) {
    struct Case {
        const char* what;
        int boss;
        bool conversation;
    };
    const Case cases[] = {
        {"a stage boss with words after the fight", 1, true},
        {"a random boss without", 10, false},
    };
    BossKaiwa::install();  // the conversation window, as the application installs it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartProcess();
        prepare(1000, 1);
        store().flush();
        start();
        recordEvents();
        win(c.boss, false);
        ASSERT_NE(rewardScreen(), nullptr);
        harness_->stepSeconds(0.6);
        seen.clear();
        tap(rewardScreen()->getPanel()->getChildByName("btn_next"));
        for (int frame = 0; frame < 60 && std::find(seen.begin(), seen.end(), "boss_kaiwa") ==
                                              seen.end();
             ++frame)
            harness_->stepFrames(1);
        ASSERT_NE(std::find(seen.begin(), seen.end(), "boss_kaiwa"), seen.end());
        EXPECT_EQ(Whiteout::getInstance()->getOverlay() != nullptr, c.conversation)
            << "when the conversation begins";
        harness_->stepSeconds(0.2);  // the window's 0.15 s fade-in
        EXPECT_EQ(Whiteout::getInstance()->getOverlay(), nullptr);
    }
    BossConversationsWindow::install(nullptr);
}

TEST_F(BossWinTest, ADamagedScreenStillPaysAndTheBattleGoesOn) {
    layouttest::LayoutOverrides overrides;
    prepare(1000, 1);
    store().flush();
    start();
    overrides.install();
    overrides.writeRenamed(BossWinLayer::kLayout, "Panel_bg/dialogbox/txt_name");
    recordEvents();
    win(1, false);
    EXPECT_EQ(rewardScreen(), nullptr);
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), 1300);
    EXPECT_EQ(onDisk().getInt(keys::now_stage), 2);
    harness_->stepSeconds(0.5);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "boss_kaiwa"), seen.end());
}

}  // namespace
}  // namespace kk::testing
