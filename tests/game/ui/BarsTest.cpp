// The top bar and the tab bar, bound to the bars of the battlefield's own layout.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

using engine::ui::TextBMFont;
using engine::ui::Widget;

// Loads the battlefield's layout onto the test layer and finds both bars in it; each test then
// binds the bar it needs. field keeps the nodes alive, while topBar and navBar are plain pointers
// into it.
class BarsTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        field = engine::ui::loadLayout("GameScene.csb");
        ASSERT_TRUE(field);
        layer->addChild(field);
        topBar = field->getChildByName("topbar");
        navBar = field->getChildByName("navbar");
        ASSERT_TRUE(topBar && navBar);
    }
    // Both bars keep their parts in a child named Panel_bg, so the name has to be looked up under
    // the right bar.
    engine::Node* topPanel() const { return topBar->getChildByName("Panel_bg"); }
    TextBMFont* counter() const { return topPanel()->getChildByName<TextBMFont>("txt_money"); }
    Widget* tab(int n) const {
        return navBar->getChildByName("Panel_bg")
            ->getChildByName<Widget>("btn" + std::to_string(n));
    }
    // Binds the bar first and then selects tab 3, which therefore takes no taps until another tab
    // is made the current one.
    void bindTabs() {
        NavBarLayer::getInstance()->initNode(navBar);
        NavBarLayer::getInstance()->setButtons(3);
    }
    engine::KeyValueStore& store() { return harness.store(); }

    engine::RefPtr<engine::Node> field;
    engine::Node* topBar = nullptr;
    engine::Node* navBar = nullptr;
};

TEST_F(BarsTest, StoredStageLoadsClampedToTheNineStages) {
    struct Case {
        // Empty means that the key was never written. That case has to come first, because the
        // store is not cleared between cases.
        std::optional<int> stored;
        int loaded;
    } cases[] = {{std::nullopt, 1}, {12, 9}, {0, 1}, {-4, 1}, {5, 5}, {9, 9}};
    for (const Case& c : cases) {
        if (c.stored) store().setInt(keys::now_stage, *c.stored);
        // The stage is read when the singleton is made, so it is destroyed to have the next
        // getInstance load the new value.
        TopBarLayer::destroyInstance();
        EXPECT_EQ(TopBarLayer::getInstance()->getStage(), c.loaded)
            << "stored " << c.stored.value_or(-99);
    }
}

TEST_F(BarsTest, NextStageStoresPastTheLastStageAndResetStageShowsItsPicture) {
    store().setInt(keys::now_stage, 9);
    auto* bar = TopBarLayer::getInstance();
    bar->setInitScene(topBar);
    // The store goes to 10 though only nine stages load: the clamp applies on reading, so a stored
    // 10 would come back as 9.
    bar->nextStage();
    // Drops whatever was not flushed, so a value kept only in memory would not pass.
    harness.reloadStore();
    EXPECT_EQ(store().getInt(keys::now_stage, 0), 10);

    bar->resetStage(4);
    harness.reloadStore();
    EXPECT_EQ(store().getInt(keys::now_stage, 0), 4);
    auto* picture = topPanel()->getChildByName<engine::Sprite>("img_stage");
    ASSERT_TRUE(picture && picture->getTexture());
    // Textures are compared by pointer, which works because sprites of the same picture share one
    // texture.
    auto stage4 = engine::Sprite::create("stagename_4.png");
    EXPECT_EQ(picture->getTexture(), stage4->getTexture());
}

TEST_F(BarsTest, ResetShowsTheStoredHeadsAndStageAtOnce) {
    store().setInt(keys::now_stage, 5);
    auto* bar = TopBarLayer::getInstance();
    bar->setInitScene(topBar);
    bar->setStage();
    // The store changes after the bar has taken its values, and no frame is stepped before the
    // checks, so reset itself has to read and show the new ones.
    store().setDouble(keys::money, 6100000);
    store().setInt(keys::now_stage, 1);
    bar->reset();
    EXPECT_EQ(counter()->getString(), "6,100,000k");
    auto* picture = topPanel()->getChildByName<engine::Sprite>("img_stage");
    EXPECT_EQ(picture->getTexture(), engine::Sprite::create("stagename_1.png")->getTexture());
}

