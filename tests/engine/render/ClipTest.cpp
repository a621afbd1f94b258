// Clip rectangles on the SDL drawing context, probed on headless frames:
// nested clips intersect, a popped clip leaves later drawing whole, pending
// quads keep the clip they were drawn under, render targets start unclipped,
// and a letterboxed, scaled design area is cut at the design coordinate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "RenderFixture.h"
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

struct ClipCase {
    const char* what;
    std::vector<Rect> clips;  // pushed in order
    std::vector<Vec2> shown;  // design points the red fill reaches
    std::vector<Vec2> cut;    // design points it must not reach
};
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.what; }

class Clipping : public RenderTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clipping, AFillShowsOnlyInsideEveryClipPushed) {
    const ClipCase& c = GetParam();
    SdlDrawContext& context = renderer_->device().sdlContext();
    renderer_->renderNode(Node::create().get());  // a black frame
    for (const Rect& clip : c.clips) context.pushClip(clip);
    fillRect(context, {0, 0, float(kSize), float(kSize)}, kRed);
    for (size_t i = 0; i < c.clips.size(); ++i) context.popClip();
    for (Vec2 p : c.shown)
        EXPECT_EQ(renderer_->pixelAt(p.x, p.y), kRed) << c.what << " at " << p.x << "," << p.y;
    for (Vec2 p : c.cut)
        EXPECT_EQ(renderer_->pixelAt(p.x, p.y), kBlack) << c.what << " at " << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Clips, Clipping,
    ::testing::Values(
        ClipCase{"one clip",
                 {{50, 60, 80, 40}},
                 {{50.5f, 60.5f}, {129.5f, 99.5f}, {90, 80}},
                 {{49.5f, 80}, {130.5f, 80}, {90, 59.5f}, {90, 100.5f}, {10, 10}}},
        ClipCase{"nested clips show their overlap",
                 {{20, 20, 100, 100}, {60, 60, 100, 100}},
                 {{60.5f, 60.5f}, {119.5f, 119.5f}},
                 {{59.5f, 100}, {40, 40}, {120.5f, 100}, {140, 140}, {100, 120.5f}}},
        ClipCase{"an inner clip larger than the outer one adds nothing",
                 {{50, 50, 50, 50}, {0, 0, 200, 200}},
                 {{75, 75}},
                 {{49.5f, 75}, {100.5f, 75}, {75, 100.5f}}},
        ClipCase{"clips that miss each other show nothing",
                 {{0, 0, 50, 50}, {100, 100, 50, 50}},
                 {},
                 {{25, 25}, {125, 125}, {75, 75}}},
        // Pixels count when their centres are inside.
        ClipCase{"fractional edges",
                 {{10.4f, 10.6f, 20, 20}},
                 {{10.5f, 11.5f}, {29.5f, 30.5f}},
                 {{9.5f, 20}, {30.5f, 20}, {20, 10.5f}, {20, 31.5f}}},
        // SDL takes a rectangle of no size for no clip at all.
        ClipCase{"a sliver narrower than a pixel shows nothing",
                 {{10.2f, 0, 0.2f, 200}},
                 {},
                 {{10.5f, 100}, {100, 100}}},
        ClipCase{"a clip of no size shows nothing", {{80, 80, 0, 0}}, {}, {{80, 80}, {100, 100}}},
        ClipCase{"a clip that is not a number shows nothing",
                 {{std::numeric_limits<float>::quiet_NaN(), 0, 50, 50}},
                 {},
                 {{25, 25}, {100, 100}}},
        ClipCase{"a clip far off the frame shows nothing",
                 {{1e30f, 1e30f, 1e30f, 1e30f}},
                 {},
                 {{100, 100}}}));

TEST_F(RenderTest, PoppingAClipGivesBackTheOneAroundIt) {
    SdlDrawContext& context = renderer_->device().sdlContext();
    renderer_->renderNode(Node::create().get());
    context.pushClip({0, 0, 100, 200});
    context.pushClip({0, 0, 50, 50});
    context.popClip();
    fillRect(context, {0, 0, float(kSize), float(kSize)}, kRed);
    context.popClip();
    context.popClip();  // one too many: harmless
    fillRect(context, {150, 0, 50, 200}, kGreen);
    EXPECT_EQ(renderer_->pixelAt(75, 150), kRed) << "the outer clip holds again";
    EXPECT_EQ(renderer_->pixelAt(125, 150), kBlack) << "the outer clip still cuts";
    EXPECT_EQ(renderer_->pixelAt(175, 150), kGreen) << "after the last pop nothing is cut";
}

