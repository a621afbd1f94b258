// Pictures of a boss fight drawn headless: the boss bleeding under the blows
// of the fighters and of taps, and the boss in the middle of its slow-motion
// death. Saved for a person to look at (the folder is printed) and probed
// where the picture must show the blood.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/backend/HeadlessRenderer.h"
#include "tests/game/boss/BossFixture.h"

namespace kk::testing {
namespace {

std::filesystem::path screenshotFolder() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kk-boss-screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// Pixels of the blood's colours (bright red fading to dark red) in a square around a point.
int bloodPixelsAround(const engine::PixelImage& frame, int cx, int cy, int half) {
    int count = 0;
    for (int y = std::max(0, cy - half); y < std::min(frame.height, cy + half); ++y)
        for (int x = std::max(0, cx - half); x < std::min(frame.width, cx + half); ++x) {
            const uint8_t* p = frame.pixel(x, y);
            count += p[0] > 120 && p[1] < 60 && p[2] < 40;
        }
    return count;
}

// The renderer comes first, so that the field's pictures are made for it.
class BossScreenshotTest : public BossFieldTest {
protected:
    void beforeStart() override {
        renderer = std::make_unique<engine::HeadlessRenderer>();
        ASSERT_TRUE(renderer->isReady());
    }
    void TearDown() override {
        renderer.reset();  // as a renderer local to the test would, before the field goes
        BossFieldTest::TearDown();
    }
    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

TEST_F(BossScreenshotTest, TheBossBleedingUnderBlows) {
    Boss* boss = placeBoss(3, 1e9);
    scene()->fightersActive = true;
    harness_->stepSeconds(1.5);
    for (int i = 0; i < 4; ++i) {
        harness_->tap({320, 600}, i);
        harness_->stepFrames(2);
    }
    renderer->renderScene();
    const std::filesystem::path file = screenshotFolder() / "boss_hit.png";
    ASSERT_TRUE(renderer->saveFrame(file.string()));
    std::printf("boss under blows: %s\n", file.string().c_str());

    EXPECT_LT(boss->hp, 1e9);
    // Blood bursts at the wound, 100 right of the boss's left edge at its middle
    // (design y 568 is row 1136 - 568 of the picture).
    EXPECT_GT(bloodPixelsAround(renderer->frame(), 400, 1136 - 568, 120), 200)
        << "no blood where the boss is struck";
}

TEST_F(BossScreenshotTest, TheBossDyingInSlowMotion) {
    placeBoss(3, 100);
    harness_->stepSeconds(0.5);
    ASSERT_TRUE(strike(100));
    harness_->stepSeconds(1.5);  // 0.15 s of the game: mid-shake, the explosion going off
    ASSERT_EQ(engine::Director::getInstance()->getTimeScale(), 0.1f);
    renderer->renderScene();
    const std::filesystem::path file = screenshotFolder() / "boss_death.png";
    ASSERT_TRUE(renderer->saveFrame(file.string()));
    std::printf("boss dying: %s\n", file.string().c_str());
}

}  // namespace
}  // namespace kk::testing