TEST_F(BarsTest, CounterShowsTheGroupedCountWithTheHeadsSign) {
    struct Case {
        // 2.5 loses its fraction and shows as 2. The last amount is far beyond a 32-bit integer,
        // so the count must not pass through one on its way to the text.
        double money;
        const char* text;
    } cases[] = {{0, "0k"},        {999, "999k"},
                 {1000, "1,000k"}, {12345678, "12,345,678k"},
                 {2.5, "2k"},      {1234567890123, "1,234,567,890,123k"}};
    for (const Case& c : cases) {
        store().setDouble(keys::money, c.money);
        TopBarLayer::destroyInstance();
        TopBarLayer::getInstance()->setInitScene(topBar);
        EXPECT_EQ(counter()->getString(), c.text);
    }
}

TEST_F(BarsTest, CounterRefreshesFromTheCountAtItsOwnMoment) {
    auto* bar = TopBarLayer::getInstance();
    bar->setInitScene(topBar);
    // setMoney adds to the count instead of replacing it: 500 and 700 make 1200.
    bar->setMoney(500);
    bar->setMoney(700);
    EXPECT_EQ(counter()->getString(), "0k") << "the text changes at the refresh, not at once";
    // 0.05 s is three frames, enough for the refresh but too short for the stretched text to
    // settle.
    harness.stepSeconds(0.05);
    EXPECT_EQ(counter()->getString(), "1,200k");
    EXPECT_GT(counter()->getScaleY(), 1.2f) << "stretched, settling back";
    harness.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(counter()->getScaleY(), 1.0f);
    EXPECT_EQ(bar->getMoney(), 1200);
}

TEST_F(BarsTest, BurstOfPaymentsInOneFrameSoundsOnceUntilTheNextRefresh) {
    auto* bar = TopBarLayer::getInstance();
    bar->setInitScene(topBar);
    bar->setMoney(10);
    bar->setMoney(10);
    // A negative amount falls under the same pending sound as the payments before it.
    bar->setMoney(-5);
    EXPECT_EQ(played(TopBarLayer::kHeadsSound), 1);
    harness.stepSeconds(0.05);  // the refresh 0.01 s later clears the pending sound
    bar->setMoney(10);
    EXPECT_EQ(played(TopBarLayer::kHeadsSound), 2);
    for (auto& e : effects) {
        EXPECT_FALSE(e.loop);
        EXPECT_EQ(e.pitch, 1.0f);
        EXPECT_EQ(e.pan, 0.0f);
        EXPECT_EQ(e.gain, 1.0f);
    }
}

TEST_F(BarsTest, PaymentsAreSilentWithSoundEffectsOffAndSoundAgainWhenOn) {
    auto* bar = TopBarLayer::getInstance();
    bar->setInitScene(topBar);
    // Set after the bar is bound and changed again below, so the flag has to be looked up at each
    // payment.
    store().setBool(keys::se_off, true);
    bar->setMoney(10);
    // Two frames are about 0.033 s, past the refresh, so nothing pending from the silent payment
    // can hold back the next sound.
    harness.stepFrames(2);
    EXPECT_EQ(played(TopBarLayer::kHeadsSound), 0);
    store().setBool(keys::se_off, false);
    bar->setMoney(10);
    EXPECT_EQ(played(TopBarLayer::kHeadsSound), 1);
}

TEST_F(BarsTest, HeadsReachTheStoreOnlyThroughTheSave) {
    auto* bar = TopBarLayer::getInstance();
    bar->setInitScene(topBar);
    bar->setMoney(250);
    harness.reloadStore();
    // The default of -1 can be told from a stored 0, so it shows that the key is missing from the
    // saved store.
    EXPECT_EQ(store().getDouble(keys::money, -1), -1);
    bar->saveUserDefault();
    harness.reloadStore();
    EXPECT_EQ(store().getDouble(keys::money, -1), 250);
}

TEST_F(BarsTest, SettingsButtonAsksForTabSixAndTheBarSwallowsTaps) {
    TopBarLayer::getInstance()->setInitScene(topBar);
    int* requests = countEvents(events::tab_change);
    int behind = 0;
    // Stands for the screen under the bar and counts a touch that gets past it, over both taps
    // below.
    engine::Director::getInstance()->getEventDispatcher().addTouchListener(
        {[&](engine::Touch*) { return ++behind, true; }, {}, {}, {}}, layer.get(), false);

    harness.tap(centreOf(topPanel()->getChildByName("btn_config")));
    EXPECT_EQ(*requests, 1);
    EXPECT_EQ(store().getInt(keys::tab_change, 0), 6);
    harness.reloadStore();
    EXPECT_EQ(store().getInt(keys::tab_change, 0), 6) << "flushed before the event";
    EXPECT_EQ(played("select.mp3"), 1);

    // The counter is not a button, so here the bar itself has to swallow the tap.
    harness.tap(centreOf(topPanel()->getChildByName("txt_money")));
    EXPECT_EQ(behind, 0);
}

