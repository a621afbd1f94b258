// How-to-play pages: each page shows its own picture, keeps taps from the
// screen underneath, and its close button marks the page as read on disk
// before the page fades away and the opener is told.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Widget.h"
#include "game/rules/SavedKeys.h"
#include "tests/game/story/StoryTestScene.h"

namespace {

// Drives the AsobikataLayer singleton through real taps and frame steps on a bare layer. The
// helpers open a page with a callback that counts in closed, find its close button through the
// overlay the singleton remembers, and read the saved mark back from the store. Most tests wait
// half a second after opening, which outlasts the 0.3 s fade, and then check sound, mark, callback
// and removal in the order they happen.
class AsobikataTest : public storytest::StoryTest {
protected:
    void open(int page) {
        AsobikataLayer::getInstance()->openAsobikata(layer.get(), page, [this] { ++closed; });
    }
    // Goes through the overlay the singleton remembers, so with two pages open it finds the newer
    // one. After a lone page has closed that overlay is null, so call this only while a page is
    // up.
    engine::Node* background() const {
        return AsobikataLayer::getInstance()->getPageOverlay()->getChildByName("Panel_bg");
    }
    void tapClose() { harness.tap(centreOf(background()->getChildByName("btn_close"))); }
    bool readMark(int page) {
        return harness.store().getBool(KeyPattern::format(keys::tutorial_chk, page));
    }
    // Call this before the page opens. The listener counts a touch and then claims it by returning
    // true. The returned pointer leads into the fixture, so it stays valid for the whole test.
    int* countTouchesUnderneath() {
        auto* count = &underneath_;
        engine::Director::getInstance()->getEventDispatcher().addTouchListener(
            {[count](engine::Touch*) { return ++*count, true; }, {}, {}, {}}, layer.get(), false);
        return count;
    }

    int closed = 0;

private:
    int underneath_ = 0;
};

TEST_F(AsobikataTest, EachPageShowsItsOwnPictureAndFadesIn) {
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        open(page);
        engine::Node* root = AsobikataLayer::getInstance()->getPageOverlay();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getName(), "system_asobikata");
        EXPECT_EQ(root->getParent(), layer.get());
        char picture[32];
        std::snprintf(picture, sizeof picture, "asobikata_%02d.png", page);
        // Textures are compared by pointer, which works because the cache gives one texture per
        // file name; page 3 must hold the one for asobikata_03.png.
        EXPECT_EQ(background()->getChildByName<engine::Sprite>("img")->getTexture(),
                  engine::TextureCache::getInstance()->addImage(picture));
        EXPECT_EQ(root->getOpacity(), 0);
        // The fade needs one frame more than its 0.3 s: it is still short of 255 here and full
        // after the next step.
        harness.stepFrames(frames(0.3));
        EXPECT_LT(root->getOpacity(), 255);
        harness.stepFrames(1);
        EXPECT_EQ(root->getOpacity(), 255);
        // Without this the pages would pile up on the layer from one round to the next.
        layer->removeAllChildren();
    }
}

TEST_F(AsobikataTest, ClosingPageThreeMarksItReadOnDiskThenCallsBackAfterTheFade) {
    open(3);
    harness.stepSeconds(0.5);
    tapClose();
    EXPECT_EQ(played("select.mp3"), 1);
    EXPECT_EQ(closed, 0) << "the opener hears of it only after the fade";
    // One frame short of the fade's length the page must still be there; the two frames after that
    // carry it past the end.
    harness.stepFrames(frames(0.3) - 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    harness.stepFrames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(AsobikataLayer::getInstance()->getPageOverlay(), nullptr);

    harness.reloadStore();  // what a new process would find
    EXPECT_TRUE(readMark(3));
    // The page number is part of the key, so closing one page must leave the other five unread.
    for (int other : {1, 2, 4, 5, 6}) EXPECT_FALSE(readMark(other)) << other;
}

TEST_F(AsobikataTest, CloseClicksOnlyWithSoundOnAndAlwaysCloses) {
    struct Case {
        bool seOff;
        int clicks;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seOff);
        // Both cases share one fixture, so sounds and callbacks from the first would be counted
        // again in the second.
        effects.clear();
        closed = 0;
        harness.store().setBool(keys::se_off, c.seOff);
        open(5);
        harness.stepSeconds(0.5);
        tapClose();
        harness.stepSeconds(0.5);
        EXPECT_EQ(played("select.mp3"), c.clicks);
        ASSERT_EQ(effects.size(), static_cast<size_t>(c.clicks));
        // With sound off nothing was recorded, so there is no first effect to look at.
        if (c.clicks) {
            EXPECT_FALSE(effects[0].loop);
            EXPECT_FLOAT_EQ(effects[0].pitch, 1.0f);
            EXPECT_FLOAT_EQ(effects[0].pan, 0.0f);
            EXPECT_FLOAT_EQ(effects[0].gain, 1.0f);
        }
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(readMark(5));
    }
}

TEST_F(AsobikataTest, APageKeepsTapsFromTheScreenAndClosesOnce) {
    int* underneath = countTouchesUnderneath();
    open(1);
    harness.tap({320, 568});  // while it still fades in
    harness.stepSeconds(0.5);
    for (engine::Vec2 at : {engine::Vec2{320, 640}, engine::Vec2{5, 5}, engine::Vec2{600, 1100}})
        harness.tap(at);
    EXPECT_EQ(*underneath, 0);

    tapClose();
    tapClose();  // a quick second tap during the fade
    harness.stepSeconds(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(played("select.mp3"), 1);
    // The same spot that was blocked earlier now gets through, which also proves that the listener
    // was working while the count stayed at 0.
    harness.tap({320, 568});
    EXPECT_EQ(*underneath, 1) << "the screen takes taps again once the page is gone";
}

TEST_F(AsobikataTest, EachOfTwoPagesClosesItself) {
    open(2);
    engine::Node* second = nullptr;
    harness.stepSeconds(0.5);
    open(4);
    // Kept only to compare addresses later; the page is gone by then and must not be used through
    // this pointer.
    second = AsobikataLayer::getInstance()->getPageOverlay();
    harness.stepSeconds(0.5);
    tapClose();  // the page on top
    harness.stepSeconds(0.5);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_NE(layer->getChildren().front().get(), second);
    EXPECT_TRUE(readMark(4));
    EXPECT_FALSE(readMark(2));
    // The older page is reached through the layer's children, not through the remembered overlay.
    // Its close must still use its own page number and callback, although page 4 was opened after
    // it.
    harness.tap(centreOf(
        layer->getChildren().front()->getChildByName("Panel_bg")->getChildByName("btn_close")));
    harness.stepSeconds(0.5);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(readMark(2));
}

}  // namespace
