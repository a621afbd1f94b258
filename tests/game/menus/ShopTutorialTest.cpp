// The tutorial's shop step from a fresh game, played only by clicks: the
// story up to the shop tab, then the shop keeper's conversation, the
// spotlight on the ticket's buy button, the purchase, the spotlight on the
// battlefield tab and the conversation that follows, up to the boss list's tab.
#include <gtest/gtest.h>

#include "game/app/AppDelegate.h"
#include "game/story/StoryKaiwa.h"
#include "game/story/StoryWindows.h"
#include "tests/game/menus/ShopFixture.h"

namespace kk::testing {
namespace {

class ShopTutorialTest : public ShopTest {
protected:
    void TearDown() override {
        ShopTest::TearDown();
        StoryWindows::reset();
        StoryKaiwa::destroyInstance();
    }
    bool ended(int id) { return store().getBool(KeyPattern::format(keys::story_end, id), false); }

    // One move of a player who does what the game asks: the conversation's
    // next button, yes in a question, what the spotlight frames, or the field.
    void playOneMove() {
        if (auto* next = dynamic_cast<engine::ui::Button*>(harness_->findNode("btn_next"))) {
            if (next->isTouchEnabled()) harness_->tapNode("btn_next");
            harness_->stepSeconds(0.1);
            return;
        }
        if (auto* yes = dynamic_cast<engine::ui::Button*>(harness_->findNode("btn_yes"))) {
            if (yes->isTouchEnabled()) {
                harness_->tapNode("btn_yes");
                harness_->stepSeconds(0.4);
                return;
            }
        }
        Blackout* spotlight = Blackout::getInstance();
        if (spotlight->getOverlay()) {
            const engine::Rect hole = spotlight->getHole();
            harness_->tap({hole.minX() + hole.size.width / 2, hole.minY() + hole.size.height / 2});
            harness_->stepSeconds(0.6);
            return;
        }
        if (!scene()->currentPanel) harness_->tap({320, 600});
        harness_->stepSeconds(0.1);
    }
};

TEST_F(ShopTutorialTest, AFreshGameBuysItsFirstTicketInTheShopByClicksAlone) {
    ASSERT_TRUE(harness_->start(std::make_unique<AppDelegate>()));
    for (int frame = 0; frame < 60 * 20 && !scene(); ++frame) harness_->stepFrames(1);
    ASSERT_NE(scene(), nullptr);

    bool shopSeen = false;
    double headsInTheShop = 0;
    for (int moves = 0; moves < 8000 && !ended(9); ++moves) {
        playOneMove();
        if (!shopSeen && shop()) {
            shopSeen = true;
            headsInTheShop = TopBarLayer::getInstance()->getMoney();
            EXPECT_TRUE(ended(8));
        }
    }
    ASSERT_TRUE(shopSeen) << "the story never led to the shop";
    ASSERT_TRUE(ended(9)) << "the conversation after the purchase never ended";
    EXPECT_TRUE(store().getBool(KeyPattern::format(keys::shop_kaiwa_end, 1)));
    EXPECT_EQ(store().getInt(KeyPattern::format(keys::boss_ticket, 1)), 1);
    EXPECT_GE(headsInTheShop, 100);
    // The way back to the battlefield closed the shop; the story points at the boss list.
    EXPECT_EQ(scene()->currentPanel, nullptr);
    harness_->stepSeconds(0.6);
    EXPECT_EQ(Blackout::getInstance()->getHole(), NavBarLayer::getInstance()->getButtonRect(4));
    EXPECT_TRUE(store().getBool(KeyPattern::format(keys::navbar_visible, 4)));
    EXPECT_TRUE(store().getBool(keys::tutorial_tyu));
}

// The steps inside the shop, one by one, from a store where the story has
// just sent the player to the shop tab.
TEST_F(ShopTutorialTest, TheShopKeeperTalksThenPointsAtTheTicketThenAtTheBattlefield) {
    preparePastTutorial(1);
    putTutorialBefore(9);
    store().setDouble(keys::money, 150);
    store().flush();
    startShopping();
    openShop();
    ASSERT_NE(harness_->findNode("btn_next"), nullptr) << "no shop keeper's conversation";
    EXPECT_EQ(Blackout::getInstance()->getOverlay(), nullptr);
    while (harness_->findNode("btn_next")) playOneMove();
    EXPECT_TRUE(store().getBool(KeyPattern::format(keys::shop_kaiwa_end, 1)));

    harness_->stepSeconds(0.6);
    Blackout* spotlight = Blackout::getInstance();
    EXPECT_EQ(spotlight->getHole(), engine::Rect(420, 540, 160, 100));
    EXPECT_TRUE(shop()->isSpotlightShown());
    EXPECT_EQ(shop()->getList()->getDirection(), engine::ui::ScrollDirection::NONE);
    // The hole frames the ticket's buy button.
    engine::ui::Button* ticket = buyButton(ShopScene::kTicketRow);
    const engine::Size size = ticket->getContentSize();
    EXPECT_TRUE(engine::Rect(420, 540, 160, 100)
                    .containsPoint(ticket->convertToWorldSpace({size.width / 2, size.height / 2})));

    playOneMove();  // the button in the hole
    EXPECT_FALSE(shop()->isSpotlightShown());
    EXPECT_EQ(spotlight->getOverlay(), nullptr);
    playOneMove();  // yes
    EXPECT_EQ(storedInt(keys::boss_ticket, 1), 1);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 50);
    harness_->stepSeconds(0.6);
    EXPECT_EQ(spotlight->getHole(), NavBarLayer::getInstance()->getButtonRect(3));

    // Opened again with the ticket bought, the shop points nowhere.
    openTab(1);
    openShop();
    harness_->stepSeconds(1.0);
    EXPECT_FALSE(shop()->isSpotlightShown());
}

}  // namespace
}  // namespace kk::testing
