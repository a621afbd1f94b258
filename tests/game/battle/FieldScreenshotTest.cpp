// Pictures of the battlefield at stages 1, 5 and 9, drawn headless after a few
// seconds of play, saved for a person to look at (the folder is printed) and
// probed where the picture must show the field's parts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/backend/HeadlessRenderer.h"
#include "tests/game/battle/FieldFixture.h"

namespace kk::testing {
namespace {

class FieldScreenshotTest : public FieldTest, public ::testing::WithParamInterface<int> {};

bool differs(engine::Color4B a, engine::Color4B b) {
    return a.r != b.r || a.g != b.g || a.b != b.b;
}

std::filesystem::path screenshotFolder() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kk-field-screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

TEST_P(FieldScreenshotTest, BattlefieldAfterSixSecondsOfPlay) {
    const int stage = GetParam();
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    preparePastTutorial(stage, 20, 1, 1);
    start();
    harness_->stepSeconds(6);
    renderer.renderScene();

    char name[64];
    std::snprintf(name, sizeof name, "battle_stage%02d.png", stage);
    std::filesystem::path file = screenshotFolder() / name;
    ASSERT_TRUE(renderer.saveFrame(file.string()));
    std::printf("battlefield at stage %d: %s\n", stage, file.string().c_str());

    const engine::Color4B black{0, 0, 0, 255};
    // The top bar, the tab bar, the sky and the ground are all drawn.
    for (engine::Vec2 probe : {engine::Vec2{20, 1120}, engine::Vec2{20, 20}, engine::Vec2{320, 900},
                               engine::Vec2{600, 300}})
        EXPECT_TRUE(differs(renderer.pixelAt(probe.x, probe.y), black))
            << "nothing drawn at " << probe.x << "," << probe.y;
}

// A third of a second of a tap every frame on a full stage-1 field: soldiers
// fall all over it, each with its blood spray rising from where it stood.
TEST_F(FieldTest, BattlefieldWithKills) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    preparePastTutorial(1, 20, 1, 1);
    start();
    harness_->stepSeconds(3);
    for (int i = 0; i < 20; ++i) {
        harness_->touchDown({400, 600});
        harness_->stepFrames(1);
        harness_->touchUp({400, 600});
    }
    renderer.renderScene();
    const std::filesystem::path file = screenshotFolder() / "battle_kills.png";
    ASSERT_TRUE(renderer.saveFrame(file.string()));
    std::printf("battlefield with kills: %s\n", file.string().c_str());

    // The spray's colour (1.0, 0.149, 0), drawn opaque, is nowhere else on the field.
    const engine::PixelImage frame = renderer.frame();
    int sprayed = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.pixel(x, y);
            sprayed += p[0] > 240 && p[1] > 25 && p[1] < 50 && p[2] < 15;
        }
    EXPECT_GT(sprayed, 2000) << "no blood where soldiers fell";
}

INSTANTIATE_TEST_SUITE_P(Stages, FieldScreenshotTest, ::testing::Values(1, 5, 9));

}  // namespace
}  // namespace kk::testing
