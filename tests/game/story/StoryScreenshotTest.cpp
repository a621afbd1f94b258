// Pictures of the story overlays over a running battlefield, with probes
// where each overlay must change the picture and where it must not.
#include "game/ui/NavBarLayer.h"
#include "tests/game/story/StoryScreenshotFixture.h"

namespace kk::testing {
namespace {

using StoryScreenshotTest = StoryScreenshotFixture;

TEST_F(StoryScreenshotTest, OverlaysOverTheBattlefield) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    preparePastTutorial(1, 20, 1, 1);
    start();
    harness_->stepSeconds(3);
    renderer.renderScene();
    // Sky above the field's hole, and sky inside it.
    const engine::Vec2 above{320, 1000}, inside{320, 900};
    const int aboveBefore = brightness(renderer.pixelAt(above.x, above.y));
    const int insideBefore = brightness(renderer.pixelAt(inside.x, inside.y));

    // The battlefield's spotlight dims all but the field.
    Blackout::getInstance()->openLoading(scene(), {0, 250, 640, 700}, 0.5f, false, {}, [] {});
    harness_->stepSeconds(0.6);
    shoot(renderer, "spotlight_field.png");
    EXPECT_LT(brightness(renderer.pixelAt(above.x, above.y)), aboveBefore / 2);
    EXPECT_GT(brightness(renderer.pixelAt(inside.x, inside.y)), insideBefore * 3 / 4);
    Blackout::getInstance()->removeLoading(true);
    harness_->stepFrames(1);

    // The finger on the status tab: no dimming, the hand pressing on the point.
    const engine::Rect tab = NavBarLayer::getInstance()->getButtonRect(1);
    const engine::Vec2 point{tab.maxX() - 20, tab.maxY() - 20};
    Blackout::getInstance()->openLoading(scene(), tab, 0.5f, true, point, [] {});
    harness_->stepFrames(88);  // in place, and the hand on the point
    shoot(renderer, "spotlight_finger.png");
    EXPECT_GT(brightness(renderer.pixelAt(above.x, above.y)), aboveBefore * 3 / 4)
        << "the finger's spotlight does not dim";
    Blackout::getInstance()->removeLoading(true);
    harness_->stepFrames(1);

    LoadingLayer::getInstance()->openLoading(scene());
    harness_->stepSeconds(0.5);
    shoot(renderer, "loading_overlay.png");
    EXPECT_LT(brightness(renderer.pixelAt(above.x, above.y)), aboveBefore * 3 / 4)
        << "dimmed under the mark";
    LoadingLayer::getInstance()->removeLoading(nullptr);
    harness_->stepSeconds(0.5);

    AsobikataLayer::getInstance()->openAsobikata(scene(), 1, [] {});
    harness_->stepSeconds(0.5);
    shoot(renderer, "asobikata_page.png");
    // The page's paper where the field's sky was.
    const engine::Color4B paper = renderer.pixelAt(60, 600);
    EXPECT_GT(paper.r, 220);
    EXPECT_GT(paper.g, 210);
}

}  // namespace
}  // namespace kk::testing
