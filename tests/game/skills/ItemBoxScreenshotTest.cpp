// Pictures of the item bird and its box, drawn headless and saved for a person
// to look at (the folder is printed): the bird over the field, the box it
// drops when caught, the video offer for its prize, and the desktop's
// simulated video halfway through, probed where they must show their parts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/backend/HeadlessRenderer.h"
#include "tests/game/skills/ItemBoxFixture.h"

namespace kk::testing {
namespace {

class ItemBoxScreenshotTest : public ItemBoxTest {
protected:
    static std::filesystem::path folder() {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / "kk-itembird-screenshots";
        std::filesystem::create_directories(path);
        return path;
    }
    void save(engine::HeadlessRenderer& renderer, const char* name) {
        renderer.renderScene();
        const std::filesystem::path file = folder() / name;
        ASSERT_TRUE(renderer.saveFrame(file.string()));
        std::printf("%s\n", file.string().c_str());
    }
    static int brightness(engine::Color4B c) { return c.r + c.g + c.b; }
};

TEST_F(ItemBoxScreenshotTest, TheBirdItsBoxTheOfferAndTheVideo) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    prepareField(5, 1);
    store().setInt(keys::enemy_balance_cnt, 20);
    store().flush();
    withVideo();
    start();
    harness_->stepSeconds(3);

    // The bird, drawn where it flies, over the sky.
    script({120, 5, 100});  // an elixir, offered
    ItemBird* bird = birdOnTheField();
    ASSERT_NE(bird, nullptr);
    harness_->stepSeconds(1.5);
    renderer.renderScene();
    const engine::Vec2 at = onScreen(bird);
    const engine::Color4B withBird = renderer.pixelAt(at.x, at.y);
    bird->setVisible(false);
    renderer.renderScene();
    EXPECT_NE(brightness(renderer.pixelAt(at.x, at.y)), brightness(withBird))
        << "nothing of the bird drawn at its place";
    bird->setVisible(true);
    save(renderer, "item_bird.png");

    // Caught: the hit frame, the slash and the box below it.
    ASSERT_TRUE(catchBird());
    harness_->stepSeconds(0.3);
    save(renderer, "item_box.png");
    ASSERT_NE(scene()->itemBox, nullptr);
    const engine::Rect box = scene()->itemBox->getBoundingBox();
    const engine::Vec2 boxMiddle = scene()->mainLayout->convertToWorldSpace(
        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    scene()->itemBox->setVisible(false);
    renderer.renderScene();
    const int withoutBox = brightness(renderer.pixelAt(boxMiddle.x, boxMiddle.y));
    scene()->itemBox->setVisible(true);
    renderer.renderScene();
    EXPECT_NE(brightness(renderer.pixelAt(boxMiddle.x, boxMiddle.y)), withoutBox);

    // The offer over the field, faded in.
    harness_->stepSeconds(1.4);
    ASSERT_NE(offer(), nullptr);
    save(renderer, "item_video_offer.png");
    EXPECT_LT(brightness(renderer.pixelAt(20, 300)), brightness(renderer.pixelAt(320, 568)))
        << "the field is dimmed round the box";

    // The video, its seconds counting down in the corner.
    answer(scene(), "btn_yes");
    runHost(1.1);  // its start, then 65 frames of 2 s played
    ASSERT_NE(videoOverlay(), nullptr);
    auto* countdown =
        videoOverlay()->getChildByName<engine::ui::Text>(DesktopMovieRewardKit::kCountdownName);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), "剩余 1 秒");
    save(renderer, "item_video.png");
    EXPECT_LT(brightness(renderer.pixelAt(20, 20)), 60) << "the video covers the field";
    const engine::Node* bar = videoOverlay()->getChildByName(DesktopMovieRewardKit::kProgressName);
    EXPECT_NEAR(bar->getContentSize().width, 560 * (65 / 60.0f) / kVideoSeconds, 1)
        << "the bar fills as it plays";
    runHost(kVideoSeconds);
}

}  // namespace
}  // namespace kk::testing
