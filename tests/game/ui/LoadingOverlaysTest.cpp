// The blank-out and the loading mark: their fade times, the 1.68 s loop of
// the mark, taps kept from the screen underneath, and removal that happens
// once however often it is asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/ui/LoadingLayer.h"
#include "game/ui/Whiteout.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

// Drives Whiteout and LoadingLayer through the shared test layer. Both are singletons that
// remember one overlay, so a case has to leave the layer empty before the next one counts its
// children.
class LoadingOverlaysTest : public shelltest::ShellTest {
protected:
    // Frames of `seconds`; an action started between frames takes its first
    // step at no time, so it reaches its end one frame later than this.
    static int frames(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

    // The listener counts first and then returns true. It writes through a pointer to the
    // fixture's counter, which the caller may set back to 0 between cases.
    int* countTouchesUnderneath() {
        auto* count = &underneath_;
        engine::Director::getInstance()->getEventDispatcher().addTouchListener(
            {[count](engine::Touch*) { return ++*count, true; }, {}, {}, {}}, layer.get(), false);
        return count;
    }

    // Walks down from the remembered overlay without checking for null, so an overlay must be open
    // when this is called.
    engine::Sprite* mark() const {
        return LoadingLayer::getInstance()
            ->getOverlay()
            ->getChildByName("Panel_1")
            ->getChildByName<engine::Sprite>("img");
    }
    // Which of the animation's frames the mark shows, or -1.
    int shownFrame() const {
        // Frames are matched by address, so a match needs the sprite to hold one of the
        // animation's own frame objects. A copy with the same picture would give -1.
        const auto& all = LoadingLayer::getInstance()->getAnimation()->getFrames();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].get() == mark()->getSpriteFrame()) return static_cast<int>(i);
        return -1;
    }

private:
    int underneath_ = 0;
};

TEST_F(LoadingOverlaysTest, WhiteoutFadesInAndOutOverTheTimeItIsGiven) {
    for (float duration : {0.2f, 0.3f, 3.0f}) {
        SCOPED_TRACE(duration);
        Whiteout::getInstance()->openLoading(layer.get(), duration);
        engine::Node* overlay = Whiteout::getInstance()->getOverlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getName(), "system_loading");
        EXPECT_EQ(overlay->getParent(), layer.get());
        engine::Node* panel = overlay->getChildByName("Panel_bg");
        EXPECT_EQ(panel->getOpacity(), 0);

        // The fade's first step takes no time, hence the extra frame. For 0.2 s, frames(0.1) is 6,
        // so after 7 steps the fade stands at 6/12 and the opacity near 127.
        harness.stepFrames(frames(duration / 2) + 1);
        EXPECT_NEAR(panel->getOpacity(), 127, 4) << "half way in";
        // Brings the total to frames(duration): 7 + 5 = 12 steps for 0.2 s, which leaves the fade
        // at 11/12, one frame short of its end.
        harness.stepFrames(frames(duration) - frames(duration / 2) - 1);
        EXPECT_LT(panel->getOpacity(), 255) << "a frame before the end";
        harness.stepFrames(1);
        EXPECT_EQ(panel->getOpacity(), 255);

        Whiteout::getInstance()->removeLoading();
        harness.stepFrames(frames(duration / 2) + 1);
        EXPECT_NEAR(panel->getOpacity(), 127, 4) << "half way out";
        harness.stepFrames(frames(duration) - frames(duration / 2) - 1);
        EXPECT_EQ(layer->getChildrenCount(), 1u) << "still fading a frame before the end";
        // One frame ends the fade and the second leaves room for the removal that follows it.
        harness.stepFrames(2);
        EXPECT_EQ(layer->getChildrenCount(), 0u);
    }
}

