#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;
using Log = std::vector<std::string>;

namespace {

// Three layers on one screen, front to back: a button in the middle, an
// overlay panel and a full-screen background panel.
struct StackCase {
    const char* what;
    bool buttonSwallows;
    bool overlaySwallows;
    bool buttonTouchable;
    bool buttonVisible;
    Vec2 tapAt;
    Log expected;
};

class StackedWidgets : public kk::testing::UiTestScene,
                       public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackedWidgets, TouchReachesTheRightWidgetsInOrder) {
    const StackCase& c = GetParam();
    auto back = Panel::create();
    back->setName("back");
    back->setContentSize({640, 1136});
    back->setTouchEnabled(true);
    auto overlay = Panel::create();
    overlay->setName("overlay");
    overlay->setContentSize({640, 1136});
    overlay->setTouchEnabled(true);
    overlay->setSwallowTouches(c.overlaySwallows);
    auto button = Button::create();
    button->setName("button");
    button->setContentSize({200, 100});
    button->setPosition(320, 568);  // centred: covers (220, 518)-(420, 618)
    button->setSwallowTouches(c.buttonSwallows);
    button->setTouchEnabled(c.buttonTouchable);
    button->setVisible(c.buttonVisible);
    record(back.get());
    record(overlay.get());
    record(button.get());
    scene->addChild(back);
    scene->addChild(overlay);
    scene->addChild(button);

    harness.tap(c.tapAt);
    EXPECT_EQ(log, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Routing, StackedWidgets,
    ::testing::Values(StackCase{"a swallowing button keeps the tap to itself",
                                true,
                                false,
                                true,
                                true,
                                {320, 568},
                                {"button:BEGAN", "button:ENDED", "button:click"}},
                      StackCase{"a button that does not swallow lets it through to both panels",
                                false,
                                false,
                                true,
                                true,
                                {320, 568},
                                {"button:BEGAN", "overlay:BEGAN", "back:BEGAN", "button:ENDED",
                                 "button:click", "overlay:ENDED", "overlay:click", "back:ENDED",
                                 "back:click"}},
                      StackCase{"beside the button the overlay passes the tap on",
                                true,
                                false,
                                true,
                                true,
                                {50, 50},
                                {"overlay:BEGAN", "back:BEGAN", "overlay:ENDED", "overlay:click",
                                 "back:ENDED", "back:click"}},
                      StackCase{"a swallowing overlay hides the background",
                                true,
                                true,
                                true,
                                true,
                                {50, 50},
                                {"overlay:BEGAN", "overlay:ENDED", "overlay:click"}},
                      StackCase{"an untouchable button is passed over",
                                true,
                                true,
                                false,
                                true,
                                {320, 568},
                                {"overlay:BEGAN", "overlay:ENDED", "overlay:click"}},
                      StackCase{"a hidden button is passed over",
                                true,
                                false,
                                true,
                                false,
                                {320, 568},
                                {"overlay:BEGAN", "back:BEGAN", "overlay:ENDED", "overlay:click",
                                 "back:ENDED", "back:click"}},
                      StackCase{"the button's edge is on it",
                                true,
                                false,
                                true,
                                true,
                                {420, 618},
                                {"button:BEGAN", "button:ENDED", "button:click"}}));

class WidgetTouch : public kk::testing::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        panel = Panel::create();
        panel->setName("panel");
        panel->setContentSize({100, 100});
        panel->setPosition(100, 100);  // (100, 100)-(200, 200)
        panel->setTouchEnabled(true);
        record(panel.get());
        scene->addChild(panel);
    }
    RefPtr<Panel> panel;
};

TEST_F(WidgetTouch, HitTestFollowsTheWorldTransformOfParentsAndScale) {
    auto holder = Node::create();
    holder->setPosition(300, 300);
    holder->setScale(2);
    panel->removeFromParent();
    panel->setPosition(10, 10);  // world (320, 320)-(520, 520)
    holder->addChild(panel);
    scene->addChild(holder);

    harness.tap({330, 330});
    harness.tap({515, 515});
    harness.tap({530, 400});
    EXPECT_EQ(log, (Log{"panel:BEGAN", "panel:ENDED", "panel:click", "panel:BEGAN", "panel:ENDED",
                        "panel:click"}));
}

