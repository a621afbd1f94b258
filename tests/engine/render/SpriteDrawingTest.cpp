// Pixel probes on headless frames: where sprites land, how frames stored
// rotated and shown mirrored come out, how colour and opacity cascade, and
// how many draw calls a frame takes.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Animation.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

namespace kk::testing {
namespace {

using namespace engine;

// Draws small scenes of plain colours on a 200 by 200 headless frame and probes single pixels to
// see where each part landed. Probes use design points whose y grows upwards, whereas the source
// pictures are filled from the top row down. Expected colours are worked out from the sprite's
// box, and the probes stay some units away from its edges so that rounding there does not matter.
// Other tests count draw calls, and those with scenes advance the director by hand with fixed time
// steps before they render. Nothing drawn means black.
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

class SpriteDrawingTest : public RenderTest {
protected:
    RefPtr<Sprite> solidSprite(int w, int h, Color4B color) {
        // The texture has no other owner here, so it lives as long as something such as the sprite
        // refers to it.
        return Sprite::createWithTexture(Texture2D::createWithImage(solidImage(w, h, color)));
    }
    Color4B at(float x, float y) { return renderer_->pixelAt(x, y); }
};

// One row of the placement table, for a sprite of 40 by 20. The two inside points lie near
// opposite corners or ends of the expected box, so a shift or a wrong size makes at least one of
// them miss.
struct Placement {
    const char* name;
    Vec2 anchor;
    Vec2 position;
    float scale;
    float rotation;
    Vec2 inside;  // design points that must be ink
    Vec2 inside2;
    Vec2 outside;  // and one that must not
};

class SpritePlacementTest : public SpriteDrawingTest,
                            public ::testing::WithParamInterface<Placement> {};

TEST_P(SpritePlacementTest, LandsWhereAnchorAndTransformSay) {
    const Placement& p = GetParam();
    // Twice as wide as high, so that a quarter turn shows in the probes.
    RefPtr<Sprite> sprite = solidSprite(40, 20, kRed);
    sprite->setAnchorPoint(p.anchor);
    sprite->setPosition(p.position);
    sprite->setScale(p.scale);
    sprite->setRotation(p.rotation);
    renderer_->renderNode(sprite.get());
    EXPECT_PRED2(near, at(p.inside.x, p.inside.y), kRed) << p.name;
    EXPECT_PRED2(near, at(p.inside2.x, p.inside2.y), kRed) << p.name;
    EXPECT_PRED2(near, at(p.outside.x, p.outside.y), kBlack) << p.name;
}

INSTANTIATE_TEST_SUITE_P(
    Placements, SpritePlacementTest,
    ::testing::Values(
        // 40 x 20 centred on (100, 100): x 80..120, y 90..110.
        Placement{
            "centre anchor", {0.5f, 0.5f}, {100, 100}, 1, 0, {82, 92}, {118, 108}, {122, 100}},
        // Anchor bottom left: x 100..140, y 100..120 (y grows upwards).
        Placement{
            "bottom-left anchor", {0, 0}, {100, 100}, 1, 0, {102, 102}, {138, 118}, {100, 98}},
        Placement{"top-right anchor", {1, 1}, {100, 100}, 1, 0, {62, 82}, {98, 98}, {102, 102}},
        // Scaled 2x about the centre: x 60..140, y 80..120.
        Placement{"scaled", {0.5f, 0.5f}, {100, 100}, 2, 0, {62, 82}, {138, 118}, {100, 124}},
        // Turned 90 degrees: 20 wide, 40 high.
        Placement{"rotated", {0.5f, 0.5f}, {100, 100}, 1, 90, {100, 82}, {100, 118}, {115, 100}},
        // Anchor bottom left, turned 90 clockwise about it: x 100..120, y 60..100.
        Placement{
            "rotated about a corner", {0, 0}, {100, 100}, 1, 90, {102, 62}, {118, 98}, {110, 104}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest does not take spaces or hyphens in the names of parameterised tests, so
        // "bottom-left anchor" becomes "bottom_left_anchor". The cast is needed because isalnum is
        // undefined for negative char values.
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(SpriteDrawingTest, ParentTransformAppliesToChildren) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(50, 50);
    parent->setScale(2);
    RefPtr<Sprite> child = solidSprite(10, 10, kGreen);
    child->setAnchorPoint({0, 0});
    // The parent's scale applies to the child's position as well as to its size: 50 + 2 * 10 = 70,
    // and 10 * 2 = 20 units further is 90.
    child->setPosition(10, 10);  // world: 70..90 on both axes
    parent->addChild(child);
    renderer_->renderNode(parent.get());
    EXPECT_PRED2(near, at(72, 72), kGreen);
    EXPECT_PRED2(near, at(88, 88), kGreen);
    EXPECT_PRED2(near, at(68, 80), kBlack);
    EXPECT_PRED2(near, at(92, 80), kBlack);
}

// A 40 x 20 picture whose quarters are red (top left), green (top right),
// blue (bottom left) and yellow (bottom right), stored turned a quarter
// clockwise in a sheet the way packers store rotated frames.
class RotatedFrameTest : public SpriteDrawingTest {
protected:
    // Paints the picture upright, copies it turned into a larger sheet and describes that region
    // as a frame. The margins of 8 and 4 leave the sheet transparent around the region, so reading
    // from the wrong place shows as a wrong colour.
    RefPtr<SpriteFrame> rotatedFrame() {
        PixelImage upright(40, 20);
        fillRect(upright, 0, 0, 20, 10, kRed);
        fillRect(upright, 20, 0, 20, 10, kGreen);
        fillRect(upright, 0, 10, 20, 10, kBlue);
        fillRect(upright, 20, 10, 20, 10, kYellow);
        PixelImage sheet(64, 64);
        const int left = 8, top = 4;  // the rotated region: 20 wide, 40 high
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                // Turns a quarter clockwise: a row of the picture becomes a column, with the top
                // row at the right. Pixel (0, 0) goes to (27, 4), the region's top right; (0, 19)
                // goes to (8, 4), its top left; and (39, 0) goes to (27, 43), its bottom right.
                uint8_t* dst = sheet.pixel(left + (19 - y), top + x);
                const uint8_t* src = upright.pixel(x, y);
                // Copies the four channel bytes of one pixel.
                std::copy(src, src + 4, dst);
            }
        // The rectangle has the region's corner but the upright size, 40 by 20, and the flag says
        // that it is stored turned. The zero offset and equal original size mean that nothing was
        // trimmed.
        return SpriteFrame::create(Texture2D::createWithImage(sheet), Rect(left, top, 40, 20), true,
                                   {}, Size(40, 20));
    }
};

TEST_F(RotatedFrameTest, ShowsEachCornerWhereItBelongs) {
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    // Flips are meant in terms of the picture as shown and not as stored. Flipping x swaps left
    // and right, so red and green change places. A flip applied along the stored axes would swap
    // top and bottom instead.
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, kYellow},
        {true, false, kGreen, kRed, kYellow, kBlue},
        {false, true, kBlue, kYellow, kRed, kGreen},
    };
    for (const Case& c : cases) {
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(rotatedFrame());
        sprite->setPosition(100, 100);  // x 80..120, y 90..110
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        renderer_->renderNode(sprite.get());
        // Names the flips in the output of a failed probe, since the four checks are the same
        // lines for each case.
        SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        EXPECT_PRED2(near, at(84, 106), c.topLeft);
        EXPECT_PRED2(near, at(116, 106), c.topRight);
        EXPECT_PRED2(near, at(84, 94), c.bottomLeft);
        EXPECT_PRED2(near, at(116, 94), c.bottomRight);
    }
}

TEST_F(RotatedFrameTest, AnUprightFrameMirroredAndTurnedKeepsItsCorners) {
    PixelImage upright(40, 20);
    fillRect(upright, 0, 0, 20, 10, kRed);
    fillRect(upright, 20, 0, 20, 10, kGreen);
    fillRect(upright, 0, 10, 20, 10, kBlue);
    fillRect(upright, 20, 10, 20, 10, kYellow);
    RefPtr<Sprite> sprite = Sprite::createWithTexture(Texture2D::createWithImage(upright));
    sprite->setPosition(100, 100);
    sprite->setFlippedX(true);  // green, red over yellow, blue
    sprite->setRotation(90);    // then a quarter clockwise
    renderer_->renderNode(sprite.get());
    // The turned box is x 90 to 110, y 80 to 120. The mirrored picture has yellow at its bottom
    // left, and a clockwise quarter turn brings that corner to the top left. The order matters:
    // turning first and mirroring afterwards would put red here.
    EXPECT_PRED2(near, at(94, 114), kYellow);
    EXPECT_PRED2(near, at(106, 114), kGreen);
    EXPECT_PRED2(near, at(94, 86), kBlue);
    EXPECT_PRED2(near, at(106, 86), kRed);
}

TEST_F(RotatedFrameTest, TurnedSpritesTurnTheFrameWithThem) {
    struct Case {
        float rotation;
        Vec2 topLeft, topRight, bottomLeft, bottomRight;  // probes in the turned box
        Color4B atTopLeft, atTopRight, atBottomLeft, atBottomRight;
    };
    // Turned a quarter clockwise the box is x 90..110, y 80..120; turned
    // half way it is the upright box with every corner swapped with its opposite.
    const Case cases[] = {
        {90, {94, 114}, {106, 114}, {94, 86}, {106, 86}, kBlue, kRed, kYellow, kGreen},
        {180, {84, 106}, {116, 106}, {84, 94}, {116, 94}, kYellow, kBlue, kGreen, kRed},
        {270, {94, 114}, {106, 114}, {94, 86}, {106, 86}, kGreen, kYellow, kRed, kBlue},
    };
    for (const Case& c : cases) {
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(rotatedFrame());
        sprite->setPosition(100, 100);
        sprite->setRotation(c.rotation);
        renderer_->renderNode(sprite.get());
        SCOPED_TRACE(::testing::Message() << "rotation " << c.rotation);
        EXPECT_PRED2(near, at(c.topLeft.x, c.topLeft.y), c.atTopLeft);
        EXPECT_PRED2(near, at(c.topRight.x, c.topRight.y), c.atTopRight);
        EXPECT_PRED2(near, at(c.bottomLeft.x, c.bottomLeft.y), c.atBottomLeft);
        EXPECT_PRED2(near, at(c.bottomRight.x, c.bottomRight.y), c.atBottomRight);
    }
}

TEST_F(SpriteDrawingTest, TrimmedFrameKeepsItsPlaceInTheUntrimmedBox) {
    // 10 x 10 of ink, trimmed out of a 40 x 40 picture, sitting 10 right and
    // 10 up from the centre.
    PixelImage sheet = solidImage(16, 16, kBlue);
    // The offset runs from the centre of the untrimmed box to the centre of the ink, with y
    // upwards. The ink is thus centred on (110, 110) when the sprite stands at (100, 100).
    RefPtr<SpriteFrame> frame = SpriteFrame::create(
        Texture2D::createWithImage(sheet), Rect(0, 0, 10, 10), false, {10, 10}, Size(40, 40));
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(100, 100);  // box 80..120; ink at 105..115 on both axes
    renderer_->renderNode(sprite.get());
    // The content size is that of the untrimmed picture, so anchor and position refer to the box
    // and not to the ink.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    EXPECT_PRED2(near, at(110, 110), kBlue);
    EXPECT_PRED2(near, at(95, 95), kBlack);
    // The offset is mirrored along with the picture: the ink's centre moves from x 110 to x 90,
    // while y stays at 110.
    sprite->setFlippedX(true);  // mirrored about the box: ink at x 85..95
    renderer_->renderNode(sprite.get());
    EXPECT_PRED2(near, at(90, 110), kBlue);
    EXPECT_PRED2(near, at(110, 110), kBlack);
}

TEST_F(SpriteDrawingTest, CascadedOpacityAndColourReachTheChild) {
    struct Case {
        uint8_t parentOpacity, childOpacity;
        Color3B parentColor;
        Color4B expected;
    };
    // Opacities multiply down the tree: 128 * 128 / 255 is about 64, and white at that opacity
    // over black reads 64 in each channel. The parent's colour multiplies the child's white, which
    // leaves red. A parent opacity of 0 hides even a fully opaque child.
    const Case cases[] = {
        {128, 255, Color3B::WHITE, {128, 128, 128, 255}},
        {128, 128, Color3B::WHITE, {64, 64, 64, 255}},
        {255, 255, Color3B{255, 0, 0}, {255, 0, 0, 255}},
        {0, 255, Color3B::WHITE, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> parent = Node::create();
        parent->setOpacity(c.parentOpacity);
        parent->setColor(c.parentColor);
        RefPtr<Sprite> child = solidSprite(20, 20, kWhite);
        child->setOpacity(c.childOpacity);
        child->setPosition(100, 100);
        parent->addChild(child);
        renderer_->renderNode(parent.get());
        EXPECT_PRED3(nearWithin, at(100, 100), c.expected, 3)
            << "parent opacity " << int(c.parentOpacity) << " child " << int(c.childOpacity);
    }
}

TEST_F(SpriteDrawingTest, ConsecutiveQuadsOfOneTextureGoOutAsOneCall) {
    RefPtr<Texture2D> a = Texture2D::createWithImage(solidImage(8, 8, kRed));
    RefPtr<Texture2D> b = Texture2D::createWithImage(solidImage(8, 8, kGreen));
    struct Case {
        const char* textures;  // one letter per sprite, in drawing order
        size_t drawCalls;
    };
    // What counts is neighbours and not distinct textures: "aabb" and "abab" both use two
    // textures, but in the second each sprite breaks the run, so it takes four calls.
    const Case cases[] = {{"aaaa", 1}, {"aabb", 2}, {"abab", 4}, {"a", 1}};
    for (const Case& c : cases) {
        RefPtr<Node> root = Node::create();
        for (const char* t = c.textures; *t; ++t) {
            RefPtr<Sprite> sprite = Sprite::createWithTexture(*t == 'a' ? a : b);
            // Sprites 8 wide stand 10 apart, so they do not overlap.
            sprite->setPosition(20 + float(t - c.textures) * 10, 20);
            root->addChild(sprite);
        }
        // The counter is reset so that it holds just the calls of the frame that follows.
        renderer_->device().sdlContext().resetStats();
        renderer_->renderNode(root.get());
        EXPECT_EQ(renderer_->device().sdlContext().stats().drawCalls, c.drawCalls) << c.textures;
        // Visits the same tree without the renderer, at full opacity and in white. The recorder's
        // batches must agree with the calls counted on the device.
        DrawRecorder recorder;
        root->visit(recorder, {}, 255, Color3B::WHITE);
        EXPECT_EQ(recorder.batchCount(), c.drawCalls) << c.textures;
    }
}

TEST_F(SpriteDrawingTest, BatchNodeDrawsItsTilesInOneCall) {
    PixelImage strip(20, 10);
    fillRect(strip, 0, 0, 10, 10, kRed);
    fillRect(strip, 10, 0, 10, 10, kGreen);
    RefPtr<SpriteBatchNode> batch =
        SpriteBatchNode::createWithTexture(Texture2D::createWithImage(strip));
    // The rectangle picks a part of the strip and the second argument is the tile's bottom-left
    // corner within the batch. With the batch at (50, 50), the three tiles cover x 50 to 60, 60 to
    // 70 and 70 to 80.
    batch->addTile(Rect(0, 0, 10, 10), {0, 0});
    batch->addTile(Rect(10, 0, 10, 10), {10, 0});
    batch->addTile(Rect(0, 0, 10, 10), {20, 0});
    batch->setPosition(50, 50);
    renderer_->device().sdlContext().resetStats();
    renderer_->renderNode(batch.get());
    EXPECT_EQ(renderer_->device().sdlContext().stats().drawCalls, 1u);
    EXPECT_PRED2(near, at(55, 55), kRed);
    EXPECT_PRED2(near, at(65, 55), kGreen);
    EXPECT_PRED2(near, at(75, 55), kRed);
    // Index 1 is the second tile added. It moves to x 50 to 60, y 70 to 80, and its old place must
    // turn black.
    batch->setTilePosition(1, {0, 20});  // scrolled: green now above the first
    renderer_->renderNode(batch.get());
    EXPECT_PRED2(near, at(65, 55), kBlack);
    EXPECT_PRED2(near, at(55, 75), kGreen);
}

TEST_F(SpriteDrawingTest, FadeThroughBlackCoversHalfWayAtAQuarter) {
    RefPtr<Scene> first = Scene::create();
    RefPtr<Sprite> white = solidSprite(200, 200, kWhite);
    // With its corner at the origin, the 200 by 200 sprite fills the whole frame.
    white->setAnchorPoint({0, 0});
    first->addChild(white);
    Director* director = Director::getInstance();
    director->runWithScene(first);
    director->mainLoop(1.0f / 60);
    renderer_->renderScene();
    EXPECT_PRED2(near, at(100, 100), kWhite);
    director->replaceScene(
        TransitionScene::create(TransitionScene::Kind::FadeThroughColor, 2.0f, Scene::create()));
    director->mainLoop(1.0f / 60);  // the transition starts
    director->mainLoop(0.5f);       // a quarter of the way: the cover is half dark
    renderer_->renderScene();
    Color4B probe = at(100, 100);
    // White under a half dark cover gives about 128. If the 1/60 s starting step counts as well,
    // the cover is at 0.517 and white reads about 123, which the tolerance of 12 still admits.
    EXPECT_NEAR(probe.r, 128, 12) << probe;
}

TEST_F(SpriteDrawingTest, AFrameAnimationShowsEachFrameInTurn) {
    PixelImage strip(20, 10);
    fillRect(strip, 0, 0, 10, 10, kRed);
    fillRect(strip, 10, 0, 10, 10, kGreen);
    RefPtr<Texture2D> texture = Texture2D::createWithImage(strip);
    RefPtr<SpriteFrame> red = SpriteFrame::createWithTexture(texture, Rect(0, 0, 10, 10));
    RefPtr<SpriteFrame> green = SpriteFrame::createWithTexture(texture, Rect(10, 0, 10, 10));
    RefPtr<Scene> scene = Scene::create();
    // The sprite starts red but the animation starts green, so the first probe cannot pass on the
    // frame that was there before.
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(red);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    // Each frame is shown for 0.5 s. The probes come at 0.25 s and at 0.25 + 0.5 = 0.75 s, in the
    // middle of each frame's time and away from the moment of change.
    RefPtr<Animation> animation = Animation::create({green, red}, 0.5f);
    animation->setRestoreOriginalFrame(false);
    sprite->runAction(Animate::create(animation));
    director->mainLoop(0.25f);
    renderer_->renderScene();
    EXPECT_PRED2(near, at(100, 100), kGreen);
    director->mainLoop(0.5f);
    renderer_->renderScene();
    EXPECT_PRED2(near, at(100, 100), kRed);
}

TEST_F(SpriteDrawingTest, TexturesOutlivingTheirDeviceAreReleasedSafely) {
    RefPtr<Sprite> sprite = solidSprite(4, 4, kRed);
    renderer_.reset();  // the device goes first
    // Once its device is gone, the texture must report no handle, although the sprite still holds
    // it.
    EXPECT_EQ(sprite->getTexture()->handle(), 0u);
    DrawRecorder recorder;
    sprite->visit(recorder, {}, 255, Color3B::WHITE);  // drawing it is still harmless
    // The last reference goes while no device exists, so releasing the texture must not call into
    // one. The order matters: a renderer made earlier would hide that case.
    sprite.reset();
    // Puts a renderer back, so that TearDown starts from the same state as after the other tests.
    renderer_ = std::make_unique<HeadlessRenderer>(kSize, kSize);
}

}  // namespace
}  // namespace kk::testing
