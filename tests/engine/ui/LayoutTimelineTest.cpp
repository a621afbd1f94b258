/*
 * Loads a layout and its keyframe timeline from one fixture file, runs the timeline as an action
 * on the layout's root, and checks the node properties it writes. The fixture puts the root into a
 * running scene first, and the tests then either seek to a frame and read the nodes straight away,
 * or play and step the harness frame by frame. Looping, stopping at the end, cloning and a missing
 * node are covered on the same data.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/LayoutReader.h"
#include "tests/support/Harness.h"

using namespace engine;
using namespace engine::ui;

namespace {

// "UiFinger.csb": the root fades 255 -> 55 over frames 0-30; its child "hand"
// moves (0,0) -> (100,0) over 0-40, scales 1 -> (2,3) over 0-20, is turned 90
// throughout and shows until frame 30. The timeline lasts 60 frames at 60 fps.
class Timeline : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().addSearchPath(KK_RESOURCE_ROOT "/tests/engine/ui/fixtures");
        auto scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        harness.stepFrames(1);
        root = loadLayout("UiFinger.csb");
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs on
        // a null root.
        ASSERT_TRUE(root);
        scene->addChild(root);
        hand = root->getChildByName("hand");
        timeline = loadTimeline("UiFinger.csb");
        ASSERT_TRUE(timeline);
        root->runAction(timeline);
    }

    kk::testing::Harness harness;
    RefPtr<Node> root;
    // Borrowed: the root's child list keeps this node alive, so a test that removes it has to stop
    // using the pointer.
    Node* hand = nullptr;
    RefPtr<LayoutTimeline> timeline;
};

struct FrameCase {
    int frame;
    // Rounded to the nearest whole step: frame 20 gives 255 - 200 * 20 / 30 = 121.67, hence 122,
    // where cutting off would give 121.
    uint8_t rootOpacity;
    Vec2 handPosition;
    Vec2 handScale;
    bool handVisible;
};

// Timeline is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class TimelineFrames : public Timeline, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(TimelineFrames, ShowsTheKeyframedValuesAtThatFrame) {
    const FrameCase& c = GetParam();
    timeline->gotoFrameAndPause(c.frame);
    EXPECT_EQ(root->getOpacity(), c.rootOpacity) << "frame " << c.frame;
    EXPECT_FLOAT_EQ(hand->getPositionX(), c.handPosition.x) << "frame " << c.frame;
    EXPECT_FLOAT_EQ(hand->getPositionY(), c.handPosition.y) << "frame " << c.frame;
    EXPECT_FLOAT_EQ(hand->getScaleX(), c.handScale.x) << "frame " << c.frame;
    EXPECT_FLOAT_EQ(hand->getScaleY(), c.handScale.y) << "frame " << c.frame;
    EXPECT_EQ(hand->isVisible(), c.handVisible) << "frame " << c.frame;
    EXPECT_FLOAT_EQ(hand->getRotation(), 90) << "a single keyframe holds everywhere";
}

// Frames 29 and 30 sit on either side of the hide key, which switches at its own frame and does
// not blend. At 29 the hand is at 100 * 29 / 40 = 72.5. Frame 60 lies past the last key of each
// track, where the final values hold.
INSTANTIATE_TEST_SUITE_P(Frames, TimelineFrames,
                         ::testing::Values(FrameCase{0, 255, {0, 0}, {1, 1}, true},
                                           FrameCase{10, 188, {25, 0}, {1.5f, 2}, true},
                                           FrameCase{20, 122, {50, 0}, {2, 3}, true},
                                           FrameCase{29, 62, {72.5f, 0}, {2, 3}, true},
                                           FrameCase{30, 55, {75, 0}, {2, 3}, false},
                                           FrameCase{60, 55, {100, 0}, {2, 3}, false}));

TEST_F(Timeline, PlaysAtItsFrameRateAndLoopsBackToTheStartFrame) {
    timeline->gotoFrameAndPlay(0, true);
    // The first frame shows frame 0; each later one adds a frame.
    harness.stepFrames(1);
    EXPECT_FLOAT_EQ(timeline->getCurrentFrame(), 0);
    harness.stepFrames(20);
    EXPECT_NEAR(timeline->getCurrentFrame(), 20, 1e-3);
    EXPECT_NEAR(hand->getPositionX(), 50, 1e-2);
    harness.stepFrames(50);  // past frame 60: round again
    // 20 + 50 = 70 frames, less the 60 of one round, leaves 10.
    EXPECT_NEAR(timeline->getCurrentFrame(), 10, 1e-2);
    EXPECT_NEAR(hand->getPositionX(), 25, 1e-1);
    EXPECT_TRUE(timeline->isPlaying());

    timeline->gotoFrameAndPlay(20, true);
    harness.stepFrames(1 + 50);  // 20 + 50 = 70 -> back to 20, then 10 on
    // A loop that returned to frame 0 would stand at 10 here.
    EXPECT_NEAR(timeline->getCurrentFrame(), 30, 1e-2);
}

TEST_F(Timeline, PlayedOnceItHoldsTheLastFrame) {
    timeline->gotoFrameAndPlay(0, false);
    harness.stepFrames(100);
    EXPECT_FLOAT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(root->getOpacity(), 55);
    // It stays on the node and plays again on request.
    timeline->gotoFrameAndPlay(0, false);
    // No frame is stepped in between, so the jump itself has to write frame 0 to the nodes.
    EXPECT_EQ(root->getOpacity(), 255);
}

TEST_F(Timeline, ClonesAnimateTheirOwnNodes) {
    RefPtr<Node> second = loadLayout("UiFinger.csb");
    Director::getInstance()->getRunningScene()->addChild(second);
    auto copy = static_cast<LayoutTimeline*>(second->runAction(timeline->clone()));
    copy->gotoFrameAndPause(40);
    // Seeking the original last shows the two are apart: with shared targets this would pull the
    // second hand back to 0.
    timeline->gotoFrameAndPause(0);
    EXPECT_FLOAT_EQ(second->getChildByName("hand")->getPositionX(), 100);
    EXPECT_FLOAT_EQ(hand->getPositionX(), 0);
}

TEST_F(Timeline, AnAnimatedNodeThatWasRemovedIsSkipped) {
    hand->removeFromParent();
    // The fixture holds no reference of its own, so the pointer may dangle once the parent lets
    // go.
    hand = nullptr;
    timeline->gotoFrameAndPlay(0, true);
    harness.stepFrames(30);
    EXPECT_LT(root->getOpacity(), 255);
}

}  // namespace
