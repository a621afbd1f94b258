// Layers on the SDL drawing context, probed on headless frames: a layer laid
// on at full opacity is the direct drawing to the pixel (letterboxed design
// areas and a render texture drawn inside included); a translucent layer
// shows only its top, blended once; clips nest inside layers and end with
// them; layers nest; a cross-fade lays the incoming scene on as one picture.
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTexture.h"

namespace kk::testing {
namespace {

using namespace engine;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

void fillRect(DrawContext& context, const Rect& rect, Color4B color) {
    AffineTransform at;
    at.tx = rect.origin.x;
    at.ty = rect.origin.y;
    context.drawSolidRect(at, rect.size, color);
}

// c laid over below at opacity, as an exact blend would give it.
Color4B blended(Color4B c, Color4B below, int opacity) {
    auto mix = [&](int top, int under) {
        return uint8_t((top * opacity + under * (255 - opacity) + 127) / 255);
    };
    return {mix(c.r, below.r), mix(c.g, below.g), mix(c.b, below.b), 255};
}

// A flat rectangle of its content size in its cascaded colour and opacity.
struct Flat : Node {
    Color4B color;
    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override {
        context.drawSolidRect(
            nodeToWorld, getContentSize(),
            {color.r, color.g, color.b, uint8_t(color.a * getDisplayedOpacity() / 255)});
    }
};

RefPtr<Flat> flat(const Rect& rect, Color4B color) {
    RefPtr<Flat> node(new Flat);
    node->setAnchorPoint({0, 0});
    node->setPosition(rect.origin.x, rect.origin.y);
    node->setContentSize(rect.size);
    node->color = color;
    return node;
}

// Opaque drawing of every kind a frame has: flat rectangles, a turned one,
// one under a clip and one off the edge.
void opaqueDrawing(DrawContext& context, float width, float height) {
    fillRect(context, {0, 0, width, height}, {30, 60, 90, 255});
    fillRect(context, {width * 0.1f, height * 0.2f, width * 0.5f, height * 0.3f}, kRed);
    AffineTransform turned{0.8f, 0.6f, -0.6f, 0.8f, width * 0.5f, height * 0.5f};
    context.drawSolidRect(turned, {width * 0.3f, height * 0.1f}, kGreen);
    context.pushClip({width * 0.3f, height * 0.6f, width * 0.25f, height * 0.2f});
    fillRect(context, {0, height * 0.5f, width, height * 0.4f}, kBlue);
    context.popClip();
    fillRect(context, {width * 0.8f, -20, width, height * 0.3f}, {200, 180, 20, 255});
}

struct FullOpacityCase {
    const char* what;
    int width, height;   // the frame
    bool letterboxed;    // showing the 640 x 1136 design area with borders
    bool outerClip;      // a clip in force before the layer opens
    bool pictureInside;  // a render texture drawn while the layer is open
};
void PrintTo(const FullOpacityCase& c, std::ostream* out) { *out << c.what; }

class LayerAtFullOpacity : public RenderTest,
                           public ::testing::WithParamInterface<FullOpacityCase> {};

TEST_P(LayerAtFullOpacity, EqualsDrawingDirectly) {
    const FullOpacityCase& c = GetParam();
    HeadlessRenderer renderer(c.width, c.height);
    ASSERT_TRUE(renderer.isReady());
    float width = float(c.width), height = float(c.height);
    if (c.letterboxed) {
        renderer.showDesignArea({640, 1136});
        width = 640, height = 1136;
    }
    SdlDrawContext& context = renderer.device().sdlContext();
    RefPtr<RenderTexture> picture = RenderTexture::create(40, 40);
    ASSERT_NE(picture, nullptr);
    auto drawFrame = [&](bool layered) {
        renderer.renderNode(Node::create().get());
        if (c.outerClip)
            context.pushClip({width * 0.05f, height * 0.1f, width * 0.8f, height * 0.85f});
        if (layered) {
            ASSERT_TRUE(context.pushLayer());
        }
        opaqueDrawing(context, width, height);
        if (c.pictureInside) {
            picture->begin();
            fillRect(picture->getDrawContext(), {0, 0, 40, 40}, kGreen);
            picture->end();
            fillRect(context, {width * 0.2f, height * 0.75f, width * 0.5f, height * 0.1f},
                     {250, 100, 200, 255});
        }
        if (layered) context.popLayer(255);
        if (c.outerClip) context.popClip();
    };
    drawFrame(false);
    PixelImage direct = renderer.frame();
    drawFrame(true);
    PixelImage layered = renderer.frame();
    ASSERT_EQ(direct.rgba.size(), layered.rgba.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < direct.rgba.size(); ++i)
        if (direct.rgba[i] != layered.rgba[i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << c.what << ": first at pixel " << (first / 4) % size_t(c.width)
                             << "," << (first / 4) / size_t(c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, LayerAtFullOpacity,
    ::testing::Values(FullOpacityCase{"a plain frame", 200, 200, false, false, false},
                      FullOpacityCase{"under a clip", 200, 200, false, true, false},
                      FullOpacityCase{"half-size window", 320, 700, true, false, false},
                      // A scale that is no simple fraction, borders above and below.
                      FullOpacityCase{"odd window", 377, 701, true, true, false},
                      FullOpacityCase{"enlarged window", 960, 1704, true, false, false},
                      FullOpacityCase{"a render texture drawn inside", 377, 701, true, false,
                                      true}));

TEST_F(RenderTest, ATranslucentLayerShowsOnlyItsTopBlendedOnce) {
    SdlDrawContext& context = renderer_->device().sdlContext();
    renderer_->renderNode(Node::create().get());
    fillRect(context, {0, 0, kSize, kSize}, kBlue);
    ASSERT_TRUE(context.pushLayer());
    fillRect(context, {20, 20, 100, 100}, kGreen);  // the lower quad
    fillRect(context, {60, 60, 100, 100}, kRed);    // the upper one, overlapping it
    context.popLayer(128);
    const struct {
        const char* what;
        Vec2 at;
        Color4B expected;
    } probes[] = {
        {"where they overlap: red over blue, no green", {90, 90}, blended(kRed, kBlue, 128)},
        {"the lower quad alone", {30, 30}, blended(kGreen, kBlue, 128)},
        {"the upper quad alone", {150, 150}, blended(kRed, kBlue, 128)},
        {"outside the layer's drawing", {180, 20}, kBlue},
    };
    for (const auto& p : probes)
        EXPECT_PRED2(near, renderer_->pixelAt(p.at.x, p.at.y), p.expected)
            << p.what << ": " << renderer_->pixelAt(p.at.x, p.at.y);
}

TEST_F(RenderTest, ALayerAtNoOpacityLeavesWhatIsBelow) {
    SdlDrawContext& context = renderer_->device().sdlContext();
    renderer_->renderNode(Node::create().get());
    fillRect(context, {0, 0, kSize, kSize}, kBlue);
    ASSERT_TRUE(context.pushLayer());
    fillRect(context, {0, 0, kSize, kSize}, kRed);
    context.popLayer(0);
    context.popLayer(255);  // one too many: harmless
    fillRect(context, {0, 0, 10, 10}, kGreen);
    EXPECT_EQ(renderer_->pixelAt(100, 100), kBlue);
    EXPECT_EQ(renderer_->pixelAt(5, 5), kGreen) << "drawing goes on to the frame after it";
}

TEST_F(RenderTest, ClipsNestInsideALayerAndEndWithIt) {
    SdlDrawContext& context = renderer_->device().sdlContext();
    renderer_->renderNode(Node::create().get());
    context.pushClip({0, 0, 150, 200});  // in force before the layer
    ASSERT_TRUE(context.pushLayer());
    context.popClip();  // pops nothing: the outer clip is not the layer's
    context.pushClip({100, 0, 100, 100});
    fillRect(context, {0, 0, kSize, kSize}, kRed);
    context.pushClip({0, 0, 120, 50});  // left pushed: ends with the layer
    fillRect(context, {0, 0, kSize, kSize}, kGreen);
    context.popLayer(255);
    fillRect(context, {0, 150, kSize, 50}, kBlue);  // the outer clip alone again
    context.popClip();
    const struct {
        const char* what;
        Vec2 at;
        Color4B expected;
    } probes[] = {
        {"inside both clips of the layer", {110, 25}, kGreen},
        {"inside the layer's first clip only", {110, 75}, kRed},
        {"cut by the clip from before the layer", {175, 75}, kBlack},
        {"outside the layer's clips", {50, 75}, kBlack},
        {"drawn after the layer, under the outer clip", {50, 175}, kBlue},
        {"drawn after the layer, still cut by the outer clip", {175, 175}, kBlack},
    };
    for (const auto& p : probes)
        EXPECT_EQ(renderer_->pixelAt(p.at.x, p.at.y), p.expected) << p.what;
}

TEST_F(RenderTest, LayersNest) {
    SdlDrawContext& context = renderer_->device().sdlContext();
    renderer_->renderNode(Node::create().get());
    fillRect(context, {0, 0, kSize, kSize}, kBlue);
    ASSERT_TRUE(context.pushLayer());
    fillRect(context, {0, 0, 100, kSize}, kGreen);
    ASSERT_TRUE(context.pushLayer());
    fillRect(context, {50, 0, 100, kSize}, kRed);  // half over the green
    context.popLayer(255);
    context.popLayer(128);
    EXPECT_PRED2(near, renderer_->pixelAt(25, 100), blended(kGreen, kBlue, 128));
    EXPECT_PRED2(near, renderer_->pixelAt(75, 100), blended(kRed, kBlue, 128))
        << "the inner layer covers the green inside the outer one";
    EXPECT_PRED2(near, renderer_->pixelAt(125, 100), blended(kRed, kBlue, 128));
    EXPECT_EQ(renderer_->pixelAt(175, 100), kBlue);
    EXPECT_EQ(context.layerPicturesMade(), 2u) << "one picture per depth";
}

// A scene of full-screen flat layers, bottom first.
RefPtr<Scene> sceneOf(std::vector<Color4B> layers) {
    RefPtr<Scene> scene = Scene::create();
    for (Color4B color : layers) scene->addChild(flat({0, 0, 200, 200}, color));
    return scene;
}

struct CrossFadeCase {
    const char* what;
    std::vector<Color4B> outgoing, incoming;
    Color4B expected;  // midway
};
void PrintTo(const CrossFadeCase& c, std::ostream* out) { *out << c.what; }

class CrossFadeMidway : public RenderTest, public ::testing::WithParamInterface<CrossFadeCase> {};

TEST_P(CrossFadeMidway, BlendsTheTwoFinishedPictures) {
    const CrossFadeCase& c = GetParam();
    RefPtr<TransitionScene> fade =
        TransitionScene::create(TransitionScene::Kind::CrossFade, 1.0f, sceneOf(c.incoming));
    ASSERT_NE(fade, nullptr);
    fade->begin(sceneOf(c.outgoing));
    fade->advance(0.5f);
    for (int frame = 0; frame < 3; ++frame) {
        renderer_->renderNode(fade.get());
        Color4B seen = renderer_->pixelAt(100, 100);
        EXPECT_PRED2(near, seen, c.expected) << c.what << ": " << seen;
    }
    EXPECT_EQ(renderer_->device().sdlContext().layerPicturesMade(), 1u)
        << "the off-screen picture is kept between frames";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, CrossFadeMidway,
    ::testing::Values(CrossFadeCase{"the incoming scene's lower layer stays hidden under its top",
                                    {kBlue},
                                    {kGreen, kRed},
                                    blended(kRed, kBlue, 128)},
                      CrossFadeCase{"the outgoing scene's lower layer stays hidden under its top",
                                    {kGreen, kBlue},
                                    {kRed},
                                    blended(kRed, kBlue, 128)},
                      CrossFadeCase{"two alike pictures do not dim midway",
                                    {{255, 255, 255, 255}},
                                    {{255, 255, 255, 255}},
                                    {255, 255, 255, 255}}));

TEST_F(RenderTest, ACrossFadeShowsEachSceneWholeAtItsEnds) {
    const struct {
        float elapsed;
        Color4B expected;
    } cases[] = {{0.0f, kBlue}, {1.0f, kRed}};
    for (const auto& c : cases) {
        RefPtr<TransitionScene> fade = TransitionScene::create(TransitionScene::Kind::CrossFade,
                                                               1.0f, sceneOf({kGreen, kRed}));
        fade->begin(sceneOf({kBlue}));
        fade->advance(c.elapsed);
        renderer_->renderNode(fade.get());
        EXPECT_EQ(renderer_->pixelAt(100, 100), c.expected) << "after " << c.elapsed << " s";
    }
}

}  // namespace
}  // namespace kk::testing