TEST_F(RenderTest, QuadsKeepTheClipTheyWereDrawnUnder) {
    // Flat rectangles of one colour batch together: the clip must not
    // reach back into the batch before it or forward out of it.
    SdlDrawContext& context = renderer_->device().sdlContext();
    renderer_->renderNode(Node::create().get());
    fillRect(context, {0, 100, 200, 100}, kRed);
    context.pushClip({50, 50, 100, 100});
    fillRect(context, {0, 0, 200, 200}, kGreen);
    context.popClip();
    fillRect(context, {0, 0, 20, 100}, kBlue);
    EXPECT_EQ(renderer_->pixelAt(10, 180), kRed) << "drawn before the clip";
    EXPECT_EQ(renderer_->pixelAt(100, 120), kGreen);
    EXPECT_EQ(renderer_->pixelAt(100, 20), kBlack) << "drawn under the clip";
    EXPECT_EQ(renderer_->pixelAt(10, 20), kBlue) << "drawn after it";
}

TEST_F(RenderTest, ARenderTargetStartsUnclippedAndTheClipHoldsAfterIt) {
    SdlDrawContext& context = renderer_->device().sdlContext();
    renderer_->renderNode(Node::create().get());
    context.pushClip({0, 0, 10, 10});
    RefPtr<RenderTexture> picture = RenderTexture::create(50, 50);
    ASSERT_NE(picture, nullptr);
    picture->begin();
    fillRect(picture->getDrawContext(), {0, 0, 50, 50}, kGreen);
    picture->getDrawContext().pushClip({0, 0, 25, 25});  // left pushed: ends with the target
    picture->end();
    auto pixels = picture->readPixels();
    fillRect(context, {0, 0, float(kSize), float(kSize)}, kRed);
    context.popClip();
    ASSERT_TRUE(pixels);
    const uint8_t* topRight = pixels->pixel(45, 4);
    EXPECT_EQ((Color4B{topRight[0], topRight[1], topRight[2], topRight[3]}), kGreen);
    EXPECT_EQ(renderer_->pixelAt(5, 5), kRed);
    EXPECT_EQ(renderer_->pixelAt(20, 5), kBlack);
    EXPECT_EQ(renderer_->pixelAt(5, 20), kBlack);
}

// A frame of a window's size showing the 640 x 1136 design area scaled to
// fit, with borders, as the desktop window does.
struct WindowCase {
    int width, height;
};
void PrintTo(const WindowCase& w, std::ostream* out) { *out << w.width << " x " << w.height; }

class LetterboxedClip : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LetterboxedClip, CutsAtTheDesignCoordinate) {
    const WindowCase w = GetParam();
    HeadlessRenderer renderer(w.width, w.height);
    ASSERT_TRUE(renderer.isReady());
    renderer.showDesignArea({640, 1136});
    renderer.renderNode(Node::create().get());
    SdlDrawContext& context = renderer.device().sdlContext();
    const Rect clip{100, 300, 400, 400};
    context.pushClip(clip);
    fillRect(context, {0, 0, 640, 1136}, kRed);
    context.popClip();
    fillRect(context, {0, 1100, 640, 36}, kGreen);  // the top strip, after the pop

    // Where the clip's edges must land in the frame's pixels.
    const double scale = std::min(w.width / 640.0, w.height / 1136.0);
    const double borderX = (w.width - 640 * scale) / 2, borderY = (w.height - 1136 * scale) / 2;
    const double left = borderX + clip.minX() * scale, right = borderX + clip.maxX() * scale;
    const double top = borderY + (1136 - clip.maxY()) * scale;
    const double bottom = borderY + (1136 - clip.minY()) * scale;
    const double midX = std::floor((left + right) / 2), midY = std::floor((top + bottom) / 2);
    PixelImage frame = renderer.frame();
    ASSERT_EQ(frame.width, w.width);
    auto at = [&](double x, double y) {
        const uint8_t* p = frame.pixel(int(x), int(y));
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    const struct {
        const char* what;
        double x, y;
        Color4B expected;
    } probes[] = {
        {"inside the left edge", left + 2, midY, kRed},
        {"outside the left edge", left - 2, midY, kBlack},
        {"inside the right edge", right - 2, midY, kRed},
        {"outside the right edge", right + 2, midY, kBlack},
        {"inside the top edge", midX, top + 2, kRed},
        {"outside the top edge", midX, top - 2, kBlack},
        {"inside the bottom edge", midX, bottom - 2, kRed},
        {"outside the bottom edge", midX, bottom + 2, kBlack},
        {"the strip drawn after the pop", borderX + 4, borderY + 10 * scale, kGreen},
    };
    for (const auto& p : probes)
        EXPECT_EQ(at(p.x, p.y), p.expected)
            << p.what << " of a " << w.width << " x " << w.height << " window";
    // Design points read back through the same scaling.
    EXPECT_EQ(renderer.pixelAt(300, 500), kRed);
    EXPECT_EQ(renderer.pixelAt(300, 300 - 3 / float(scale)), kBlack);
    EXPECT_EQ(renderer.pixelAt(320, 1120), kGreen);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxedClip,
    ::testing::Values(WindowCase{400, 568},    // half size, side borders
                      WindowCase{640, 1336},   // full size, borders above and below
                      WindowCase{960, 1704},   // enlarged, no borders
                      WindowCase{300, 568}));  // a scale that is no simple fraction

}  // namespace
}  // namespace kk::testing
