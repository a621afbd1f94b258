// The promo reward panel over the battlefield, drawn headless and saved for a
// person to look at (the path is printed), probed where the panel must show:
// the dialog's paper and its button.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/backend/HeadlessRenderer.h"
#include "tests/game/platform/PromoFixture.h"

namespace kk::testing {
namespace {

class PromoRewardScreenshotTest : public PromoTest {};

TEST_F(PromoRewardScreenshotTest, TheRewardPanelOfBossTicketsAndOfElixirs) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    startPromoServer();
    addCode("SHOT-5", 5);
    addCode("SHOT-101", 101);
    preparePastTutorial(3, 10, 1, 1);
    start();
    harness_->stepSeconds(3);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kk-promo-screenshots";
    std::filesystem::create_directories(folder);
    for (const char* code : {"SHOT-5", "SHOT-101"}) {
        SCOPED_TRACE(code);
        enter(code);
        ASSERT_NE(rewardPanel(), nullptr);
        harness_->stepSeconds(1.0);
        renderer.renderScene();
        const std::filesystem::path file =
            folder /
            (std::string("promo_reward_") + (code[5] == '5' ? "tickets" : "elixirs") + ".png");
        ASSERT_TRUE(renderer.saveFrame(file.string()));
        std::printf("promo reward %s: %s\n", code, file.string().c_str());

        // The paper of the dialog beside the picture, and the red button under it.
        const engine::Color4B paper = renderer.pixelAt(110, 560);
        EXPECT_GT(paper.r, 200);
        EXPECT_GT(paper.g, 200);
        const engine::Color4B button = renderer.pixelAt(250, 320);
        EXPECT_GT(button.r, 150);
        EXPECT_LT(button.g, 120);
        tap(rewardPanel()->getChildByName("Panel_bg")->getChildByName("btn_next"));
        EXPECT_EQ(rewardPanel(), nullptr);
    }
}

}  // namespace
}  // namespace kk::testing
