#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;
using kk::testing::Harness;

namespace {

// Records which nodes drew, in order, with the colour they drew with.
struct DrawLog : DrawContext {
    std::vector<std::string> names;
    void drawQuad(const Texture2D*, const Vertex2D (&)[4], BlendMode) override {}
    void drawSolidRect(const AffineTransform&, Size, Color4B) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    bool pushLayer() override { return true; }
    void popLayer(uint8_t) override {}
};

struct Named : Node {
    DrawLog* log = nullptr;
    void draw(DrawContext&, const AffineTransform&) override {
        if (log) log->names.push_back(getName());
    }
};

RefPtr<Named> named(const std::string& name, DrawLog& log) {
    RefPtr<Named> n(new Named);
    n->setName(name);
    n->log = &log;
    return n;
}

TEST(Node, DrawsByZOrderWithTiesInInsertionOrder) {
    Harness harness;
    DrawLog log;
    auto root = named("root", log);
    root->addChild(named("a0", log), 0);
    root->addChild(named("b-1", log), -1);
    root->addChild(named("c2", log), 2);
    root->addChild(named("d0", log), 0);
    root->addChild(named("e-1", log), -1);
    root->visit(log, {}, 255, Color3B::WHITE);
    EXPECT_EQ(log.names, (std::vector<std::string>{"b-1", "e-1", "root", "a0", "d0", "c2"}));

    log.names.clear();
    root->getChildByName("a0")->setLocalZOrder(3);
    root->visit(log, {}, 255, Color3B::WHITE);
    EXPECT_EQ(log.names, (std::vector<std::string>{"b-1", "e-1", "root", "d0", "c2", "a0"}));
}

TEST(Node, OpacityAndColourCascade) {
    Harness harness;
    DrawLog log;
    auto parent = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 0, 128});
    parent->visit(log, {}, 255, Color3B::WHITE);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedColor(), (Color3B{255, 0, 128}));

    child->setCascadeOpacityEnabled(false);
    parent->visit(log, {}, 255, Color3B::WHITE);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
}

TEST(Node, TransformsRoundTripThroughParents) {
    Harness harness;
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setRotation(90);  // clockwise
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    parent->addChild(child);

    // The child's centre sits 10 units along the parent's x axis, which the
    // clockwise quarter turn points down, doubled by the scale.
    Vec2 centre = child->convertToWorldSpace({5, 10});
    EXPECT_NEAR(centre.x, 100, 1e-3);
    EXPECT_NEAR(centre.y, 180, 1e-3);
    Vec2 back = child->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 5, 1e-3);
    EXPECT_NEAR(back.y, 10, 1e-3);

    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.minX(), 5, 1e-4);
    EXPECT_NEAR(box.maxY(), 10, 1e-4);
    child->setRotation(90);
    box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 10, 1e-4);
}

TEST(Node, ChildLookupIsByDirectChildOnly) {
    Harness harness;
    auto root = Node::create();
    auto panel = Node::create();
    auto deep = Node::create();
    panel->setName("Panel_bg");
    deep->setName("btn_ok");
    root->addChild(panel);
    panel->addChild(deep, 0, 7);
    EXPECT_EQ(root->getChildByName("Panel_bg"), panel.get());
    EXPECT_EQ(root->getChildByName("btn_ok"), nullptr);
    EXPECT_EQ(panel->getChildByName("btn_ok"), deep.get());
    EXPECT_EQ(panel->getChildByTag(7), deep.get());
}

TEST(Node, RemovalWithCleanupStopsEverythingWithoutItStopsNothing) {
    Harness harness;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (bool cleanup : {true, false}) {
        auto node = Node::create();
        scene->addChild(node);
        int runs = 0;
        node->schedule([&](float) { ++runs; }, "t", 0);
        node->runAction(engine::RefPtr<Action>());  // null is ignored
        node->removeFromParent(cleanup);
        EXPECT_EQ(node->isScheduled("t"), !cleanup);
        scene->addChild(node);
        harness.stepFrames(2);
        EXPECT_EQ(runs, cleanup ? 0 : 2);
        node->removeFromParent();
    }
}

TEST(Node, ANodeHasOneParent) {
    Harness harness;
    auto a = Node::create();
    auto b = Node::create();
    auto child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

}  // namespace
