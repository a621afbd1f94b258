#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/backend/HeadlessRenderer.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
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
        FontCache::destroyInstance();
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

namespace {

std::string gameFont() {
    const std::string candidates[] = {std::string(KK_RESOURCE_ROOT) + "/res/font/main.ttf",
                                      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
    for (const std::string& path : candidates)
        if (FileUtils::instance().isFileExist(path)) return path;
    return "";
}

struct AlignCase {
    TextHAlignment align;
    float inkFrom, inkTo;  // where the ink's horizontal extent must lie
};

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, InkSitsOnTheAlignedSideOfTheTextArea) {
    kk::testing::Harness harness;
    const std::string font = gameFont();
    if (font.empty()) GTEST_SKIP() << "no font with Chinese glyphs installed";
    HeadlessRenderer renderer(200, 200);
    ASSERT_TRUE(renderer.isReady());
    auto text = ui::Text::create("金币12", font, 24);
    text->setAnchorPoint({0, 0});
    text->setPosition(10, 80);
    text->setTextAreaSize({180, 40});
    text->setTextHorizontalAlignment(GetParam().align);
    text->setTextVerticalAlignment(TextVAlignment::CENTER);
    ASSERT_TRUE(text->getLabel());
    renderer.renderNode(text.get());

    PixelImage frame = renderer.frame();
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.pixel(x, y);
            if (p[0] + p[1] + p[2] < 60) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, frame.height - 1 - y),
            maxY = std::max(maxY, frame.height - 1 - y);
        }
    ASSERT_GE(maxX, 0) << "no ink at all";
    EXPECT_GE(minX, GetParam().inkFrom);
    EXPECT_LE(maxX, GetParam().inkTo);
    EXPECT_GE(minY, 80);  // inside the area's height
    EXPECT_LE(maxY, 120);
    text.reset();
    FontCache::destroyInstance();
    TextureCache::destroyInstance();
}

INSTANTIATE_TEST_SUITE_P(Sides, TextAlignment,
                         ::testing::Values(AlignCase{TextHAlignment::LEFT, 10, 110},
                                           AlignCase{TextHAlignment::CENTER, 40, 160},
                                           AlignCase{TextHAlignment::RIGHT, 90, 190}));

}  // namespace

namespace {

TEST(BitmapFontText, GrowsWithItsTextAndDrawsInsideItsBox) {
    kk::testing::Harness harness;
    const std::string font = KK_RESOURCE_ROOT "/res/font/price_num.fnt";
    if (!FileUtils::instance().isFileExist(font)) GTEST_SKIP() << "no price font";
    HeadlessRenderer renderer(200, 200);
    ASSERT_TRUE(renderer.isReady());
    auto text = ui::TextBMFont::create("12", font);
    ASSERT_TRUE(text->getLabel());
    const float shortWidth = text->getContentSize().width;
    text->setString("12345");
    EXPECT_GT(text->getContentSize().width, shortWidth);
    text->setPosition(100, 100);
    renderer.renderNode(text.get());

    // A glyph may reach a pixel past its advance (the font's own overhang).
    Rect box = text->getBoundingBox();
    box = Rect(box.minX() - 1, box.minY() - 1, box.size.width + 2, box.size.height + 2);
    PixelImage frame = renderer.frame();
    size_t inside = 0, outside = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.pixel(x, y);
            if (p[0] + p[1] + p[2] < 60) continue;
            Vec2 at(x + 0.5f, frame.height - 1 - y + 0.5f);
            (box.containsPoint(at) ? inside : outside)++;
        }
    EXPECT_GT(inside, 0u);
    EXPECT_EQ(outside, 0u);
    text.reset();
    TextureCache::destroyInstance();
}

}  // namespace
