#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/HeadlessRenderer.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// "UiLooks.csb" drawn headless on a 200 x 200 frame: a red panel holding a
// nine-sliced frame picture (blue 10 px corners, green elsewhere) stretched
// to 120 x 60 at (10, 10), a dimmed button of a (200, 40, 40) picture centred
// at (165, 165), and a half-transparent blue panel at (150, 20)-(190, 60).
class WidgetDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().addSearchPath(KK_RESOURCE_ROOT "/tests/engine/ui/fixtures");
        renderer = std::make_unique<HeadlessRenderer>(200, 200);
        ASSERT_TRUE(renderer->isReady());
        root = ui::loadLayout("UiLooks.csb");
        ASSERT_TRUE(root);
        renderer->renderNode(root.get());
    }
    void TearDown() override {
        root.reset();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        renderer.reset();
    }

    kk::testing::Harness harness;
    std::unique_ptr<HeadlessRenderer> renderer;
    RefPtr<Node> root;
};

struct Probe {
    const char* what;
    Vec2 at;
    Color4B expected;
};

TEST_F(WidgetDrawing, PixelsLandWhereTheLayoutPutsThem) {
    const Probe probes[] = {
        {"panel background", {5, 150}, {255, 0, 0, 255}},
        {"frame corner, bottom left", {14, 14}, {0, 0, 255, 255}},
        {"frame corner, top right", {126, 66}, {0, 0, 255, 255}},
        {"just past the corner: it kept its 10 px", {23, 14}, {0, 255, 0, 255}},
        {"stretched centre", {70, 40}, {0, 255, 0, 255}},
        {"stretched left edge", {14, 40}, {0, 255, 0, 255}},
        {"dimmed button", {165, 165}, {200 * 140 / 255, 40 * 140 / 255, 40 * 140 / 255, 255}},
    };
    for (const Probe& p : probes) {
        Color4B c = renderer->pixelAt(p.at.x, p.at.y);
        EXPECT_NEAR(c.r, p.expected.r, 2) << p.what;
        EXPECT_NEAR(c.g, p.expected.g, 2) << p.what;
        EXPECT_NEAR(c.b, p.expected.b, 2) << p.what;
    }
    // The half-transparent panel mixes its blue with the red behind it.
    Color4B shade = renderer->pixelAt(170, 40);
    EXPECT_NEAR(shade.r, 127, 3);
    EXPECT_NEAR(shade.b, 128, 3);
}

TEST_F(WidgetDrawing, ARootFadedToHalfHalvesItsPanelsOwnOpacity) {
    root->setOpacity(128);
    renderer->renderNode(root.get());
    Color4B c = renderer->pixelAt(5, 150);  // red at half over the black clear colour
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.g, 0, 2);
}

}  // namespace
