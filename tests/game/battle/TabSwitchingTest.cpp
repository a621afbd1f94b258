// The tab change on the real game scene with the real panels: which panel
// each tab opens and closes, the refusals during a boss battle, the tab
// buttons handed back 0.01 s later, the tutorial's checks on the way back to
// the battlefield and the save every change makes.
#include <gtest/gtest.h>

#include "game/boss/BossScene.h"
#include "game/menus/ConfigScene.h"
#include "game/menus/EmptyMenuPanel.h"
#include "game/skills/ItemScene.h"
#include "game/menus/ShopScene.h"
#include "game/story/TutorialReturn.h"
#include "tests/game/menus/MenuFixture.h"

namespace kk::testing {
namespace {

class TabSwitchingTest : public MenuTest {
protected:
    engine::ui::Widget* tabButton(int n) const {
        return scene()
            ->mainLayout->getChildByName("navbar")
            ->getChildByName("Panel_bg")
            ->getChildByName<engine::ui::Widget>("btn" + std::to_string(n));
    }
    void startTutorialAt(int lastStoryEnded) {
        preparePastTutorial(1);
        for (int n = lastStoryEnded + 1; n <= 9; ++n)
            store().setBool(KeyPattern::format(keys::story_end, n), false);
        store().setBool(keys::story_9_end_last, false);
        store().setBool(keys::tutorial_tyu, true);
        // The steps the story waits for, not yet taken.
        store().setInt(KeyPattern::format(keys::player_skil_level, 1, 1), 0);
        store().setInt(KeyPattern::format(keys::boss_ticket, 1), 0);
        store().flush();
        start();
    }
    void pointSpotlightAtTab(int n) {
        const engine::Rect rect = NavBarLayer::getInstance()->getButtonRect(n);
        Blackout::getInstance()->openLoading(scene(), rect, 0.5f, true,
                                             {rect.maxX() - 20, rect.maxY() - 20}, [] {});
        harness_->stepSeconds(0.6);
        ASSERT_NE(Blackout::getInstance()->getOverlay(), nullptr);
    }
};

TEST_F(TabSwitchingTest, EveryTabOpensItsPanelAndTheBattlefieldClosesIt) {
    preparePastTutorial(1);
    start();
    struct Case {
        int tab;
        bool status;  // none of these: an empty frame
        bool bossList = false;
        bool itemList = false;
        bool settings = false;
        bool shop = false;
    };
    for (const Case c :
         {Case{1, true}, Case{2, false, false, false, false, true}, Case{4, false, true},
          Case{5, false, false, true}, Case{6, false, false, false, true}}) {
        SCOPED_TRACE(c.tab);
        openTab(c.tab);
        engine::RefPtr<engine::Node> panel(scene()->currentPanel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getParent(), scene()->mainLayout);
        EXPECT_EQ(panel->getLocalZOrder(), GameScene::kOrderMenuPanel);
        EXPECT_EQ(dynamic_cast<StatusScene*>(panel.get()) != nullptr, c.status);
        EXPECT_EQ(dynamic_cast<BossScene*>(panel.get()) != nullptr, c.bossList);
        EXPECT_EQ(dynamic_cast<ItemScene*>(panel.get()) != nullptr, c.itemList);
        EXPECT_EQ(dynamic_cast<ConfigScene*>(panel.get()) != nullptr, c.settings);
        EXPECT_EQ(dynamic_cast<ShopScene*>(panel.get()) != nullptr, c.shop);
        EXPECT_EQ(dynamic_cast<EmptyMenuPanel*>(panel.get()) != nullptr,
                  !c.status && !c.bossList && !c.itemList && !c.settings && !c.shop);
        openTab(3);
        EXPECT_EQ(scene()->currentPanel, nullptr);
        EXPECT_EQ(panel->getParent(), nullptr) << "still drawn";
    }
}

TEST_F(TabSwitchingTest, AnotherTabReplacesTheOpenPanelAndUnknownNumbersCloseIt) {
    preparePastTutorial(1);
    start();
    openTab(1);
    engine::RefPtr<engine::Node> first(scene()->currentPanel);
    openTab(2);
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_NE(scene()->currentPanel, nullptr);
    for (int other : {0, 7, -1}) {
        openTab(2);
        openTab(other);
        EXPECT_EQ(scene()->currentPanel, nullptr) << other;
        for (int n = 1; n <= 5; ++n) {
            EXPECT_TRUE(tabButton(n)->isTouchEnabled()) << other << " button " << n;
            EXPECT_TRUE(tabButton(n)->isBright());
        }
    }
}

TEST_F(TabSwitchingTest, BossBattleRefusesTheBossListItemsAndSettings) {
    preparePastTutorial(1);
    start();
    store().setBool(keys::boss_battle, true);
    for (int tab : {4, 5, 6}) {
        SCOPED_TRACE(tab);
        if (tab <= 5)
            tap(tabButton(tab));
        else
            TabRequest::send(tab);
        harness_->stepSeconds(0.1);
        EXPECT_EQ(scene()->currentPanel, nullptr);
        EXPECT_EQ(openMessage(scene()), "现在专心与BOSS战斗！");
        if (tab <= 5) {
            EXPECT_FALSE(tabButton(tab)->isTouchEnabled()) << "handed back";
        }
        answer(scene(), "btn_ok");
        EXPECT_EQ(openMessage(scene()), "");
    }
    // The status screen and the shop stay open to a boss battle; the next change hands every
    // button back.
    for (int tab : {1, 2}) {
        openTab(tab);
        EXPECT_NE(scene()->currentPanel, nullptr) << tab;
        EXPECT_EQ(openMessage(scene()), "");
    }
    EXPECT_TRUE(tabButton(4)->isTouchEnabled());
    EXPECT_TRUE(tabButton(5)->isTouchEnabled());
    EXPECT_FALSE(tabButton(2)->isTouchEnabled());
}

TEST_F(TabSwitchingTest, TwoChangesWithinAHundredthHandTheButtonsBackInOrder) {
    preparePastTutorial(1);
    start();
    TabRequest::send(1);
    TabRequest::send(2);
    // Nothing is handed back before the hundredth has passed: the battlefield's own stays off.
    EXPECT_FALSE(tabButton(3)->isTouchEnabled());
    EXPECT_EQ(scene()->getNumberOfRunningActions() > 0, true);
    harness_->stepFrames(2);
    // Both updates ran, the second one last: only the shop's button is off now.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(tabButton(n)->isTouchEnabled(), n != 2) << n;
        EXPECT_EQ(tabButton(n)->isBright(), n != 2) << n;
    }
    EXPECT_NE(dynamic_cast<ShopScene*>(scene()->currentPanel), nullptr);
}

TEST_F(TabSwitchingTest, EveryTabChangeSavesTheHeadsEvenARefusedOne) {
    preparePastTutorial(1);
    start();
    store().setBool(keys::boss_battle, true);
    TopBarLayer::getInstance()->setMoney(250);
    TabRequest::send(5);
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), 250);
    TopBarLayer::getInstance()->setMoney(50);
    TabRequest::send(3);
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), 300);
}

