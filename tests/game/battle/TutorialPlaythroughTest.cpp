// The tutorial from a fresh start, as a new player meets it: the game
// launched as the desktop does, with no developer option, and played only by
// tapping what the story asks for: the conversation's next button, what the
// spotlight frames, and the battlefield. It goes as far as the game is built:
// the shop tab, where the shop keeper's screen will sell the first boss ticket.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/app/AppDelegate.h"
#include "game/battle/StoryWindows.h"
#include "game/menus/EmptyMenuPanel.h"
#include "game/story/StoryKaiwa.h"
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
    engine::ui::Button* nextButton() const {
        return dynamic_cast<engine::ui::Button*>(harness_->findNode("btn_next"));
    }

    // One move of a player who does what the story asks.
    void playOneMove() {
        if (auto* next = nextButton()) {
            if (next->isTouchEnabled()) harness_->tapNode("btn_next");
            harness_->stepSeconds(0.1);
            return;
        }
        Blackout* spotlight = Blackout::getInstance();
        if (spotlight->getOverlay()) {
            const engine::Rect hole = spotlight->getHole();
            harness_->tap(
                {hole.origin.x + hole.size.width / 2, hole.origin.y + hole.size.height / 2});
            harness_->stepSeconds(0.6);
            return;
        }
        // A menu open without a spotlight waits for the one it will show.
        if (!scene()->currentPanel) harness_->tap({320, 600});
        harness_->stepSeconds(0.1);
    }
};

TEST_F(TutorialPlaythroughTest, AFreshGameIsLedByItsStoryUpToTheShop) {
    ASSERT_TRUE(harness_->start(std::make_unique<AppDelegate>()));
    for (int frame = 0; frame < 60 * 20 && !scene(); ++frame) harness_->stepFrames(1);
    ASSERT_NE(scene(), nullptr) << "the logo never gave way to the field";
    EXPECT_TRUE(scene()->tutorialRunning);

    std::vector<int> order;
    for (int moves = 0; moves < 6000; ++moves) {
        if (ended(8) && dynamic_cast<EmptyMenuPanel*>(scene()->currentPanel)) break;
        playOneMove();
        for (int id = 1; id <= 9; ++id)
            if (ended(id) && std::find(order.begin(), order.end(), id) == order.end())
                order.push_back(id);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_GT(store().getInt(KeyPattern::format(keys::player_level, 1), 0), 1);
    EXPECT_GT(store().getInt(KeyPattern::format(keys::player_skil_level, 1, 1), 0), 0);
    for (int tab : {1, 2, 3})
        EXPECT_TRUE(store().getBool(KeyPattern::format(keys::navbar_visible, tab))) << tab;
    EXPECT_FALSE(store().getBool(KeyPattern::format(keys::navbar_visible, 4)));
    // The shop tab is open: its screen is the piece the tutorial waits for.
    EXPECT_NE(dynamic_cast<EmptyMenuPanel*>(scene()->currentPanel), nullptr);
    EXPECT_TRUE(store().getBool(keys::tutorial_tyu));
    EXPECT_FALSE(store().getBool(keys::tutorial_kaiwa_tyu, true));
}

}  // namespace
}  // namespace kk::testing
