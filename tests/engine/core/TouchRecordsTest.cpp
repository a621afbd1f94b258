// Touches come and go every frame on a busy field: their records are kept,
// the walk that finds the listeners copies nothing, and none of it may
// change what a touch reaches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/Harness.h"

using namespace engine;
using kk::testing::Harness;

namespace {

class TouchRecords : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    EventDispatcher& events() { return Director::getInstance()->getEventDispatcher(); }

    // A listener on node that claims every touch and logs what it sees.
    ListenerId listen(Node* node, const std::string& name) {
        TouchCallbacks cb;
        cb.began = [this, name](Touch*) {
            log.push_back(name + ".began");
            return true;
        };
        cb.moved = [this, name](Touch*) { log.push_back(name + ".moved"); };
        cb.ended = [this, name](Touch* t) {
            log.push_back(name + ".ended");
            if (onEnded) onEnded(t);
        };
        return events().addTouchListener(cb, node, true);
    }
    // A field of `rows` nodes with `perRow` children each, the listener at the front.
    Node* buildField(int rows, int perRow) {
        for (int r = 0; r < rows; ++r) {
            auto row = Node::create();
            for (int c = 0; c < perRow; ++c) row->addChild(Node::create(), c);
            scene->addChild(row, r);
        }
        auto front = Node::create();
        scene->addChild(front, rows + 1);
        listen(front.get(), "front");
        return front.get();
    }

    Harness harness;
    RefPtr<Scene> scene;
    std::vector<std::string> log;
    std::function<void(Touch*)> onEnded;
};

TEST_F(TouchRecords, TapsAndDragsOverAFullTreeAllocateNothingOnceWarm) {
    buildField(60, 3);
    auto tapAndDrag = [&] {
        harness.touchDown({100, 100}, 0);
        harness.touchMove({120, 100}, 0);
        harness.touchUp({120, 100}, 0);
        harness.stepFrames(1);
    };
    for (int i = 0; i < 3; ++i) tapAndDrag();
    log.reserve(log.size() + 3 * 40);
    kk::testing::AllocationProbe probe;
    for (int i = 0; i < 40; ++i) tapAndDrag();
    EXPECT_EQ(probe.count(), 0u);
    EXPECT_EQ(log.size(), 3u * 43);
}

TEST_F(TouchRecords, AnEndThatBeginsATouchOfTheSameIdStartsAFreshOne) {
    buildField(2, 2);
    bool again = true;
    onEnded = [&](Touch* t) {
        if (!again) return;
        again = false;
        events().touchBegan(t->getId(), {5, 5});
    };
    harness.touchDown({1, 1}, 7);
    harness.touchUp({1, 1}, 7);  // its end begins touch 7 again
    harness.touchMove({2, 2}, 7);
    harness.touchUp({2, 2}, 7);
    harness.touchUp({2, 2}, 7);  // nothing is left to end
    EXPECT_EQ(log, (std::vector<std::string>{"front.began", "front.ended", "front.began",
                                             "front.moved", "front.ended"}));
}

TEST_F(TouchRecords, AWalkSeesEachListOfChildrenAsItWasWhenTheWalkReachedIt) {
    auto a = Node::create();
    auto b = Node::create();
    auto firstChild = Node::create();
    Node* rawA = a.get();
    Node* rawB = b.get();
    Node* rawChild = firstChild.get();
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    rawA->addChild(firstChild, 0);
    std::vector<Node*> seen;
    int nested = 0;
    scene->forEachInDrawOrder([&](Node* n) {
        seen.push_back(n);
        if (n != rawA) return;
        // The tree changes mid-walk, and a second walk runs from inside this one.
        scene->addChild(Node::create(), 3);
        rawA->addChild(Node::create(), 1);
        rawB->forEachInDrawOrder([&](Node*) { ++nested; });
    });
    EXPECT_EQ(seen, (std::vector<Node*>{scene.get(), rawA, rawChild, rawB}));
    EXPECT_EQ(nested, 1);
}

}  // namespace