TEST_F(TabSwitchingTest, BattlefieldTabShowsTheFightersHiredMeanwhile) {
    preparePastTutorial(1);
    start();
    EXPECT_FALSE(scene()->sohei->isVisible());
    store().setInt(KeyPattern::format(keys::player_level, 3), 1);
    openTab(3);
    EXPECT_TRUE(scene()->sohei->isVisible());
    EXPECT_FALSE(scene()->ninja->isVisible());
}

TEST_F(TabSwitchingTest, SpotlightGoesForTheStatusShopBattleAndBossTabsOnly) {
    for (int tab : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(tab);
        startTutorialAt(4);
        pointSpotlightAtTab(1);
        TabRequest::send(tab);
        const bool removed = tab <= 4;
        EXPECT_EQ(Blackout::getInstance()->getOverlay() == nullptr, removed);
        EXPECT_EQ(scene()->getChildByName(Blackout::kOverlayName) == nullptr, removed);
        Blackout::destroyInstance();
        restartProcess();
    }
}

// Coming back to the battlefield during the tutorial starts the conversation
// the story waits for, half a second later.
TEST_F(TabSwitchingTest, TutorialReturnStartsTheConversationTheStoryWaitsFor) {
    struct Case {
        const char* what;
        int lastStoryEnded;
        const char* key;
        int a, b;
        int value;
        int conversation;  // 0: none
    };
    const Case cases[] = {
        {"first level-up", 4, keys::player_level, 1, 0, 2, 5},
        {"still level 1", 4, keys::player_level, 1, 0, 1, 0},
        {"first skill", 6, keys::player_skil_level, 1, 1, 1, 7},
        {"no skill yet", 6, keys::player_skil_level, 1, 1, 0, 0},
        {"first boss ticket", 8, keys::boss_ticket, 1, 0, 1, 9},
        {"conversation 5 already told", 5, keys::player_level, 1, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startTutorialAt(c.lastStoryEnded);
        const std::string key =
            c.b ? KeyPattern::format(c.key, c.a, c.b) : KeyPattern::format(c.key, c.a);
        store().setInt(key, c.value);
        TabRequest::send(3);
        for (int n : {5, 7, 9}) {
            const bool waiting = n == c.conversation;
            EXPECT_EQ(scene()->getActionByTag(TutorialReturn::conversationActionTag(n)) != nullptr,
                      waiting)
                << n;
        }
        if (c.conversation) {
            const int tag = TutorialReturn::conversationActionTag(c.conversation);
            harness_->stepSeconds(0.45);
            EXPECT_NE(scene()->getActionByTag(tag), nullptr) << "started early";
            harness_->stepSeconds(0.1);
            EXPECT_EQ(scene()->getActionByTag(tag), nullptr) << "not started after 0.5 s";
        }
        EXPECT_TRUE(scene()->tutorialRunning);
        restartProcess();
    }
}

TEST_F(TabSwitchingTest, TheFirstBossBattleEndsTheTutorialOnTheWayBack) {
    startTutorialAt(9);
    scene()->tapLocked = true;
    for (int n = 1; n <= 5; ++n)
        store().setBool(KeyPattern::format(keys::navbar_visible, n), n == 3);
    NavBarLayer::getInstance()->setButtonVisible();
    store().setBool(KeyPattern::format(keys::navbar_visible, 1), true);
    store().setBool(keys::story_9_end_last, true);
    TabRequest::send(3);
    EXPECT_FALSE(onDisk().getBool(keys::tutorial_tyu, true));
    EXPECT_FALSE(scene()->tutorialRunning);
    EXPECT_FALSE(scene()->tapLocked);
    EXPECT_FALSE(scene()->stageBannerHold);
    EXPECT_TRUE(tabButton(1)->isVisible());
    EXPECT_FALSE(tabButton(2)->isVisible());
}

// Outside the tutorial nothing waits for the player's return.
TEST_F(TabSwitchingTest, NoConversationOutsideTheTutorial) {
    preparePastTutorial(1);
    store().setBool(KeyPattern::format(keys::story_end, 5), false);
    store().setInt(KeyPattern::format(keys::player_level, 1), 2);
    store().flush();
    start();
    TabRequest::send(3);
    EXPECT_EQ(scene()->getActionByTag(TutorialReturn::conversationActionTag(5)), nullptr);
}

}  // namespace
}  // namespace kk::testing