TEST_F(WidgetTouch, ListensOnlyWhileInTheRunningScene) {
    RefPtr<Panel> keep = panel;
    panel->removeFromParent(false);
    harness.tap({150, 150});
    EXPECT_TRUE(log.empty());
    scene->addChild(panel);
    harness.tap({150, 150});
    EXPECT_EQ(log, (Log{"panel:BEGAN", "panel:ENDED", "panel:click"}));
}

TEST_F(WidgetTouch, TouchEnabledLateStartsListeningAtOnce) {
    auto late = Panel::create();
    late->setName("late");
    late->setContentSize({50, 50});
    record(late.get());
    scene->addChild(late);
    harness.tap({10, 10});
    late->setTouchEnabled(true);
    harness.tap({10, 10});
    EXPECT_EQ(log, (Log{"late:BEGAN", "late:ENDED", "late:click"}));
}

TEST_F(WidgetTouch, TouchingDisabledMidPressCancelsIt) {
    harness.touchDown({150, 150});
    panel->setTouchEnabled(false);
    harness.touchUp({150, 150});
    EXPECT_EQ(log, (Log{"panel:BEGAN", "panel:CANCELED"}));
}

TEST_F(WidgetTouch, HostCancelEndsThePressWithoutAClick) {
    harness.touchDown({150, 150});
    Director::getInstance()->getEventDispatcher().touchCancelled(0, {150, 150});
    EXPECT_EQ(log, (Log{"panel:BEGAN", "panel:CANCELED"}));
}

TEST_F(WidgetTouch, AClickMayRemoveTheWidgetItself) {
    panel->addClickEventListener([this](Ref*) {
        log.push_back("removing");
        panel->removeFromParent();
        panel.reset();
    });
    harness.tap({150, 150});
    harness.stepFrames(1);
    harness.tap({150, 150});
    EXPECT_EQ(log, (Log{"panel:BEGAN", "panel:ENDED", "removing"}));
}

TEST_F(WidgetTouch, AWidgetRemovedAsItIsPressedHearsNothingMore) {
    panel->addTouchEventListener([this](Ref*, TouchEventType type) {
        log.push_back(type == TouchEventType::BEGAN ? "began" : "later");
        if (type == TouchEventType::BEGAN) {
            panel->removeFromParent();
            panel.reset();
        }
    });
    harness.touchDown({150, 150});
    harness.stepFrames(1);
    harness.touchMove({160, 160});
    harness.touchUp({160, 160});
    harness.stepFrames(1);
    // Leaving the scene cancels the press, once.
    EXPECT_EQ(log, (Log{"began", "later"}));
}

}  // namespace

namespace {

// A modal backdrop with a button of its own, under a bar drawn in front of it (as a menu
// panel's message box lies under the tab bar): the bar takes no tap while the backdrop is
// there, the backdrop's own button does, and once the backdrop goes the bar takes taps again.
class ModalBackdrop : public kk::testing::UiTestScene {};

TEST_F(ModalBackdrop, KeepsEveryTouchFromWhatIsNotInsideIt) {
    auto backdrop = Panel::create();
    backdrop->setName("backdrop");
    backdrop->setContentSize({640, 1136});
    backdrop->setTouchEnabled(true);
    backdrop->setModal(true);
    auto ok = Button::create();
    ok->setName("ok");
    ok->setContentSize({200, 100});
    ok->setPosition(320, 568);
    backdrop->addChild(ok);
    auto bar = Button::create();
    bar->setName("bar");
    bar->setContentSize({640, 140});
    bar->setPosition(320, 70);
    record(backdrop.get());
    record(ok.get());
    record(bar.get());
    scene->addChild(backdrop);
    scene->addChild(bar);  // drawn in front of the backdrop

    harness.tap({320, 70});
    EXPECT_EQ(log, (Log{"backdrop:BEGAN", "backdrop:ENDED", "backdrop:click"}))
        << "the bar took a tap";
    log.clear();
    harness.tap({320, 568});
    EXPECT_EQ(log, (Log{"ok:BEGAN", "ok:ENDED", "ok:click"}));
    log.clear();
    backdrop->removeFromParent();
    harness.tap({320, 70});
    EXPECT_EQ(log, (Log{"bar:BEGAN", "bar:ENDED", "bar:click"}));
}

}  // namespace
