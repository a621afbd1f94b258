/*
 * Plays touches on a button and checks the events it logs, its scale, its size and the picture it
 * draws. ButtonTouch puts one recorded button at a known place; its tests press, step frames and
 * compare the log with lines made of the button's name and the event. ButtonLooks puts a button
 * into a given state, records one drawn frame and reads the texture and shade from it.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;
using Log = std::vector<std::string>;

namespace {

class ButtonTouch : public kk::testing::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        button = Button::create();
        button->setName("btn_ok");
        button->setContentSize({200, 100});
        button->setPosition(320, 568);  // (220, 518)-(420, 618)
        record(button.get());
        scene->addChild(button);
    }
    RefPtr<Button> button;
};

// A finger's path: where it goes down, the points it moves through, where it lifts.
struct PathCase {
    const char* what;
    std::vector<Vec2> path;
    Log expected;
};

class ButtonPaths : public ButtonTouch, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ButtonPaths, ActsOnlyAtTheEndOfATapCompletedOnIt) {
    const PathCase& c = GetParam();
    harness.touchDown(c.path.front());
    // The first and last points are the down and the up, so they are not sent as moves: a path of
    // two points sends none (1 + 1 < 2 is false), one of four sends points 1 and 2.
    for (size_t i = 1; i + 1 < c.path.size(); ++i) {
        harness.stepFrames(1);
        harness.touchMove(c.path[i]);
    }
    harness.stepFrames(1);
    harness.touchUp(c.path.back());
    EXPECT_EQ(log, c.expected) << c.what;
}

// The button covers x from 220 to 420, so 500 and 600 are off it. Leaving it does not end the
// press: the second path logs MOVED at 500 and is cancelled at the lift, while the third comes
// back to 330 and still clicks. A touch that began at (100, 100) logs nothing even when it lifts
// on the button.
INSTANTIATE_TEST_SUITE_P(
    Taps, ButtonPaths,
    ::testing::Values(
        PathCase{"down and up inside",
                 {{320, 568}, {330, 570}},
                 {"btn_ok:BEGAN", "btn_ok:ENDED", "btn_ok:click"}},
        PathCase{"slid out and released outside",
                 {{320, 568}, {500, 568}, {600, 568}},
                 {"btn_ok:BEGAN", "btn_ok:MOVED", "btn_ok:CANCELED"}},
        PathCase{"slid out and back in before release",
                 {{320, 568}, {600, 568}, {330, 570}, {330, 570}},
                 {"btn_ok:BEGAN", "btn_ok:MOVED", "btn_ok:MOVED", "btn_ok:ENDED", "btn_ok:click"}},
        PathCase{"down outside, released on it", {{100, 100}, {320, 568}, {320, 568}}, {}}));

TEST_F(ButtonTouch, DisabledOrUntouchableButtonsIgnoreTaps) {
    button->setEnabled(false);
    harness.tap({320, 568});
    button->setEnabled(true);
    // Enabled is back on by now, so the second tap is stopped by this setting alone.
    button->setTouchEnabled(false);
    harness.tap({320, 568});
    EXPECT_TRUE(log.empty());
    // Dimmed is only a look: a dimmed button still acts.
    button->setTouchEnabled(true);
    button->setBright(false);
    harness.tap({320, 568});
    EXPECT_EQ(log, (Log{"btn_ok:BEGAN", "btn_ok:ENDED", "btn_ok:click"}));
}

TEST_F(ButtonTouch, DisablingDuringThePressCancelsIt) {
    harness.touchDown({320, 568});
    button->setEnabled(false);
    harness.touchUp({320, 568});
    // The press ends with CANCELED in place of ENDED and click, although the finger stayed on the
    // button.
    EXPECT_EQ(log, (Log{"btn_ok:BEGAN", "btn_ok:CANCELED"}));
}

TEST_F(ButtonTouch, PressedZoomGrowsWhileHeldAndReturnsToTheOwnScale) {
    button->setScale(2.0f);
    button->setPressedActionEnabled(true);
    harness.touchDown({320, 568});
    harness.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f * Button::kPressedZoom);

    // Off and back on mid-zoom: the scale at rest is still 2.
    harness.touchMove({600, 568});
    // One frame leaves the shrinking unfinished, so the next zoom starts from an in-between scale.
    // A button that took that for its rest scale would not come back to 2 at the end.
    harness.stepFrames(1);
    harness.touchMove({320, 568});
    harness.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(button->getScaleY(), 2.0f * Button::kPressedZoom);

    harness.touchUp({320, 568});
    harness.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 2.0f);
}

TEST_F(ButtonTouch, WithoutPressedZoomTheScaleStays) {
    harness.touchDown({320, 568});
    harness.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    harness.touchUp({320, 568});
}

TEST_F(ButtonTouch, TheNormalPictureGivesTheSizeUnlessNineSliced) {
    FileUtils::instance().addSearchPath(KK_RESOURCE_ROOT "/tests/engine/ui/fixtures");
    auto plain = Button::create("ui_button.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getContentSize(), Size(120, 48));

    auto framed = Button::create();
    // Nine-slicing and the size are set before the picture loads, so the 120 by 48 picture would
    // replace 300 by 90 if loading still set the size.
    framed->setScale9Enabled(true);
    framed->setContentSize({300, 90});
    ASSERT_TRUE(framed->loadTextureNormal("ui_button.png"));
    EXPECT_EQ(framed->getContentSize(), Size(300, 90));

    EXPECT_FALSE(Button::create("no_such_picture.png"));
}

}  // namespace

namespace {

// Which picture a button shows, and how dark, in each state.
struct LookCase {
    const char* what;
    bool pressed, enabled, bright, hasDisabledPicture;
    int expectedPicture;  // 0 normal, 1 pressed, 2 disabled
    uint8_t expectedShade;
};

class ButtonLooks : public kk::testing::UiTestScene,
                    public ::testing::WithParamInterface<LookCase> {
protected:
    void TearDown() override { SpriteFrameCache::destroyInstance(); }
};

TEST_P(ButtonLooks, ShowTheStatesPicture) {
    const LookCase& c = GetParam();
    // The three textures have the same size, so the pointer is what tells which one was drawn.
    RefPtr<Texture2D> pictures[3] = {Texture2D::adopt(nullptr, 0, 80, 40),
                                     Texture2D::adopt(nullptr, 0, 80, 40),
                                     Texture2D::adopt(nullptr, 0, 80, 40)};
    const char* names[3] = {"ui_n.png", "ui_p.png", "ui_d.png"};
    for (int i = 0; i < 3; ++i)
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(pictures[i]),
                                                        names[i]);
    auto button = Button::create(names[0], names[1], c.hasDisabledPicture ? names[2] : "",
                                 PictureSource::SheetFrame);
    ASSERT_TRUE(button);
    button->setPosition(320, 568);
    scene->addChild(button);
    button->setBright(c.bright);
    if (c.pressed) harness.touchDown({320, 568});
    // Comes after the press because a disabled button ignores touches; this order lets a case
    // disable a button that is already held.
    button->setEnabled(c.enabled);

    DrawRecorder recorder;
    Director::getInstance()->drawScene(recorder);
    ASSERT_EQ(recorder.commands().size(), 1u) << c.what;
    EXPECT_EQ(recorder.commands()[0].texture, pictures[c.expectedPicture].get()) << c.what;
    EXPECT_EQ(recorder.commands()[0].quad[0].color.r, c.expectedShade) << c.what;
    if (c.pressed) harness.touchUp({320, 568});
}

// A picture for the disabled state is shown at full shade, even if the button was held. Without
// one the button falls back to its normal picture at the dimmed shade, the same look as an enabled
// button with bright off.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonLooks,
    ::testing::Values(LookCase{"at rest", false, true, true, true, 0, 255},
                      LookCase{"held down", true, true, true, true, 1, 255},
                      LookCase{"dimmed", false, true, false, true, 0, Button::kDimmedShade},
                      LookCase{"disabled", false, false, true, true, 2, 255},
                      LookCase{"disabled while held", true, false, true, true, 2, 255},
                      LookCase{"disabled with no picture for it", false, false, true, false, 0,
                               Button::kDimmedShade}));

}  // namespace
