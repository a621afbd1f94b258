#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;
using kk::testing::Harness;

namespace {

class ActionTiming : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Frames until the node has no running action (cap 10000).
    int framesUntilIdle() {
        int frames = 0;
        while (node->getNumberOfRunningActions() > 0 && frames < 10000) {
            harness.stepFrames(1);
            ++frames;
        }
        return frames;
    }

    Harness harness;
    RefPtr<Scene> scene;
    RefPtr<Node> node;
};

TEST_F(ActionTiming, FinishesOnFirstFrameWhereElapsedReachesDurationAtEndValue) {
    struct Case {
        float duration;
        int frames;  // frame 1 shows the start value; each later frame adds 1/60 s
    };
    for (Case c : {Case{0.5f, 31}, Case{1.0f, 61}, Case{0.3f, 19}, Case{0.01f, 2}, Case{0.0f, 1}}) {
        node->setPosition(0, 0);
        node->runAction(MoveTo::create(c.duration, {100, 50}));
        harness.stepFrames(1);
        if (c.duration > 0) {
            EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "start value shown in the first frame";
        }
        int frames = 1 + framesUntilIdle();
        EXPECT_EQ(frames, c.frames) << "duration " << c.duration;
        EXPECT_EQ(node->getPosition(), Vec2(100, 50)) << "exact end value, duration " << c.duration;
    }
}

TEST_F(ActionTiming, SequenceHandsLeftoverTimeToTheNextStep) {
    node->setPosition(0, 0);
    node->runAction(
        Sequence::create({MoveBy::create(0.1f, {100, 0}), MoveBy::create(0.1f, {0, 100})}));
    harness.stepFrames(1, 0.15f);  // start
    harness.stepFrames(1, 0.15f);  // 0.15 s: first move done, second at half
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getPositionY(), 50, 0.01);
    harness.stepFrames(1, 0.15f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, InstantStepsRunInTheFrameTheyAreReached) {
    std::vector<int> calledAtFrame;
    int frame = 0;
    node->runAction(Sequence::create({
        CallFunc::create([&] { calledAtFrame.push_back(frame); }),
        DelayTime::create(0.1f),
        Hide::create(),
        CallFunc::create([&] { calledAtFrame.push_back(frame); }),
        Place::create({7, 8}),
        CallFunc::create([&] { calledAtFrame.push_back(frame); }),
    }));
    for (frame = 1; frame <= 10; ++frame) harness.stepFrames(1);
    // 0.1 s after the start frame is reached 6 frames later (6/60 >= 0.1 in float steps)
    ASSERT_EQ(calledAtFrame.size(), 3u);
    EXPECT_EQ(calledAtFrame[0], 1);
    EXPECT_EQ(calledAtFrame[1], 7);
    EXPECT_EQ(calledAtFrame[2], 7);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
}

