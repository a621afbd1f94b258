// The frame culler on real nodes, drawn headless: what lies wholly under an
// opaque panel or picture is not sent, anything that could still show is,
// and every frame equals the same frame drawn whole, pixel for pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/HeadlessRenderer.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/FrameCuller.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Panel.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

constexpr int kSize = 200;

PixelImage filled(int w, int h, Color4B c) {
    PixelImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return image;
}

RefPtr<Sprite> picture(const PixelImage& image, Rect at) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(Texture2D::createWithImage(image));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(at.origin);
    sprite->setScale(at.size.width / float(image.width), at.size.height / float(image.height));
    return sprite;
}

RefPtr<ui::Panel> panel(Rect at, uint8_t backgroundOpacity = 255) {
    RefPtr<ui::Panel> made = ui::Panel::create();
    made->setPosition(at.origin);
    made->setContentSize(at.size);
    made->setBackgroundColor({40, 90, 200});
    made->setBackgroundColorOpacity(backgroundOpacity);
    return made;
}

class Culling : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = std::make_unique<HeadlessRenderer>(kSize, kSize);
        ASSERT_TRUE(renderer->isReady());
        root = Node::create();
    }
    void TearDown() override {
        root.reset();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        renderer.reset();
    }

    // Draws the root culled, then whole; the two frames must be the same.
    // Gives back how many of its quads the culled frame sent.
    size_t sentOfCulledFrame() {
        renderer->renderNode(root.get());
        const size_t sent = renderer->device().cullStats().sent;
        const PixelImage culled = renderer->frame();
        renderer->device().setCulling(false);
        renderer->renderNode(root.get());
        renderer->device().setCulling(true);
        const PixelImage whole = renderer->frame();
        EXPECT_TRUE(culled.rgba == whole.rgba) << "the culled frame differs from the whole one";
        return sent;
    }

    kk::testing::Harness harness;
    std::unique_ptr<HeadlessRenderer> renderer;
    RefPtr<Node> root;
};

// A half-transparent red square at (60, 60)-(100, 100), then what lies over it.
struct Over {
    const char* what;
    std::function<RefPtr<Node>()> top;
    bool hidesTheSquare;
};

class CullingOver : public Culling, public ::testing::WithParamInterface<Over> {};

TEST_P(CullingOver, HidesOnlyWhatLiesWhollyUnderSomethingOpaque) {
    const Over& c = GetParam();
    root->addChild(picture(filled(8, 8, {255, 0, 0, 160}), {60, 60, 40, 40}));
    root->addChild(c.top());
    EXPECT_EQ(sentOfCulledFrame(), c.hidesTheSquare ? 1u : 2u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CullingOver,
    ::testing::Values(
        Over{"an opaque panel over it",
             [] {
                 return panel({20, 20, 160, 160});
             },
             true},
        Over{"an opaque panel over half of it",
             [] {
                 return panel({80, 20, 100, 160});
             },
             false},
        Over{"an opaque panel that ends on its edge (the margin keeps it)",
             [] {
                 return panel({60, 60, 40, 40});
             },
             false},
        Over{"a panel fading in, not yet opaque",
             [] {
                 RefPtr<ui::Panel> fading = panel({20, 20, 160, 160});
                 fading->setOpacity(200);
                 return RefPtr<Node>(fading);
             },
             false},
        Over{"a panel whose background is half transparent",
             [] {
                 return panel({20, 20, 160, 160}, 128);
             },
             false},
        Over{"an opaque picture drawn whole at full opacity",
             [] {
                 return picture(filled(16, 16, {0, 200, 0, 255}), {20, 20, 160, 160});
             },
             true},
        Over{"the opaque picture at opacity 254",
             [] {
                 RefPtr<Sprite> sprite =
                     picture(filled(16, 16, {0, 200, 0, 255}), {20, 20, 160, 160});
                 sprite->setOpacity(254);
                 return RefPtr<Node>(sprite);
             },
             false},
        Over{
            "the opaque picture turned 45 degrees",
            [] {
                RefPtr<Sprite> sprite = picture(filled(16, 16, {0, 200, 0, 255}), {0, 0, 180, 180});
                sprite->setAnchorPoint({0.5f, 0.5f});
                sprite->setPosition(80, 80);
                sprite->setRotation(45);
                return RefPtr<Node>(sprite);
            },
            false},
        Over{"the opaque picture added on top",
             [] {
                 RefPtr<Sprite> sprite =
                     picture(filled(16, 16, {0, 200, 0, 255}), {20, 20, 160, 160});
                 sprite->setBlendMode(BlendMode::Additive);
                 return RefPtr<Node>(sprite);
             },
             false},
        Over{"a picture with one clear pixel",
             [] {
                 PixelImage image = filled(16, 16, {0, 200, 0, 255});
                 image.pixel(15, 0)[3] = 0;
                 return RefPtr<Node>(picture(image, {20, 20, 160, 160}));
             },
             false},
        Over{"an opaque panel drawn before it",
             [] {
                 RefPtr<ui::Panel> below = panel({20, 20, 160, 160});
                 below->setLocalZOrder(-1);
                 return RefPtr<Node>(below);
             },
             false}));

TEST_F(Culling, TheOpaqueMiddleOfANineSlicePanelHidesWhatIsUnderIt) {
    // A 64 x 64 frame with clear 8 px corners: its edges and middle are opaque.
    PixelImage frame = filled(64, 64, {230, 210, 160, 255});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x < 8 || x >= 56) && (y < 8 || y >= 56)) frame.pixel(x, y)[3] = 0;
    const auto folder =
        std::filesystem::temp_directory_path() / ("kk_culling_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(renderer->device().savePng(frame, (folder / "frame.png").string()));
    FileUtils::instance().addSearchPath(folder.string());

    RefPtr<ui::Panel> framed = panel({10, 10, 180, 180}, 0);
    ASSERT_TRUE(framed->setBackgroundImage("frame.png"));
    framed->setBackgroundImageScale9Enabled(true);
    framed->setBackgroundImageCapInsets({16, 16, 32, 32});
    root->addChild(picture(filled(8, 8, {255, 0, 0, 160}), {60, 60, 40, 40}));  // in the middle
    root->addChild(picture(filled(8, 8, {255, 0, 0, 160}), {12, 12, 10, 10}));  // in a corner
    root->addChild(framed);
    // Both squares given, the corner one sent, and the nine slices.
    EXPECT_EQ(sentOfCulledFrame(), 1u + 9u);
    std::filesystem::remove_all(folder);
}

