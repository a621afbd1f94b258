// The developer start options: what they take from the command line and what
// they leave in the store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "host/desktop/services/DeveloperStart.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/TopBarLayer.h"
#include "tests/game/ui/ShellTestScene.h"
#include "tests/support/Harness.h"

namespace {

using Args = std::vector<std::string>;

TEST(DeveloperStartOptions, TakesItsOwnOptionsAndLeavesTheHostsAlone) {
    struct Case {
        Args args;
        bool ok;
        bool pastTutorial;
        int stage;
        Args rest;
    } cases[] = {
        {{}, true, false, 0, {}},
        {{"--past-tutorial"}, true, true, 0, {}},
        {{"--headless", "--stage", "5", "--frames", "9"},
         true,
         false,
         5,
         {"--headless", "--frames", "9"}},
        {{"--stage=9", "--past-tutorial"}, true, true, 9, {}},
        {{"--stage", "0"}, false, false, 0, {}},
        {{"--stage", "10"}, false, false, 0, {}},
        {{"--stage", "5x"}, false, false, 0, {}},
        {{"--stage=-1"}, false, false, 0, {}},
        {{"--stage"}, false, false, 0, {}},
    };
    for (const Case& c : cases) {
        Args args = c.args;
        DeveloperOptions options;
        std::string error;
        bool ok = DeveloperStart::consume(args, options, error);
        std::string seen;
        for (auto& a : c.args) seen += a + " ";
        ASSERT_EQ(ok, c.ok) << seen;
        if (!ok) {
            EXPECT_NE(error.find("1 to 9"), std::string::npos) << seen;
            continue;
        }
        EXPECT_EQ(options.pastTutorial, c.pastTutorial) << seen;
        EXPECT_EQ(options.stage, c.stage) << seen;
        EXPECT_EQ(args, c.rest) << seen;
    }
    EXPECT_NE(std::string(DeveloperStart::helpText()).find("--past-tutorial"), std::string::npos);
    EXPECT_NE(std::string(DeveloperStart::helpText()).find("--stage N"), std::string::npos);
}

class DeveloperStartTest : public ::testing::Test {
protected:
    engine::KeyValueStore& store() { return harness.store(); }
    bool flag(const char* pattern, int n) {
        return store().getBool(KeyPattern::format(pattern, n));
    }
    kk::testing::Harness harness;
};

TEST_F(DeveloperStartTest, FreshStorePastTheTutorialHasEveryTabAndNoTutorialLeft) {
    DeveloperStart::apply({true, 0});
    harness.reloadStore();  // flushed
    EXPECT_TRUE(store().getBool(keys::game_init));
    EXPECT_EQ(store().getInt(keys::now_stage), 1);
    EXPECT_EQ(store().getInt(keys::background_time), 1'700'000'000);
    EXPECT_FALSE(store().getBool(keys::tutorial_fg, true));
    EXPECT_FALSE(store().getBool(keys::tutorial_tyu, true));
    EXPECT_FALSE(store().getBool(keys::tutorial_kaiwa_tyu, true));
    EXPECT_TRUE(store().getBool(keys::story_9_end_last));
    for (int id = 1; id <= 9; ++id) {
        EXPECT_TRUE(flag(keys::story_start, id)) << id;
        EXPECT_TRUE(flag(keys::story_end, id)) << id;
    }
    for (int tab = 1; tab <= 5; ++tab) EXPECT_TRUE(flag(keys::navbar_visible, tab)) << tab;
    EXPECT_TRUE(flag(keys::shop_kaiwa_end, 1));
    EXPECT_GE(store().getInt(keys::enemy_balance_cnt), 20);
    EXPECT_GE(store().getInt(KeyPattern::format(keys::player_level, 1)), 2);
    EXPECT_EQ(store().getInt(KeyPattern::format(keys::player_level, 2), -1), 0);
}

TEST_F(DeveloperStartTest, StageStartKeepsProgressAndRaisesTheStagesSoldiers) {
    struct Case {
        int stage;
        int enemies;
        int speed;
    } cases[] = {{1, 20, 14}, {3, 50, 14}, {4, 100, 17}, {6, 100, 23}, {9, 100, 30}};
    for (const Case& c : cases) {
        store().setBool(keys::game_init, true);
        store().setDouble(keys::money, 4321);
        store().setInt(KeyPattern::format(keys::artifact_lv, 7), 3);
        store().setInt(keys::enemy_balance_cnt, 10);
        store().setInt(keys::enemy_speed_step, 14);
        DeveloperStart::apply({false, c.stage});
        harness.reloadStore();
        EXPECT_EQ(store().getInt(keys::now_stage), c.stage);
        EXPECT_EQ(store().getInt(keys::enemy_balance_cnt), c.enemies) << "stage " << c.stage;
        EXPECT_EQ(store().getInt(keys::enemy_speed_step), c.speed) << "stage " << c.stage;
        EXPECT_TRUE(store().getBool(keys::stage_title));
        EXPECT_EQ(store().getDouble(keys::money), 4321);
        EXPECT_EQ(store().getInt(KeyPattern::format(keys::artifact_lv, 7)), 3);
    }
    store().setInt(keys::enemy_balance_cnt, 100);
    store().setInt(keys::enemy_speed_step, 30);
    DeveloperStart::apply({false, 3});
    EXPECT_EQ(store().getInt(keys::enemy_balance_cnt), 100) << "a higher value stays";
    EXPECT_EQ(store().getInt(keys::enemy_speed_step), 30);
}

TEST_F(DeveloperStartTest, StageOnAFreshStoreSkipsTheTutorialAndNoOptionWritesNothing) {
    DeveloperStart::apply({});
    EXPECT_EQ(store().size(), 0u);
    DeveloperStart::apply({false, 5});
    EXPECT_EQ(store().getInt(keys::now_stage), 5);
    EXPECT_TRUE(store().getBool(keys::game_init));
    EXPECT_FALSE(store().getBool(keys::tutorial_fg, true));
    EXPECT_TRUE(flag(keys::navbar_visible, 4));
}

}  // namespace

namespace {

class DeveloperStartGameTest : public shelltest::ShellTest {};

TEST_F(DeveloperStartGameTest, GameStartsPastTheTutorialAtTheChosenStageWithEveryTab) {
    DesktopServices::install();
    DeveloperStart::apply({true, 5});
    ASSERT_TRUE(harness.start(std::make_unique<AppDelegate>()));
    harness.stepSeconds(2.5);
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene()->getName(), "GameScene");
    EXPECT_EQ(TopBarLayer::getInstance()->getStage(), 5);
    EXPECT_EQ(harness.store().getInt(keys::now_stage), 5) << "no first-run defaults over it";
    EXPECT_FALSE(harness.store().getBool(keys::tutorial_tyu, true));
    for (int tab = 1; tab <= 5; ++tab) {
        engine::Node* button = harness.findNode("btn" + std::to_string(tab));
        ASSERT_TRUE(button) << tab;
        EXPECT_TRUE(button->isVisible()) << "tab " << tab;
    }
    DesktopServices::install();
}

}  // namespace