TEST_F(ActionTiming, StepsAtTheEndRunWhenTheTotalRoundsBelowTheirSum) {
    // 0.16f + 0.1f added in double exceed the float total 0.26f.
    bool called = false;
    node->runAction(Sequence::create({DelayTime::create(0.16f), FadeOut::create(0.1f),
                                      CallFunc::create([&] { called = true; })}));
    harness.stepSeconds(0.5);
    EXPECT_TRUE(called);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTiming, ActionStartedFromCallStepShowsItsStartValueThatFrame) {
    node->setPosition(0, 0);
    bool started = false;
    node->runAction(CallFunc::create([&] {
        node->runAction(MoveTo::create(2.0f / 60, {10, 0}));
        started = true;
    }));
    harness.stepFrames(1);
    ASSERT_TRUE(started);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    harness.stepFrames(2);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatAndRepeatForeverCarryOvershoot) {
    node->setPosition(0, 0);
    node->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 3));
    harness.stepFrames(1, 0.25f);
    harness.stepFrames(1, 0.25f);  // 2.5 rounds
    EXPECT_NEAR(node->getPositionX(), 25, 0.01);
    harness.stepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    auto spinner = Node::create();
    scene->addChild(spinner);
    spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    harness.stepFrames(1, 0.5f);
    harness.stepFrames(1, 1.25f);  // 1.25 s in: a quarter into the second round
    EXPECT_NEAR(spinner->getRotation(), 450, 0.01);
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, SpawnRunsPartsTogetherAndEndsWithTheLongest) {
    node->setPosition(0, 0);
    node->runAction(Spawn::create({MoveTo::create(0.1f, {10, 0}), FadeTo::create(0.2f, 0)}));
    harness.stepFrames(1, 0.1f);
    harness.stepFrames(1, 0.1f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_NEAR(node->getOpacity(), 127, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    harness.stepFrames(1, 0.1f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Relative moves on one node at the same time add up instead of the last one
// started putting the node back on its own path: a shake every frame on a
// standing node leaves it where it stood, a shake during a slide ends where
// the slide ends.
TEST_F(ActionTiming, MovesByOnOneNodeAddUp) {
    struct Case {
        const char* name;
        std::vector<Vec2> deltas;  // one move over 0.1 s each, all started together
        Vec2 end;
    };
    const std::vector<Case> cases = {
        {"two moves", {{30, 0}, {0, 20}}, {130, 120}},
        {"out and back", {{40, 0}, {-40, 0}}, {100, 100}},
        {"three the same way", {{10, 5}, {10, 5}, {10, 5}}, {130, 115}},
    };
    for (const Case& c : cases) {
        node->setPosition(100, 100);
        for (Vec2 delta : c.deltas) node->runAction(MoveBy::create(0.1f, delta));
        harness.stepFrames(12);
        EXPECT_EQ(node->getPosition(), c.end) << c.name;
    }

    // Shakes started every frame, each outlasting the frame, on a slide.
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(0.5f, {200, 0}));
    for (int frame = 0; frame < 20; ++frame) {
        node->runAction(
            Sequence::create({MoveBy::create(0.01f, {40, 0}), MoveBy::create(0.01f, {-40, 0})}));
        harness.stepFrames(1);
    }
    harness.stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 200, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // A position set during a move carries the rest of the move with it.
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(0.1f, {60, 0}));
    harness.stepFrames(3);
    node->setPosition(node->getPosition() + Vec2(0, 50));
    harness.stepFrames(10);
    EXPECT_EQ(node->getPosition(), Vec2(60, 50));
}

TEST_F(ActionTiming, PathActionsFollowTheirCurves) {
    struct Case {
        const char* name;
        RefPtr<ActionInterval> action;
        Vec2 atHalf;
        Vec2 atEnd;
    };
    BezierConfig bezier{{0, 100}, {100, 100}, {100, 0}};
    std::vector<Case> cases;
    cases.push_back({"bezier", BezierTo::create(1, bezier), {50, 75}, {100, 0}});
    cases.push_back({"jump by, one jump", JumpBy::create(1, {100, 0}, 40, 1), {50, 40}, {100, 0}});
    cases.push_back({"jump to, two jumps", JumpTo::create(1, {0, -50}, 20, 2), {0, -25}, {0, -50}});
    for (auto& c : cases) {
        node->setPosition(0, 0);
        node->runAction(c.action);
        harness.stepFrames(1, 0.5f);
        harness.stepFrames(1, 0.5f);
        EXPECT_NEAR(node->getPositionX(), c.atHalf.x, 0.01) << c.name;
        EXPECT_NEAR(node->getPositionY(), c.atHalf.y, 0.01) << c.name;
        harness.stepFrames(1, 0.5f);
        EXPECT_EQ(node->getPosition(), c.atEnd) << c.name;
    }
}

TEST_F(ActionTiming, BlinkTogglesAndRestoresVisibility) {
    node->runAction(Blink::create(1.0f, 2));
    std::vector<bool> seen;
    harness.stepFrames(1, 0.125f);
    for (int i = 0; i < 8; ++i) {
        harness.stepFrames(1, 0.125f);
        seen.push_back(node->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, false, false, false, true, true}));
}

TEST_F(ActionTiming, CallStepThatStopsItsOwnSequenceEndsItCleanly) {
    node->setPosition(0, 0);
    node->runAction(Sequence::create({
        CallFunc::create([&] { node->stopAllActions(); }),
        MoveTo::create(0.1f, {50, 50}),
    }));
    harness.stepFrames(10);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RemoveSelfAtTheEndOfASequenceFreesTheNode) {
    auto child = Node::create();
    Node* raw = child.get();
    scene->addChild(child);
    raw->runAction(Sequence::create({FadeOut::create(0.05f), RemoveSelf::create()}));
    child.reset();  // the scene holds the only reference now
    harness.stepFrames(5);
    EXPECT_EQ(scene->getChildren().size(), 1u);  // only `node` is left
}

TEST_F(ActionTiming, ActionsOfNodesOutsideTheRunningSceneWait) {
    auto loose = Node::create();
    loose->runAction(MoveTo::create(0.1f, {10, 0}));
    harness.stepFrames(20);
    EXPECT_EQ(loose->getPosition(), Vec2(0, 0));
    scene->addChild(loose);
    harness.stepFrames(20);
    EXPECT_EQ(loose->getPosition(), Vec2(10, 0));
}

// A frame-showing node, as a sprite is for real.
class FrameRecorder : public Node, public FrameDisplay {
public:
    void displayFrame(Ref* frame) override { current = frame; }
    Ref* displayedFrame() const override { return current; }
    Ref* current = nullptr;
};

TEST_F(ActionTiming, FrameAnimationShowsEachFrameForItsDelayAndLoops) {
    RefPtr<FrameRecorder> sprite(new FrameRecorder);
    scene->addChild(sprite);
    std::vector<RefPtr<Ref>> frames = {RefPtr<Ref>(new Node), RefPtr<Ref>(new Node)};
    auto animation = Animation::create(frames, 0.25f, 2);
    sprite->runAction(Animate::create(animation));
    std::vector<int> shown;
    auto indexOf = [&](Ref* f) { return f == frames[0].get() ? 0 : f == frames[1].get() ? 1 : -1; };
    harness.stepFrames(1, 0.1f);
    shown.push_back(indexOf(sprite->current));
    for (int i = 0; i < 10; ++i) {
        harness.stepFrames(1, 0.1f);
        shown.push_back(indexOf(sprite->current));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
