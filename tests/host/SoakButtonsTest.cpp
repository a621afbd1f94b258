// The buttons a soak run's player can tap: only what a finger could reach on
// the screen as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"
#include "host/desktop/services/DesktopPurchaseSandbox.h"
#include "host/desktop/SoakButtons.h"

namespace kk::desktop {
namespace {

engine::RefPtr<engine::ui::Widget> button(engine::Node& parent, const std::string& name,
                                          engine::Vec2 at) {
    auto widget = engine::ui::Widget::create();
    widget->setName(name);
    widget->setContentSize({100, 40});
    widget->setPosition(at);
    widget->setTouchEnabled(true);
    parent.addChild(widget);
    return widget;
}

std::vector<std::string> names(const std::vector<OnScreenButton>& found) {
    std::vector<std::string> out;
    for (const auto& b : found) out.push_back(b.name);
    return out;
}

TEST(SoakButtons, FindsWhatAFingerCouldTap) {
    auto root = engine::Node::create();
    auto panel = engine::Node::create();
    panel->setPosition({100, 200});
    root->addChild(panel);
    button(*panel, "btn_shown", {10, 10});
    button(*panel, "btn_disabled", {10, 60})->setEnabled(false);
    button(*panel, "btn_no_touch", {10, 110})->setTouchEnabled(false);
    button(*panel, "btn_off_screen", {900, 10});
    auto hidden = engine::Node::create();
    hidden->setVisible(false);
    root->addChild(hidden);
    button(*hidden, "btn_in_hidden_panel", {10, 10});
    auto decoration = engine::Node::create();
    decoration->setName("not a widget");
    root->addChild(decoration);

    const auto found = SoakButtons::find(*root);
    EXPECT_EQ(names(found), std::vector<std::string>{"btn_shown"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FLOAT_EQ(found[0].centre.x, 100 + 10 + 50);
    EXPECT_FLOAT_EQ(found[0].centre.y, 200 + 10 + 20);
    EXPECT_FALSE(found[0].paysForPack);
}

TEST(SoakButtons, KnowsThePurchaseSandboxsPayButton) {
    auto root = engine::Node::create();
    auto sandbox = engine::Node::create();
    sandbox->setName(DesktopPurchaseSandbox::kOverlayName);
    root->addChild(sandbox);
    button(*sandbox, "btn_pay", {100, 500});
    button(*sandbox, "btn_cancel", {300, 500});
    button(*root, "btn_pay", {100, 100});  // a pay button of something else

    const auto found = SoakButtons::find(*root);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [](const OnScreenButton& b) { return b.paysForPack; }),
              1);
    EXPECT_TRUE(found[0].paysForPack);
}

// A tap aimed at the field pays as well when it lands on the pay button.
TEST(SoakButtons, APaymentIsWhereverTheFingerLands) {
    auto scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_FALSE(SoakButtons::paysForPack({150, 520})) << "no sandbox open";
    auto sandbox = engine::Node::create();
    sandbox->setName(DesktopPurchaseSandbox::kOverlayName);
    scene->addChild(sandbox);
    button(*sandbox, "btn_pay", {100, 500});
    button(*sandbox, "btn_cancel", {300, 500});
    EXPECT_TRUE(SoakButtons::paysForPack({150, 520}));
    EXPECT_FALSE(SoakButtons::paysForPack({350, 520})) << "on the cancel button";
    EXPECT_FALSE(SoakButtons::paysForPack({150, 600})) << "beside the pay button";
    engine::Director::destroyInstance();
}

}  // namespace
}  // namespace kk::desktop
