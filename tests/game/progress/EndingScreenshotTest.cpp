// The ending drawn headless at three moments (the picture faded in, the
// message halfway up, the buttons shown), saved for a person to look at (the
// folder is printed) and probed where each must show.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/backend/HeadlessRenderer.h"
#include "tests/game/progress/EndingFixture.h"

namespace kk::testing {
namespace {

class EndingScreenshotTest : public EndingTest {
protected:
    void SetUp() override {
        EndingTest::SetUp();
        renderer = std::make_unique<engine::HeadlessRenderer>();
        ASSERT_TRUE(renderer->isReady());
        preparePastTutorial(1);
        start();
    }
    void TearDown() override {
        renderer.reset();  // before the scenes go, as a renderer local to the test would
        EndingTest::TearDown();
    }

    void save(const char* name) {
        renderer->renderScene();
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "kk-ending-screenshots";
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / name;
        ASSERT_TRUE(renderer->saveFrame(file.string()));
        std::printf("ending: %s\n", file.string().c_str());
    }
    // Pixels of the text's paper white in a band of the screen (design rows).
    int paperWhite(int fromY, int toY) {
        int count = 0;
        for (int y = fromY; y < toY; y += 2)
            for (int x = 0; x < 640; x += 2) {
                const engine::Color4B p = renderer->pixelAt(x, y);
                count += p.r > 235 && p.g > 235 && p.b > 225;
            }
        return count;
    }

    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

TEST_F(EndingScreenshotTest, PictureThenMessageThenButtons) {
    engine::Director::getInstance()->replaceScene(EndingScene::createScene());
    harness_->stepFrames(1, 0.0f);
    // The rising sun of the closing picture: black before the picture comes in.
    const engine::Vec2 sun{430, 440};
    harness_->stepSeconds(1.5);
    renderer->renderScene();
    EXPECT_LT(renderer->pixelAt(sun.x, sun.y).r, 10);
    save("ending_opening.png");  // the dark opening, with its mark running

    harness_->stepSeconds(5.2 - 1.5);
    save("ending_picture.png");
    const engine::Color4B sunlight = renderer->pixelAt(sun.x, sun.y);
    EXPECT_GT(sunlight.r, 230);
    EXPECT_GT(sunlight.g, 190);
    // The picture's own white (stars, petals) before any text has come up.
    const int pictureWhite = paperWhite(300, 1000);
    const int pictureWhiteAbove = paperWhite(600, 1000);

    harness_->stepSeconds(70 - 5.2);
    save("ending_message.png");
    EXPECT_GT(paperWhite(300, 1000), pictureWhite + 3000) << "the message passes over the picture";

    harness_->stepSeconds(138 - 70);
    save("ending_buttons.png");
    for (const char* name : {"btn_restart", "btn_review"}) {
        const engine::Vec2 at = endingNode(std::string("Panel_ui/") + name)->getPosition();
        // The red lacquer of the plate, left of its title.
        const engine::Color4B plate = renderer->pixelAt(at.x - 90, at.y);
        EXPECT_GT(plate.r, 120) << name;
        EXPECT_LT(plate.g, 110) << name;
    }
    // The last lines and the closing mark stand above the buttons.
    EXPECT_GT(paperWhite(600, 1000), pictureWhiteAbove + 1000);
}

}  // namespace
}  // namespace kk::testing
