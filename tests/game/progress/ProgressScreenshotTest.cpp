// Pictures of the stage progress, drawn headless and saved for a person to
// look at (the folder is printed): the stage-clear screen over the field and
// the rebirth rising beside the samurai.
#include <gtest/gtest.h>

#include "game/progress/PrestigeReset.h"
#include "tests/game/progress/ProgressFixture.h"
#include "tests/support/Screenshots.h"

namespace kk::testing {
namespace {

class ProgressScreenshotTest : public ScreenshotTest<ProgressTest> {
protected:
    ProgressScreenshotTest() : ScreenshotTest("kk-progress-screenshots") {}
};

TEST_F(ProgressScreenshotTest, TheStageClearScreen) {
    prepare(1000, 1);
    store().setInt(keys::now_stage, 3);
    store().flush();
    start();
    harness_->stepSeconds(1.0);
    dispatch(events::next_stage);
    harness_->stepSeconds(0.8);
    renderer().renderScene();
    saveTo("stage_clear.png");
    // The title's red plate in the middle, the field dimmed at the bottom.
    const engine::Color4B title = renderer().pixelAt(320, 1136 - 640);
    EXPECT_GT(title.r, title.g + 40);
}

TEST_F(ProgressScreenshotTest, TheRebirthBesideTheSamurai) {
    prepare(1000, 45);
    store().setInt(keys::now_stage, 5);
    store().flush();
    start();
    harness_->stepSeconds(1.0);
    PrestigeReset::fromStatusScreen(PrestigeReset::bonus());
    harness_->stepSeconds(0.8);
    renderer().renderScene();
    saveTo("prestige_rebirth.png");
    harness_->stepSeconds(1.7);
    renderer().renderScene();
    saveTo("prestige_whiteout.png");
    const engine::Color4B white = renderer().pixelAt(320, 568);
    EXPECT_GT(white.r + white.g + white.b, 600);
}

}  // namespace
}  // namespace kk::testing
