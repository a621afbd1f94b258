// Pictures of the conversation windows over a running battlefield, with
// probes on the window's paper and on the field left visible around the
// story's window.
#include "tests/game/story/StoryScreenshotFixture.h"

namespace kk::testing {
namespace {

using KaiwaScreenshotTest = StoryScreenshotFixture;

TEST_F(KaiwaScreenshotTest, StoryAndShopKeeperWindows) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    preparePastTutorial(1, 20, 1, 1);
    start();
    harness_->stepSeconds(3);
    renderer.renderScene();
    // Grass below the soldiers' road, which nothing crosses.
    const engine::Vec2 field{40, 262};
    const int fieldBefore = brightness(renderer.pixelAt(field.x, field.y));

    // The opening of the story, a line said by the samurai, read to its end.
    StoryKaiwa::getInstance()->openKaiwaDialog(scene(), 1, "", [] {});
    harness_->stepSeconds(1.1);
    harness_->tapNode("btn_next");  // completes the narration
    harness_->tapNode("btn_next");  // the samurai's line
    harness_->stepSeconds(2.5);
    shoot(renderer, "kaiwa_story.png");
    const engine::Color4B paper = renderer.pixelAt(560, 760);
    EXPECT_GT(paper.r, 220);
    EXPECT_GT(paper.g, 210);
    EXPECT_NEAR(brightness(renderer.pixelAt(field.x, field.y)), fieldBefore, 60)
        << "the story's window leaves the field undimmed";
    scene()->getChildByName("StoryKaiwaLayer")->removeFromParent();

    ShopKaiwa::getInstance()->openKaiwaDialog(scene(), 1, "", [] {});
    harness_->stepSeconds(3.5);
    shoot(renderer, "kaiwa_shop_keeper.png");
    EXPECT_LT(brightness(renderer.pixelAt(field.x, field.y)), fieldBefore * 3 / 4)
        << "the shop keeper's window dims the screen";
    const engine::Color4B shopPaper = renderer.pixelAt(560, 480);
    EXPECT_GT(shopPaper.r, 220);
}

}  // namespace
}  // namespace kk::testing
