// Kept actions run again: a rerun plays frame for frame as a new action of
// the same making would, is listed (and so stepped) once however it was
// stopped, and costs no allocation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/Harness.h"

using namespace engine;
using kk::testing::Harness;

namespace {

class ActionRerun : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    RefPtr<Node> addNode() {
        auto node = Node::create();
        scene->addChild(node);
        return node;
    }
    // Where the node is, frame by frame, over `frames` frames.
    std::vector<Vec2> track(Node& node, int frames) {
        std::vector<Vec2> seen;
        for (int i = 0; i < frames; ++i) {
            harness.stepFrames(1);
            seen.push_back(node.getPosition());
        }
        return seen;
    }

    Harness harness;
    RefPtr<Scene> scene;
};

using Maker = std::function<RefPtr<Action>(int& calls)>;

TEST_F(ActionRerun, ARerunPlaysAsANewActionOfTheSameMaking) {
    struct Case {
        const char* name;
        Maker make;
        int frames;
    };
    const std::vector<Case> cases = {
        {"sequence of moves and a call",
         [](int& calls) -> RefPtr<Action> {
             return Sequence::create({MoveBy::create(0.1f, {30, 0}), MoveBy::create(0.05f, {0, 20}),
                                      CallFunc::create([&calls] { ++calls; })});
         },
         20},
        {"spawn of a move and a nudge",
         [](int& calls) -> RefPtr<Action> {
             return Sequence::create(
                 {Spawn::create({MoveBy::create(0.1f, {40, 0}),
                                 Sequence::create({MoveBy::create(0.01f, {10, 0}),
                                                   MoveBy::create(0.01f, {-10, 0})})}),
                  CallFunc::create([&calls] { ++calls; })});
         },
         12},
        {"loop forever",
         [](int&) -> RefPtr<Action> {
             return RepeatForever::create(MoveBy::create(0.05f, {5, 0}));
         },
         15},
    };
    for (const Case& c : cases) {
        int freshCalls = 0, keptCalls = 0;
        RefPtr<Node> fresh = addNode();
        fresh->runAction(c.make(freshCalls));
        const std::vector<Vec2> expected = track(*fresh, c.frames);
        fresh->stopAllActions();

        RefPtr<Node> kept = addNode();
        RefPtr<Action> action = c.make(keptCalls);
        kept->runAction(action);
        track(*kept, c.frames);
        kept->stopAction(action.get());
        kept->setPosition(0, 0);
        kept->runAction(action);
        EXPECT_EQ(track(*kept, c.frames), expected) << c.name;
        EXPECT_EQ(keptCalls, 2 * freshCalls) << c.name;
    }
}

TEST_F(ActionRerun, ActionRunAgainInTheFrameItStoppedIsSteppedOncePerFrame) {
    RefPtr<Node> node = addNode();
    RefPtr<Action> move = MoveBy::create(0.5f, {60, 0});
    node->runAction(move);
    harness.stepFrames(3);
    // Stopped and run again before the stopped slot is swept: listed twice,
    // it would move twice as fast.
    node->stopAction(move.get());
    node->runAction(move);
    const Vec2 start = node->getPosition();
    harness.stepFrames(1);  // shows the start value
    harness.stepFrames(15);
    EXPECT_FLOAT_EQ(node->getPositionX() - start.x, 60.0f * 15.0f / 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionRerun, ActionRunAgainWhileItRunsStartsOver) {
    RefPtr<Node> node = addNode();
    RefPtr<Action> move = MoveBy::create(0.5f, {60, 0});
    node->runAction(move);
    harness.stepFrames(16);
    const Vec2 restartedAt = node->getPosition();
    node->runAction(move);
    harness.stepFrames(31);
    EXPECT_EQ(node->getPosition(), restartedAt + Vec2(60, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRerun, ACallStepMayRunAnotherKeptActionOfItsNode) {
    // The shape of a fighter's strike: its end starts the kept idle loop again.
    RefPtr<Node> node = addNode();
    RefPtr<Action> idle = RepeatForever::create(MoveBy::create(0.1f, {0, 1}));
    RefPtr<Action> strike = Sequence::create(
        {MoveBy::create(0.05f, {10, 0}), CallFunc::create([&] { node->runAction(idle); })});
    node->runAction(idle);
    for (int round = 0; round < 3; ++round) {
        harness.stepFrames(5);
        node->stopAction(idle.get());
        node->runAction(strike);
        harness.stepFrames(5);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "only the idle loop, round " << round;
    }
}

TEST_F(ActionRerun, RerunningKeptActionsAllocatesNothing) {
    RefPtr<Node> node = addNode();
    int calls = 0;
    RefPtr<Action> strike =
        Sequence::create({Spawn::create({MoveBy::create(0.05f, {10, 0}), DelayTime::create(0.05f)}),
                          CallFunc::create([&calls] { ++calls; })});
    for (int i = 0; i < 3; ++i) {  // every list the rerun touches grows to its size
        node->runAction(strike);
        harness.stepFrames(6);
    }
    kk::testing::AllocationProbe probe;
    for (int i = 0; i < 20; ++i) {
        node->runAction(strike);
        harness.stepFrames(6);
    }
    EXPECT_EQ(probe.count(), 0u);
    EXPECT_EQ(calls, 23);
}

}  // namespace
