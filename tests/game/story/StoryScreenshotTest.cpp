// Pictures of the story overlays over a running battlefield, drawn headless
// and saved for a person to look at (the folder is printed; set
// KK_STORY_SCREENSHOTS to choose it), with probes where each overlay must
// change the picture and where it must not.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/backend/HeadlessRenderer.h"
#include "game/story/AsobikataLayer.h"
#include "game/story/Blackout.h"
#include "game/ui/LoadingLayer.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/Whiteout.h"
#include "tests/game/battle/FieldFixture.h"

namespace kk::testing {
namespace {

class StoryScreenshotTest : public FieldTest {
protected:
    // The loading mark's pictures must come from the renderer of this test.
    void SetUp() override {
        resetOverlays();
        FieldTest::SetUp();
    }
    void TearDown() override {
        resetOverlays();
        FieldTest::TearDown();
    }
    static void resetOverlays() {
        Blackout::destroyInstance();
        AsobikataLayer::destroyInstance();
        LoadingLayer::destroyInstance();
        Whiteout::destroyInstance();
    }

    static std::filesystem::path folder() {
        const char* chosen = std::getenv("KK_STORY_SCREENSHOTS");
        std::filesystem::path where =
            chosen ? std::filesystem::path(chosen)
                   : std::filesystem::temp_directory_path() / "kk-story-screenshots";
        std::filesystem::create_directories(where);
        return where;
    }
    void shoot(engine::HeadlessRenderer& renderer, const char* name) {
        // Twice: pictures loaded since the last frame show from the next one.
        renderer.renderScene();
        renderer.renderScene();
        const std::filesystem::path file = folder() / name;
        ASSERT_TRUE(renderer.saveFrame(file.string()));
        std::printf("%s\n", file.string().c_str());
    }
    static int brightness(engine::Color4B c) { return c.r + c.g + c.b; }
};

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