TEST_F(Culling, NothingWhollyClearOrOffTheScreenIsSent) {
    RefPtr<Sprite> clear = picture(filled(8, 8, {255, 0, 0, 255}), {60, 60, 40, 40});
    clear->setOpacity(0);
    RefPtr<ui::Panel> clearPanel = panel({20, 20, 100, 100});
    clearPanel->setOpacity(0);
    root->addChild(clear);
    root->addChild(clearPanel);
    root->addChild(picture(filled(8, 8, {255, 0, 0, 255}), {-60, 60, 40, 40}));
    root->addChild(picture(filled(8, 8, {255, 0, 0, 255}), {60, kSize + 1.0f, 40, 40}));
    root->addChild(picture(filled(8, 8, {255, 0, 0, 255}), {kSize - 20.0f, 60, 40, 40}));
    EXPECT_EQ(sentOfCulledFrame(), 1u) << "only the square half on the screen";
}

TEST_F(Culling, AnOpaquePictureAtFullOpacityIsSentWithoutBlending) {
    root->addChild(picture(filled(8, 8, {0, 200, 0, 255}), {20, 20, 100, 100}));
    RefPtr<Sprite> faded = picture(filled(8, 8, {0, 0, 200, 255}), {90, 90, 100, 100});
    faded->setOpacity(128);
    root->addChild(faded);
    root->addChild(picture(filled(8, 8, {200, 0, 0, 200}), {10, 150, 40, 40}));
    EXPECT_EQ(sentOfCulledFrame(), 3u);
    EXPECT_EQ(renderer->device().cullStats().unblended, 1u);
}

// On the context: clips and layers bound what a cover hides.
class CullingContext : public Culling {
protected:
    void SetUp() override {
        Culling::SetUp();
        culler.begin(recorder, {0, 0, kSize, kSize});
    }
    void square(Rect r) {
        const AffineTransform at{r.size.width, 0, 0, r.size.height, r.origin.x, r.origin.y};
        culler.drawSolidRect(at, {1, 1}, {255, 0, 0, 128});
    }
    void cover(Rect r) {
        const AffineTransform at{r.size.width, 0, 0, r.size.height, r.origin.x, r.origin.y};
        culler.drawSolidRect(at, {1, 1}, {0, 0, 255, 255});
    }
    DrawRecorder recorder;
    FrameCuller culler;
};

TEST_F(CullingContext, ACoverInsideAClipHidesOnlyInsideIt) {
    square({60, 60, 40, 40});
    square({150, 150, 10, 10});
    culler.pushClip({0, 0, 120, 120});
    cover({0, 0, 200, 200});
    culler.popClip();
    culler.finish();
    // The first square lies inside the clipped cover; the second outside it.
    ASSERT_EQ(recorder.commands().size(), 2u);
    EXPECT_EQ(recorder.commands()[0].quad[0].position, Vec2(150, 150));
}

TEST_F(CullingContext, ACoverInsideALayerHidesNothingBelowTheLayer) {
    square({60, 60, 40, 40});
    culler.pushLayer();
    square({60, 60, 40, 40});
    cover({0, 0, 200, 200});
    culler.popLayer(128);
    culler.finish();
    // The square below the layer stays; the one inside it goes.
    EXPECT_EQ(recorder.commands().size(), 2u);
    EXPECT_EQ(recorder.layerMarks().size(), 2u);
}

// A frame after one in which holding hid nothing goes straight through; it
// still sees what holding would have hidden, and the frame after it is held.
TEST_F(CullingContext, AFrameAfterOneThatHidNothingGoesStraightThrough) {
    auto frame = [&](bool covered) {
        recorder.clear();
        culler.begin(recorder, {0, 0, kSize, kSize});
        square({60, 60, 40, 40});
        if (covered) cover({0, 0, 200, 200});
        culler.finish();
        return recorder.commands().size();
    };
    culler.finish();  // the fixture's frame
    EXPECT_EQ(frame(false), 1u) << "nothing to hide";
    EXPECT_EQ(frame(true), 2u) << "straight through: the square is sent";
    EXPECT_EQ(frame(true), 1u) << "held again: the square is hidden";
    EXPECT_EQ(culler.stats().hidden, 1u);
}

}  // namespace