TEST_F(BarsTest, TabsShowExactlyTheStoredVisibleOnes) {
    bindTabs();
    // A tab with no stored key counts as hidden, so all five go, the selected one too.
    NavBarLayer::getInstance()->setButtonVisible();
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(tab(i)->isVisible()) << "tab " << i;

    store().setBool(KeyPattern::format(keys::navbar_visible, 3), true);
    store().setBool(KeyPattern::format(keys::navbar_visible, 5), true);
    NavBarLayer::getInstance()->setButtonVisible();
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(tab(i)->isVisible(), i == 3 || i == 5) << "tab " << i;
}

TEST_F(BarsTest, TappedTabAsksOnceAndStaysUntouchableUntilTheChangeIsDone) {
    for (int i = 1; i <= 5; ++i) store().setBool(KeyPattern::format(keys::navbar_visible, i), true);
    bindTabs();
    NavBarLayer::getInstance()->setButtonVisible();
    int* requests = countEvents(events::tab_change);

    harness.tap(centreOf(tab(3)));
    EXPECT_EQ(*requests, 0) << "the selected tab cannot be tapped";
    EXPECT_FALSE(tab(3)->isBright());

    harness.tap(centreOf(tab(2)));
    // The second tap finds the tab already untouchable and adds no request.
    harness.tap(centreOf(tab(2)));
    EXPECT_EQ(*requests, 1);
    EXPECT_EQ(store().getInt(keys::tab_change, 0), 2);
    EXPECT_FALSE(tab(2)->isTouchEnabled());

    // Marks the change as done: tab 2 becomes the selected one, and the other four, 3 included,
    // can be tapped again.
    NavBarLayer::getInstance()->setButtonEnable(2);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(tab(i)->isTouchEnabled(), i != 2) << "tab " << i;
        EXPECT_EQ(tab(i)->isBright(), i != 2) << "tab " << i;
    }
    harness.tap(centreOf(tab(4)));
    EXPECT_EQ(*requests, 2);
    EXPECT_EQ(store().getInt(keys::tab_change, 0), 4);
}

// The tutorial's spotlight frames a tab with this rectangle and puts the finger on its top-right
// corner, so it must be the tab as drawn in the shipped layout.
TEST_F(BarsTest, ButtonRectFramesTheTabAsDrawn) {
    bindTabs();
    for (int n = 1; n <= 5; ++n) {
        const engine::Rect rect = NavBarLayer::getInstance()->getButtonRect(n);
        const engine::Rect drawn = tab(n)->getBoundingBox();
        // The bounding box is in the parent's coordinates while getButtonRect gives world ones, so
        // the corner is converted. The sizes are compared as they are, which holds as long as no
        // node above the tab is scaled.
        const engine::Vec2 corner = tab(n)->getParent()->convertToWorldSpace(drawn.origin);
        EXPECT_FLOAT_EQ(rect.origin.x, corner.x) << "tab " << n;
        EXPECT_FLOAT_EQ(rect.origin.y, corner.y) << "tab " << n;
        EXPECT_FLOAT_EQ(rect.size.width, drawn.size.width) << "tab " << n;
        EXPECT_FLOAT_EQ(rect.size.height, drawn.size.height) << "tab " << n;
    }
}

TEST_F(BarsTest, ButtonRectMovesLeftOnATablet) {
    bindTabs();
    engine::Rect phone = NavBarLayer::getInstance()->getButtonRect(2);
    engine::Vec2 world = tab(2)->getParent()->convertToWorldSpace(tab(2)->getPosition());
    // The tab's position is the middle of its bottom edge, so half the width comes off x and
    // nothing off y.
    EXPECT_FLOAT_EQ(phone.origin.x, world.x - tab(2)->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(phone.origin.y, world.y);
    EXPECT_FLOAT_EQ(phone.size.width, tab(2)->getContentSize().width);

    // Set after the bar is bound, so getButtonRect has to look at the flag on each call. The
    // phone's rectangle was taken before this for comparison.
    store().setBool(keys::device_ipad, true);
    engine::Rect tablet = NavBarLayer::getInstance()->getButtonRect(2);
    EXPECT_FLOAT_EQ(tablet.origin.x, phone.origin.x - 106);
    EXPECT_FLOAT_EQ(tablet.origin.y, phone.origin.y);
}

}  // namespace
