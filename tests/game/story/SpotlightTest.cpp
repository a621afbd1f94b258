// The tutorial spotlight: the four panels slide in from the edges to frame
// the hole, the callback comes once they are in place, the finger shows
// instead of the dimming, and removal takes only the spotlight opened last.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/LayoutTimeline.h"
#include "engine/ui/Panel.h"
#include "game/rules/SavedKeys.h"
#include "tests/game/story/StoryTestScene.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::ui::Panel;

// The order matches the start and moves arrays below, which are read by the same index.
constexpr const char* kPanels[] = {"Panel_up", "Panel_down", "Panel_left", "Panel_right"};

// Opens spotlights on the fixture's layer and counts their callbacks. The base class destroys the
// Blackout singleton before and after, so no spotlight carries over from one test to the next.
class SpotlightTest : public storytest::StoryTest {
protected:
    // Looks in the overlay opened last, so it can be used only while one is open: after
    // removeLoading, getOverlay gives null.
    Panel* panel(const char* name) const {
        return Blackout::getInstance()->getOverlay()->getChildByName<Panel>(name);
    }
    void open(Rect hole, float duration, bool withFinger = false, Vec2 finger = {}) {
        Blackout::getInstance()->openLoading(layer.get(), hole, duration, withFinger, finger,
                                             [this] { ++calledBack; });
    }
    // Hands out a pointer to the fixture's own counter, which the listener shares, so a test reads
    // the count as it stands after its taps.
    int* countTouchesUnderneath() {
        auto* count = &underneath_;
        engine::Director::getInstance()->getEventDispatcher().addTouchListener(
            {[count](engine::Touch*) { return ++*count, true; }, {}, {}, {}}, layer.get(), false);
        return count;
    }

    int calledBack = 0;

private:
    int underneath_ = 0;
};

