// Scrolling views cut their contents at their edges: headless frames of a
// list over a blue backdrop, probed where rows lie inside the view and where
// they would spill past it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backend/HeadlessRenderer.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/Harness.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr Color3B kBackdrop{0, 0, 255};
constexpr Color3B kRed{255, 0, 0};
constexpr Color3B kGreen{0, 255, 0};
constexpr Color3B kYellow{255, 255, 0};

RefPtr<Panel> box(Size size, Color3B color) {
    auto panel = Panel::create();
    panel->setContentSize(size);
    panel->setBackgroundColor(color);
    return panel;
}

struct Probe {
    const char* what;
    Vec2 at;
    Color3B expected;
};

// A 200 x 200 frame: the blue backdrop, and on it a holder node with a
// 100 x 100 view at (50, 50) in the holder's space.
class ScrollClip : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = std::make_unique<HeadlessRenderer>(200, 200);
        ASSERT_TRUE(renderer->isReady());
        root = box({200, 200}, kBackdrop);
        holder = Node::create();
        root->addChild(holder);
    }
    void TearDown() override {
        root.reset();
        holder.reset();
        renderer.reset();
    }

    // Three rows 60 high (red, green, yellow) in a list: the green one
    // straddles the view's bottom edge.
    RefPtr<ListView> addList() {
        auto list = ListView::create();
        list->setContentSize({100, 100});
        list->setPosition(50, 50);
        for (Color3B color : {kRed, kGreen, kYellow})
            list->pushBackCustomItem(box({100, 60}, color));
        list->jumpToTop();
        holder->addChild(list);
        return list;
    }

    void expectPixels(const std::vector<Probe>& probes) {
        renderer->renderNode(root.get());
        for (const Probe& p : probes) {
            Color4B c = renderer->pixelAt(p.at.x, p.at.y);
            EXPECT_EQ((Color3B{c.r, c.g, c.b}), p.expected)
                << p.what << " at " << p.at.x << "," << p.at.y;
        }
    }

    kk::testing::Harness harness;
    std::unique_ptr<HeadlessRenderer> renderer;
    RefPtr<Node> root, holder;
};

TEST_F(ScrollClip, ARowHalfInsideTheListShowsOnlyItsInsidePart) {
    addList();
    expectPixels({
        {"the top row", {100, 120}, kRed},
        {"the straddling row inside the view", {100, 55}, kGreen},
        {"the straddling row below the view", {100, 45}, kBackdrop},
        {"where the third row would be", {100, 10}, kBackdrop},
    });
}

TEST_F(ScrollClip, ScrolledRowsAreCutAtTheTopEdge) {
    RefPtr<ListView> list = addList();
    Node* inner = list->getInnerContainer();
    inner->setPositionY(inner->getPositionY() + 30);  // the rows move 30 up
    expectPixels({
        {"the top row above the view", {100, 155}, kBackdrop},
        {"the top row inside the view", {100, 145}, kRed},
        {"the middle row", {100, 90}, kGreen},
        {"the bottom row's inside part", {100, 55}, kYellow},
        {"the bottom row below the view", {100, 45}, kBackdrop},
    });
}

TEST_F(ScrollClip, AHorizontalViewCutsAtItsSides) {
    auto view = ScrollView::create();
    view->setDirection(ScrollDirection::HORIZONTAL);
    view->setContentSize({100, 100});
    view->setInnerContainerSize({300, 100});
    view->setPosition(50, 50);
    RefPtr<Panel> wide = box({140, 100}, kGreen);
    wide->setPositionX(-20);  // out past the left edge, and past the right one
    view->getInnerContainer()->addChild(wide);
    holder->addChild(view);
    expectPixels({
        {"inside", {100, 100}, kGreen},
        {"past the left edge", {45, 100}, kBackdrop},
        {"past the right edge", {155, 100}, kBackdrop},
    });
}

TEST_F(ScrollClip, AViewInAScaledPanelCutsAtItsBoxOnTheScreen) {
    // Held at half size: the view covers (25, 25)-(75, 75) on the screen.
    holder->setScale(0.5f);
    addList();
    expectPixels({
        {"the top row", {50, 65}, kRed},
        {"the straddling row inside", {50, 27}, kGreen},
        {"the straddling row below", {50, 22}, kBackdrop},
    });
}

TEST_F(ScrollClip, ASiblingDrawnAfterTheListIsNotCut) {
    addList();
    RefPtr<Panel> below = box({200, 20}, kYellow);
    holder->addChild(below);
    expectPixels({
        {"the sibling outside the view", {20, 10}, kYellow},
        {"the sibling under the view's edge", {100, 10}, kYellow},
    });
}

}  // namespace
