// The tutorial from a fresh start, as a new player meets it: the game
// launched as the desktop does, with no developer option, and played only by
// tapping what the story asks for: yes to its questions, the conversation's
// next button, what the spotlight frames, and the battlefield, from the first
// tap through the shop's ticket and the first boss battle to the second stage.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/app/AppDelegate.h"
#include "game/boss/BossBattle.h"
#include "game/boss/BossWinLayer.h"
#include "game/story/StoryKaiwa.h"
#include "game/story/StoryWindows.h"
#include "tests/game/battle/StoryPlayer.h"
#include "tests/game/menus/MenuFixture.h"

namespace kk::testing {
namespace {

class TutorialPlaythroughTest : public MenuTest {
protected:
    void TearDown() override {
        MenuTest::TearDown();
        StoryWindows::reset();
        StoryKaiwa::destroyInstance();
    }
    bool ended(int id) { return store().getBool(KeyPattern::format(keys::story_end, id), false); }
};

TEST_F(TutorialPlaythroughTest, AFreshGameIsLedByItsStoryThroughTheFirstBossToTheSecondStage) {
    ASSERT_TRUE(harness_->start(std::make_unique<AppDelegate>()));
    for (int frame = 0; frame < 60 * 20 && !scene(); ++frame) harness_->stepFrames(1);
    ASSERT_NE(scene(), nullptr) << "the logo never gave way to the field";
    EXPECT_TRUE(scene()->tutorialRunning);

    StoryPlayer player(*harness_);
    std::vector<int> order;
    bool fought = false, rewarded = false, talkedAfter = false;
    double secondsOnSecondStage = 0;
    for (int moves = 0; moves < 8000 && secondsOnSecondStage < 1.0; ++moves) {
        player.playOneMove();
        for (int id = 1; id <= 9; ++id)
            if (ended(id) && std::find(order.begin(), order.end(), id) == order.end())
                order.push_back(id);
        GameScene* field = scene();
        fought = fought || (field && field->bossMode);
        rewarded = rewarded || harness_->findNode(BossWinLayer::kName);
        talkedAfter = talkedAfter || (rewarded && player.nextButton() &&
                                      store().getInt(keys::boss_kaiwa_pattern, 1) !=
                                          BossBattle::kBeforeFightConversation);
        const bool onSecondStage = store().getInt(keys::now_stage, 1) == 2 && field &&
                                   !field->stageBannerHold && !field->bossMode;
        secondsOnSecondStage = onSecondStage ? secondsOnSecondStage + 0.1 : 0;
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(fought) << "no boss battle";
    EXPECT_TRUE(rewarded) << "no reward shown";
    EXPECT_TRUE(talkedAfter) << "no conversation after the battle";
    EXPECT_GE(secondsOnSecondStage, 1.0) << "the second stage never began";
    EXPECT_EQ(onDisk().getInt(keys::now_stage), 2);
    EXPECT_EQ(onDisk().getInt(KeyPattern::format(keys::boss_ticket, 1)), 0);
    EXPECT_GT(store().getInt(KeyPattern::format(keys::player_level, 1), 0), 1);
    EXPECT_GT(store().getInt(KeyPattern::format(keys::player_skil_level, 1, 1), 0), 0);
    EXPECT_FALSE(store().getBool(keys::tutorial_tyu, true));
    EXPECT_FALSE(store().getBool(keys::tutorial_kaiwa_tyu, true));
    for (int tab = 1; tab <= 4; ++tab)
        EXPECT_TRUE(store().getBool(KeyPattern::format(keys::navbar_visible, tab))) << tab;
}

}  // namespace
}  // namespace kk::testing
