#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;
using kk::testing::Harness;

namespace {

class Events : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    EventDispatcher& events() { return Director::getInstance()->getEventDispatcher(); }

    Harness harness;
    RefPtr<Scene> scene;
    std::vector<std::string> log;
};

TEST_F(Events, CustomEventsReachListenersInOrderSynchronously) {
    events().addCustomEventListener("boss_win",
                                    [&](EventCustom* e) { log.push_back("a:" + e->name); });
    events().addCustomEventListener("boss_win", [&](EventCustom*) { log.push_back("b"); });
    events().addCustomEventListener("other", [&](EventCustom*) { log.push_back("x"); });
    events().dispatchCustomEvent("boss_win");
    log.push_back("after");
    EXPECT_EQ(log, (std::vector<std::string>{"a:boss_win", "b", "after"}));
}

TEST_F(Events, ListenersMayAddAndRemoveListenersDuringADispatch) {
    ListenerId first = 0, third = 0;
    first = events().addCustomEventListener("e", [&](EventCustom*) {
        log.push_back("first");
        events().removeListener(first);  // itself
        events().removeListener(third);  // one not yet called
        events().addCustomEventListener("e", [&](EventCustom*) { log.push_back("added"); });
    });
    events().addCustomEventListener("e", [&](EventCustom*) { log.push_back("second"); });
    third = events().addCustomEventListener("e", [&](EventCustom*) { log.push_back("third"); });
    events().dispatchCustomEvent("e");
    events().dispatchCustomEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second", "added"}));
}

TEST_F(Events, NestedDispatchDeliversToEveryone) {
    events().addCustomEventListener("outer", [&](EventCustom*) {
        log.push_back("outer");
        events().dispatchCustomEvent("inner");
    });
    for (int i = 0; i < 20; ++i)  // enough to make the list grow while iterating
        events().addCustomEventListener("inner", [&, i](EventCustom*) {
            if (i == 0) log.push_back("inner");
            events().addCustomEventListener("inner", [](EventCustom*) {});
        });
    events().dispatchCustomEvent("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(events().customListenerCount("inner"), 40u);
}

TEST_F(Events, CleanupOfANodeRemovesItsListeners) {
    auto panel = Node::create();
    auto button = Node::create();
    panel->addChild(button);
    scene->addChild(panel);
    events().addCustomEventListener(
        "e", [&](EventCustom*) { log.push_back("panel"); }, panel.get());
    events().addCustomEventListener(
        "e", [&](EventCustom*) { log.push_back("button"); }, button.get());
    events().addKeyListener([&](KeyCode) { log.push_back("key"); }, button.get());
    panel->removeFromParent();  // with clean-up, recursively
    events().dispatchCustomEvent("e");
    events().keyReleased(KeyCode::Back);
    EXPECT_TRUE(log.empty());
}

// A node with a touch listener that claims touches inside its box.
struct Target {
    RefPtr<Node> node;
    ListenerId id;
};

class Touches : public Events {
protected:
    Target add(const std::string& name, int z, bool swallow, bool claims = true) {
        auto node = Node::create();
        node->setContentSize({100, 100});
        node->setPosition(0, 0);
        scene->addChild(node, z);
        TouchCallbacks cb;
        Node* raw = node.get();
        cb.began = [this, name, raw, claims](Touch* t) {
            Vec2 p = raw->convertToNodeSpace(t->getLocation());
            bool inside = Rect(0, 0, 100, 100).containsPoint(p);
            log.push_back(name + ".began" + (inside && claims ? "+" : ""));
            return inside && claims;
        };
        cb.moved = [this, name](Touch*) { log.push_back(name + ".moved"); };
        cb.ended = [this, name](Touch*) { log.push_back(name + ".ended"); };
        cb.cancelled = [this, name](Touch*) { log.push_back(name + ".cancelled"); };
        ListenerId id = events().addTouchListener(cb, raw, swallow);
        return {node, id};
    }
};

TEST_F(Touches, FrontMostFirstAndSwallowingStopsThoseBehind) {
    struct Case {
        bool frontSwallows;
        bool frontClaims;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {true, true, {"front.began+", "front.ended"}},
        {false, true, {"front.began+", "back.began+", "front.ended", "back.ended"}},
        {true, false, {"front.began", "back.began+", "back.ended"}},
    };
    for (auto& c : cases) {
        scene->removeAllChildren();
        log.clear();
        add("back", 0, true);
        add("front", 5, c.frontSwallows, c.frontClaims);
        harness.touchDown({50, 50});
        harness.touchUp({50, 50});
        EXPECT_EQ(log, c.expected) << "swallow " << c.frontSwallows << " claims " << c.frontClaims;
    }
}

TEST_F(Touches, DrawingOrderDecidesNotInsertionOrder) {
    add("late_but_behind", -1, true);
    add("early_front", 0, true);
    harness.touchDown({10, 10});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "early_front.began+");
}

TEST_F(Touches, HiddenBranchesAndDisabledListenersDoNotSeeTouches) {
    Target front = add("front", 5, true);
    add("back", 0, true);
    front.node->setVisible(false);
    harness.touchDown({50, 50});
    harness.touchUp({50, 50});
    front.node->setVisible(true);
    events().setEnabled(front.id, false);
    harness.touchDown({50, 50});
    harness.touchUp({50, 50});
    EXPECT_EQ(log,
              (std::vector<std::string>{"back.began+", "back.ended", "back.began+", "back.ended"}));
}

TEST_F(Touches, OnlyTheClaimantsFollowAFingerAndSeparateFingersStaySeparate) {
    add("a", 0, true);
    harness.touchDown({50, 50}, 0);
    harness.touchDown({500, 500}, 1);  // outside: nobody claims finger 1
    harness.touchMove({60, 60}, 0);
    harness.touchMove({510, 510}, 1);
    harness.touchUp({60, 60}, 0);
    harness.touchUp({510, 510}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.began+", "a.began", "a.moved", "a.ended"}));
}

TEST_F(Touches, ListenerRemovedMidTouchGetsNoMore) {
    Target a = add("a", 0, true);
    harness.touchDown({50, 50});
    a.node->removeFromParent();
    harness.touchMove({55, 55});
    harness.touchUp({55, 55});
    EXPECT_EQ(log, (std::vector<std::string>{"a.began+"}));
}

}  // namespace
