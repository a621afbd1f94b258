#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;
using kk::testing::Harness;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Frame numbers (1-based) at which the timer ran during `frames` frames.
    std::vector<int> firings(int frames, float dt = 0.1f) {
        std::vector<int> at;
        int frame = 0;
        node->schedule([&](float) { at.push_back(frame); }, "t", interval, repeat, delay);
        // The timer was scheduled between frames: it counts from the next one.
        for (frame = 1; frame <= frames; ++frame) harness.stepFrames(1, dt);
        node->unschedule("t");
        return at;
    }

    Harness harness;
    RefPtr<Scene> scene;
    RefPtr<Node> node;
    float interval = 0;
    unsigned repeat = Node::kRepeatForever;
    float delay = 0;
};

TEST_F(SchedulerTest, RepeatCountsRunsInAllAndDelayComesFirst) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> expected;  // with frames of 0.1 s
    };
    std::vector<Case> cases = {
        {0.3f, Node::kRepeatForever, 0, {3, 6, 9}},
        {0.3f, 1, 0, {3}},
        {0.3f, 2, 0, {3, 6}},
        {0.3f, 2, 0.5f, {5, 8}},
        {0, 3, 0, {1, 2, 3}},
        {0, 1, 0.2f, {2}},
        // periods shorter than a frame still fire once per frame
        {0.04f, 4, 0, {1, 2, 3, 4}},
    };
    for (auto& c : cases) {
        interval = c.interval;
        repeat = c.repeat;
        delay = c.delay;
        EXPECT_EQ(firings(10), c.expected)
            << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
    }
}

TEST_F(SchedulerTest, TimerThatUnschedulesItselfRunsExactlyOnce) {
    for (unsigned repeat : {1u, 5u, Node::kRepeatForever}) {
        int runs = 0;
        node->schedule(
            [&](float) {
                ++runs;
                node->unschedule("self");
            },
            "self", 1.0f, repeat);
        harness.stepSeconds(5);
        EXPECT_EQ(runs, 1) << "repeat " << repeat;
        EXPECT_FALSE(node->isScheduled("self"));
    }
}

TEST_F(SchedulerTest, RescheduleFromInsideTheCallbackReplacesTheTimer) {
    std::vector<int> at;
    int frame = 0;
    node->scheduleOnce(
        [&](float) {
            at.push_back(frame);
            node->scheduleOnce([&](float) { at.push_back(frame); }, 0.2f, "job");
        },
        0.1f, "job");
    for (frame = 1; frame <= 6; ++frame) harness.stepFrames(1, 0.1f);
    EXPECT_EQ(at, (std::vector<int>{1, 3}));
}

TEST_F(SchedulerTest, TimeScaleSlowsUpdatesTimersAndActionsAlike) {
    Director::getInstance()->setTimeScale(0.1f);
    float updateTime = 0;
    struct Ticker : Node {
        float* total;
        void update(float dt) override { *total += dt; }
    };
    RefPtr<Ticker> ticker(new Ticker);
    ticker->total = &updateTime;
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "slow", 1.0f);
    harness.stepSeconds(5);  // 0.5 s of game time
    EXPECT_NEAR(updateTime, 0.5f, 0.01f);
    EXPECT_EQ(runs, 0);
    harness.stepSeconds(6);  // 1.1 s of game time
    EXPECT_EQ(runs, 1);
    Director::getInstance()->setTimeScale(1.0f);
}

TEST_F(SchedulerTest, HeldNodesKeepTheirTime) {
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "t", 0.5f);
    node->pause();
    harness.stepSeconds(2);
    EXPECT_EQ(runs, 0);
    node->resume();
    harness.stepSeconds(0.55);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, UpdateThatRemovesItsOwnNodeIsSafe) {
    struct SelfRemover : Node {
        int* calls;
        void update(float) override {
            ++*calls;
            removeFromParent();
        }
    };
    int calls = 0;
    {
        RefPtr<SelfRemover> n(new SelfRemover);
        n->calls = &calls;
        scene->addChild(n);
        n->scheduleUpdate();
    }
    harness.stepFrames(3);
    EXPECT_EQ(calls, 1);
}

}  // namespace