TEST_F(SpotlightTest, PanelsSlideInFromTheEdgesUntilTheyFrameTheHole) {
    struct Case {
        const char* name;
        Rect hole;
        bool tablet;
        // Each move is the end place less the starting place. For the tab button the hole spans x
        // 20 to 144 and y 12 to 128, so the top panel goes from 1136 to 128, a move of -1008, and
        // the right one from 640 to 144, a move of -496.
        Vec2 up, down, left, right;  // how far each panel moves
    } cases[] = {
        {"battlefield", {0, 250, 640, 700}, false, {0, -186}, {0, 250}, {0, 0}, {0, 0}},
        {"tab button", {20, 12, 124, 116}, false, {0, -1008}, {0, 12}, {20, 0}, {-496, 0}},
        {"menu button", {420, 540, 160, 100}, false, {0, -496}, {0, 540}, {420, 0}, {-60, 0}},
        // A tablet takes the screen 212 narrower and uses the hole as it is given.
        {"tablet", {100, 300, 200, 100}, true, {0, -736}, {0, 300}, {100, 0}, {-128, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written in every case, so the flag of a tablet case cannot stay on for a later one, and
        // before the opening, because the moves depend on it.
        harness.store().setBool(keys::device_ipad, c.tablet);
        open(c.hole, 0.5f);
        engine::Node* overlay = Blackout::getInstance()->getOverlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getName(), "system_loading_blackout");
        EXPECT_EQ(overlay->getParent(), layer.get());
        // Before any move: just off the four edges, the sides as tall as the hole.
        EXPECT_EQ(panel("Panel_up")->getPosition(), Vec2(0, 1136));
        EXPECT_EQ(panel("Panel_down")->getPosition(), Vec2(0, -1136));
        EXPECT_EQ(panel("Panel_left")->getPosition(), Vec2(-640, c.hole.origin.y));
        EXPECT_EQ(panel("Panel_right")->getPosition(), Vec2(640, c.hole.origin.y));
        for (const char* side : {"Panel_left", "Panel_right"})
            EXPECT_EQ(panel(side)->getContentSize(), engine::Size(640, c.hole.size.height));

        const Vec2 start[] = {
            {0, 1136}, {0, -1136}, {-640, c.hole.origin.y}, {640, c.hole.origin.y}};
        const Vec2 moves[] = {c.up, c.down, c.left, c.right};
        // These are 16 frames, of which the first takes no time: 15 frames of movement, 0.25 s,
        // half of the 0.5 s slide. The 15 frames stepped further down complete it.
        harness.stepFrames(frames(0.25) + 1);
        for (int i = 0; i < 4; ++i) {
            // A steady slide has covered half its way at half time. Panels that jumped straight to
            // the end would pass the later check but not this one.
            Vec2 halfWay = start[i] + moves[i] * 0.5f;
            EXPECT_NEAR(panel(kPanels[i])->getPositionX(), halfWay.x, 0.5f) << kPanels[i];
            EXPECT_NEAR(panel(kPanels[i])->getPositionY(), halfWay.y, 0.5f) << kPanels[i];
        }
        harness.stepFrames(frames(0.25));
        for (int i = 0; i < 4; ++i) {
            Vec2 end = start[i] + moves[i];
            EXPECT_FLOAT_EQ(panel(kPanels[i])->getPositionX(), end.x) << kPanels[i];
            EXPECT_FLOAT_EQ(panel(kPanels[i])->getPositionY(), end.y) << kPanels[i];
        }
        // On a tablet the right panel does not meet the hole as given: it stops at 640 - 128 =
        // 512, which is 212 past the hole's right edge at 300.
        if (!c.tablet) {
            EXPECT_FLOAT_EQ(panel("Panel_up")->getPositionY(), c.hole.maxY());
            EXPECT_FLOAT_EQ(panel("Panel_down")->getBoundingBox().maxY(), c.hole.minY());
            EXPECT_FLOAT_EQ(panel("Panel_left")->getBoundingBox().maxX(), c.hole.minX());
            EXPECT_FLOAT_EQ(panel("Panel_right")->getPositionX(), c.hole.maxX());
        }
        Blackout::getInstance()->removeLoading(true);
    }
}

TEST_F(SpotlightTest, CallbackRunsOnceWhenThePanelsAreInPlace) {
    for (float duration : {0.1f, 0.5f, 2.0f}) {
        SCOPED_TRACE(duration);
        calledBack = 0;
        const Rect hole{420, 490, 160, 100};
        // Starts at 0, so only the callback can bring it to the hole's top edge, 490 + 100 = 590.
        float upAtCallback = 0;
        Blackout::getInstance()->openLoading(layer.get(), hole, duration, false, {}, [&] {
            ++calledBack;
            upAtCallback =
                Blackout::getInstance()->getOverlay()->getChildByName("Panel_up")->getPositionY();
        });
        // This is 6 frames for 0.1 s, 30 for 0.5 s and 120 for 2 s. The slide ends one frame
        // later, since its first step takes no time.
        harness.stepFrames(frames(duration));
        EXPECT_EQ(calledBack, 0) << "a frame early";
        harness.stepFrames(1);
        EXPECT_EQ(calledBack, 1);
        EXPECT_FLOAT_EQ(upAtCallback, hole.maxY()) << "the panels are in place first";
        harness.stepSeconds(5);
        EXPECT_EQ(calledBack, 1) << "only once";
        EXPECT_NE(Blackout::getInstance()->getOverlay(), nullptr)
            << "nothing removes it on its own";
        Blackout::getInstance()->removeLoading(true);
    }
}

TEST_F(SpotlightTest, WithTheFingerTheFrameIsClearAndTheFingerTapsAtThePoint) {
    struct Case {
        bool withFinger;
        uint8_t dimming;
        // The four panels, with the finger as a fifth child when it is asked for.
        size_t children;
    } cases[] = {{false, 160, 4}, {true, 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withFinger);
        const Rect tab{20, 12, 124, 116};
        // A little inside the tab's top right corner: 144 - 20 and 128 - 20 give (124, 108).
        const Vec2 point{tab.maxX() - 20, tab.maxY() - 20};
        open(tab, 0.5f, c.withFinger, point);
        auto* overlay = Blackout::getInstance()->getOverlay();
        for (const char* name : kPanels)
            EXPECT_EQ(panel(name)->getBackgroundColorOpacity(), c.dimming) << name;
        ASSERT_EQ(overlay->getChildrenCount(), c.children);
        // The spotlight is removed here because continue skips the removal at the end of the loop.
        if (!c.withFinger) {
            Blackout::getInstance()->removeLoading(true);
            continue;
        }
        engine::Node* finger = Blackout::getInstance()->getFinger();
        ASSERT_NE(finger, nullptr);
        EXPECT_EQ(finger->getParent(), overlay);
        EXPECT_EQ(finger->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(finger->getPosition(), point);

        // The hand comes down onto the point and stays a moment, each second
        // in a loop; the timeline's first step is at no time.
        engine::Node* hand = finger->getChildByName("finger");
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->getPosition(), Vec2(22, 22)) << "off the point at the start";
        struct Sample {
            // Counted from the opening, not from the sample before. 71 and 88 are 11 and 28 plus
            // the 60 frames of one second, so the second pair shows that the loop repeats.
            int frames;
            Vec2 at;
        } samples[] = {{11, {11, 11}}, {28, {0, 0}}, {71, {11, 11}}, {88, {0, 0}}};
        int stepped = 0;
        for (const auto& sample : samples) {
            harness.stepFrames(sample.frames - stepped);
            stepped = sample.frames;
            EXPECT_NEAR(hand->getPositionX(), sample.at.x, 0.5f) << sample.frames;
            EXPECT_NEAR(hand->getPositionY(), sample.at.y, 0.5f) << sample.frames;
        }
        Blackout::getInstance()->removeLoading(true);
    }
}

TEST_F(SpotlightTest, TapsStillReachTheScreenThroughTheSpotlight) {
    // The game itself ignores the taps it must while the tutorial points.
    int* underneath = countTouchesUnderneath();
    open({0, 250, 640, 700}, 0.5f, true, {320, 600});
    harness.stepSeconds(1);
    // The lower panel ends at y 250 and the upper one begins at 950, so the taps fall on the
    // finger's point in the hole, on the lower panel and on the upper one.
    for (Vec2 at : {Vec2{320, 600}, Vec2{320, 100}, Vec2{320, 1100}}) harness.tap(at);
    EXPECT_EQ(*underneath, 3);
}

TEST_F(SpotlightTest, RemovalTakesTheLastSpotlightAtOnceOrByAFade) {
    struct Case {
        bool immediately;
        int framesStillThere;
    } cases[] = {{true, 0}, {false, frames(0.4)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.immediately);
        open({0, 250, 640, 700}, 0.2f);
        engine::Node* first = Blackout::getInstance()->getOverlay();
        // Opened without removing the first, so the layer holds both while Blackout knows only
        // this one.
        open({20, 12, 124, 116}, 0.4f);
        harness.stepSeconds(1);
        ASSERT_EQ(layer->getChildrenCount(), 2u);

        Blackout::getInstance()->removeLoading(c.immediately);
        // Forgotten at once in both cases: during the fade the overlay is still on the layer but
        // is no longer the current one.
        EXPECT_EQ(Blackout::getInstance()->getOverlay(), nullptr);
        Blackout::getInstance()->removeLoading(c.immediately);  // none left: harmless
        // The immediate removal needs no frame. The fade takes 0.4 s, 24 frames, and ends on the
        // 25th, so the overlay must still be there now and be gone two frames later.
        harness.stepFrames(c.framesStillThere);
        EXPECT_EQ(layer->getChildrenCount(), c.immediately ? 1u : 2u);
        harness.stepFrames(2);
        ASSERT_EQ(layer->getChildrenCount(), 1u);
        EXPECT_EQ(layer->getChildren().front().get(), first) << "the first stays, forgotten";
        EXPECT_EQ(first->getDisplayedOpacity(), 255);
        // Blackout no longer knows the first spotlight, so the test has to clear it before the
        // next case counts children.
        layer->removeAllChildren();
    }
    Blackout::getInstance()->removeLoading(false);
    Blackout::getInstance()->removeLoading(true);
}

TEST_F(SpotlightTest, ASpotlightWhoseScreenHasGoneIsRemovedSafely) {
    for (bool immediately : {true, false}) {
        SCOPED_TRACE(immediately);
        engine::RefPtr<engine::Layer> screen = engine::Layer::create();
        layer->addChild(screen);
        Blackout::getInstance()->openLoading(screen.get(), {0, 250, 640, 700}, 0.5f, true,
                                             {320, 600}, [this] { ++calledBack; });
        // Five frames are well inside the 30 of the slide, so the callback is still due when the
        // screen goes.
        harness.stepFrames(5);
        // Both the parent and the local pointer have to let go, or the screen would live on and
        // the case would prove nothing.
        layer->removeChild(screen.get());
        screen = nullptr;  // the screen and the spotlight on it are gone
        Blackout::getInstance()->removeLoading(immediately);
        EXPECT_EQ(Blackout::getInstance()->getOverlay(), nullptr);
        // Longer than the whole slide, so a callback that outlived its screen would have run by
        // now.
        harness.stepSeconds(1);
        EXPECT_EQ(calledBack, 0) << "the callback went with its screen";
        layer->removeAllChildren();
    }
}

}  // namespace
