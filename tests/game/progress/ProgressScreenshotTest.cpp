// Pictures of the stage progress, drawn headless and saved for a person to
// look at (the folder is printed): the stage-clear screen over the field and
// the rebirth rising beside the samurai.
#include <gtest/gtest.h>

#include <algorithm>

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
    // The title's red plate in the middle (left of its characters, whose
    // outline lies at its very centre), the field dimmed at the bottom.
    const engine::Color4B title = renderer().pixelAt(170, 640);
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
    // The whole field pales under the white: its darkest parts too, wherever
    // the petals fall.
    int darkest = 3 * 255;
    for (float x = 8; x < 640; x += 16)
        for (float y = 200; y < 1000; y += 16) {
            const engine::Color4B p = renderer().pixelAt(x, y);
            darkest = std::min(darkest, p.r + p.g + p.b);
        }
    EXPECT_GT(darkest, 300);
}

}  // namespace
}  // namespace kk::testing