TEST_F(LoadingOverlaysTest, LoadingMarkFadesInAndOutInAThirdOfASecond) {
    LoadingLayer::getInstance()->openLoading(layer.get());
    engine::Node* overlay = LoadingLayer::getInstance()->getOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getName(), "system_loading");
    EXPECT_EQ(overlay->getOpacity(), 0);
    // 18 steps for 0.3 s put the fade at 17/18, and the 19th finishes it. Here the overlay node
    // itself fades, while the blank-out fades its Panel_bg.
    harness.stepFrames(frames(0.3));
    EXPECT_LT(overlay->getOpacity(), 255);
    harness.stepFrames(1);
    EXPECT_EQ(overlay->getOpacity(), 255);

    LoadingLayer::getInstance()->removeLoading(nullptr);
    harness.stepFrames(frames(0.3));
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_GT(overlay->getOpacity(), 0);
    harness.stepFrames(2);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(LoadingOverlaysTest, LoadingMarkShowsItsPicturesInOrderAndLoopsEvery168Seconds) {
    auto* loading = LoadingLayer::getInstance();
    engine::Animation* animation = loading->getAnimation();
    ASSERT_NE(animation, nullptr);
    // 84 pictures at 0.02 s each make 1.68 s. The count is asserted because the indexes below go
    // up to 83.
    ASSERT_EQ(animation->getFrames().size(), 84u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.68f);
    // The number is padded to five digits, so 42 gives res/Sprites/Preloader_1_00042.png. The
    // texture must be the very object the cache returns for that name.
    for (int number : {0, 1, 42, 83}) {
        char name[64];
        std::snprintf(name, sizeof name, "res/Sprites/Preloader_1_%05d.png", number);
        auto* frame = static_cast<engine::SpriteFrame*>(animation->getFrames()[number].get());
        EXPECT_EQ(frame->getTexture(), engine::TextureCache::getInstance()->addImage(name))
            << "frame " << number;
    }

    loading->openLoading(layer.get());
    harness.stepFrames(1);  // the loop's first step, at no time
    // Frame k shows from k * 0.02 s; times chosen clear of the changes.
    struct Case {
        // Counted from the loop's first step, not from the case before. The picture is the time
        // within the loop divided by 0.02 s, rounded down: 131 frames are 2.183 s, less 1.68 s
        // leaves 0.503 s, picture 25; 203 frames are 3.383 s, less 3.36 s leaves 0.023 s, picture
        // 1.
        int framesLater;
        int shown;
    } cases[] = {
        {0, 0},    {30, 25},  // 0.5 s
        {99, 82},             // 1.65 s: the last picture
        {101, 0},             // 1.683 s: round again
        {131, 25},            // 2.183 s
        {200, 82}, {203, 1},  // the third round
    };
    int stepped = 0;
    for (const auto& c : cases) {
        // Steps only the difference, for example 99 - 30 = 69 frames, so the cases must stay in
        // rising order.
        harness.stepFrames(c.framesLater - stepped);
        stepped = c.framesLater;
        EXPECT_EQ(shownFrame(), c.shown) << "after " << c.framesLater << " frames";
    }
}

TEST_F(LoadingOverlaysTest, TheMarkAnimatesEveryLaterOverlayWithTheSamePictures) {
    auto* loading = LoadingLayer::getInstance();
    engine::Animation* animation = loading->getAnimation();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        loading->openLoading(layer.get());
        // One step at no time plus 30 frames is 0.5 s, and 0.5 / 0.02 gives picture 25.
        harness.stepFrames(31);
        EXPECT_EQ(shownFrame(), 25);
        loading->removeLoading(nullptr);
        harness.stepSeconds(0.5);
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        EXPECT_EQ(loading->getAnimation(), animation) << "built once";
    }
}

