// Render-to-texture: a tree drawn off screen and saved as an RGBA PNG in the
// writable folder has the pixels it was drawn with.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace kk::testing {
namespace {

using namespace engine;

// Draws small trees into off-screen pictures between begin and end, then looks at what came of it
// from outside. One picture goes through a saved PNG and back through the decoder, so that
// placement, row order and alpha are checked on the file itself. The other tests cover a save that
// cannot be written, a picture of no width, and the renderer's own frame, which must keep its
// pixels while a picture is drawn.
TEST_F(RenderTest, SavedPictureHasTheDrawnPixels) {
    RefPtr<RenderTexture> picture = RenderTexture::create(64, 32);
    ASSERT_NE(picture, nullptr);
    RefPtr<Node> tree = Node::create();
    RefPtr<Sprite> red =
        Sprite::createWithTexture(Texture2D::createWithImage(solidImage(16, 16, {255, 0, 0, 255})));
    red->setAnchorPoint({0, 0});
    red->setPosition(0, 0);  // bottom left of the picture
    RefPtr<Sprite> half =
        Sprite::createWithTexture(Texture2D::createWithImage(solidImage(16, 16, {0, 0, 255, 255})));
    half->setAnchorPoint({0, 0});
    // 48 + 16 = 64 and 16 + 16 = 32, so the square fills the corner exactly: columns 48 to 63 and
    // rows 0 to 15 of the saved image.
    half->setPosition(48, 16);  // top right, half transparent
    half->setOpacity(128);
    tree->addChild(red);
    tree->addChild(half);
    picture->begin();
    picture->visit(tree.get());
    picture->end();

    std::string reported;
    ASSERT_TRUE(
        picture->saveToFile("shot.png", [&](RenderTexture* source, const std::string& path) {
            EXPECT_EQ(source, picture.get());
            reported = path;
        }));
    // The path is compared right after the save returns, so the callback has to run inside
    // saveToFile, and it must receive the full path, not the name that was asked for.
    EXPECT_EQ(reported, FileUtils::instance().getWritablePath() + "shot.png");
    auto bytes = FileUtils::instance().getDataFromFile(reported);
    ASSERT_TRUE(bytes);
    auto image = renderer_->device().decodeImage(bytes->data(), bytes->size());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 64);
    ASSERT_EQ(image->height, 32);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = image->pixel(x, y);
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    // Rows run from the top: the red square is in the bottom-left corner.
    EXPECT_EQ(pixel(4, 28), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(4, 4).a, 0);  // untouched: transparent
    Color4B blue = pixel(56, 4);
    // Blue stays at full strength while alpha is halved: the PNG holds straight alpha.
    // Premultiplied pixels would show about 128 here.
    EXPECT_NEAR(blue.b, 255, 2);
    EXPECT_NEAR(blue.a, 128, 2);
    EXPECT_EQ(pixel(56, 28).a, 0);
}

TEST_F(RenderTest, AFailedSaveSaysSoAndSkipsTheCallback) {
    RefPtr<RenderTexture> picture = RenderTexture::create(8, 8);
    ASSERT_NE(picture, nullptr);
    bool called = false;
    // The folder does not exist in the scratch area, so there is nowhere to write the file.
    EXPECT_FALSE(picture->saveToFile("no/such/folder/shot.png",
                                     [&](RenderTexture*, const std::string&) { called = true; }));
    EXPECT_FALSE(called);
}

TEST_F(RenderTest, DrawingIntoAPictureLeavesTheFrameAlone) {
    RefPtr<Sprite> green =
        Sprite::createWithTexture(Texture2D::createWithImage(solidImage(20, 20, {0, 255, 0, 255})));
    // The sprite covers 90 to 110 on both axes of the frame, which is outside the 32 by 32 picture
    // that it is drawn into next.
    green->setPosition(100, 100);
    RefPtr<RenderTexture> picture = RenderTexture::create(32, 32);
    renderer_->renderNode(green.get());
    picture->begin();
    picture->visit(green.get());
    picture->end();
    // The frame is read after the picture was drawn, so a picture that cleared or replaced the
    // frame's pixels would show here.
    EXPECT_EQ(renderer_->pixelAt(100, 100), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

}  // namespace
}  // namespace kk::testing