TEST_F(LoadingOverlaysTest, TapsUnderEitherOverlayDoNothing) {
    struct Case {
        const char* name;
        std::function<void(engine::Node*)> open;
        std::function<void()> remove;
    } cases[] = {
        {"whiteout", [](engine::Node* on) { Whiteout::getInstance()->openLoading(on, 0.3f); },
         [] { Whiteout::getInstance()->removeLoading(); }},
        {"loading", [](engine::Node* on) { LoadingLayer::getInstance()->openLoading(on); },
         [] { LoadingLayer::getInstance()->removeLoading(nullptr); }},
    };
    int* underneath = countTouchesUnderneath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *underneath = 0;
        c.open(layer.get());
        harness.tap({320, 568});  // while still transparent
        harness.stepSeconds(1);
        // The middle and two points near opposite corners, because the overlay has to take touches
        // over the whole screen and not just around its picture.
        for (engine::Vec2 at :
             {engine::Vec2{320, 568}, engine::Vec2{5, 5}, engine::Vec2{635, 1130}})
            harness.tap(at);
        EXPECT_EQ(*underneath, 0);
        c.remove();
        harness.stepSeconds(1);
        // This tap also proves that the listener works, without which the zero above would mean
        // nothing.
        harness.tap({320, 568});
        EXPECT_EQ(*underneath, 1) << "the screen takes taps again once the overlay is gone";
    }
}

TEST_F(LoadingOverlaysTest, RemovingTwiceRemovesOnceAndLeavesAnEarlierOverlayUp) {
    struct Case {
        const char* name;
        std::function<void(engine::Node*)> open;
        std::function<void()> remove;
        std::function<engine::Node*()> remembered;
    } cases[] = {
        {"whiteout", [](engine::Node* on) { Whiteout::getInstance()->openLoading(on, 0.3f); },
         [] { Whiteout::getInstance()->removeLoading(); },
         [] { return Whiteout::getInstance()->getOverlay(); }},
        {"loading", [](engine::Node* on) { LoadingLayer::getInstance()->openLoading(on); },
         [] { LoadingLayer::getInstance()->removeLoading(nullptr); },
         [] { return LoadingLayer::getInstance()->getOverlay(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(layer.get());
        engine::Node* first = c.remembered();
        // A second open replaces the remembered overlay, so `first` has to be read before it. Both
        // overlays stay children of the layer.
        c.open(layer.get());
        harness.stepSeconds(0.5);
        ASSERT_EQ(layer->getChildrenCount(), 2u);

        c.remove();
        // The overlay is forgotten as soon as its removal starts, while it is still fading, so the
        // second call has nothing to act on.
        EXPECT_EQ(c.remembered(), nullptr);
        c.remove();  // finds none
        harness.stepSeconds(1);
        ASSERT_EQ(layer->getChildrenCount(), 1u) << "the first overlay stays, forgotten";
        EXPECT_EQ(layer->getChildren().front().get(), first);
        // The blank-out fades its panel and the loading mark its overlay node, so a child's
        // displayed opacity is read for both.
        EXPECT_EQ(first->getChildren().front()->getDisplayedOpacity(), 255);
        // The singleton no longer remembers the first overlay and cannot remove it, so the layer
        // is cleared by hand for the next case.
        layer->removeAllChildren();
    }
}

TEST_F(LoadingOverlaysTest, AnOverlayWhoseScreenHasGoneIsRemovedSafely) {
    struct Case {
        const char* name;
        std::function<void(engine::Node*)> open;
        std::function<void()> remove;
        std::function<engine::Node*()> remembered;
    } cases[] = {
        {"whiteout", [](engine::Node* on) { Whiteout::getInstance()->openLoading(on, 3.0f); },
         [] { Whiteout::getInstance()->removeLoading(); },
         [] { return Whiteout::getInstance()->getOverlay(); }},
        {"loading", [](engine::Node* on) { LoadingLayer::getInstance()->openLoading(on); },
         [] { LoadingLayer::getInstance()->removeLoading(nullptr); },
         [] { return LoadingLayer::getInstance()->getOverlay(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Layer> screen = engine::Layer::create();
        layer->addChild(screen);
        c.open(screen.get());
        // 5 frames are well inside both fades, 3 s for the blank-out and 0.3 s for the mark, so
        // the screen goes away in the middle of one.
        harness.stepFrames(5);
        layer->removeChild(screen.get());
        screen = nullptr;  // a scene change took the screen and its overlay
        c.remove();
        EXPECT_EQ(c.remembered(), nullptr);
        // Outlasts the 3 s fade, so a step still due for the lost overlay would have had its turn.
        harness.stepSeconds(4);
        EXPECT_EQ(layer->getChildrenCount(), 0u);
    }
}

}  // namespace
