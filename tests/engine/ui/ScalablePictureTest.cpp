/*
 * Checks the geometry a picture hands to the renderer, by drawing into a recorder and reading the
 * quads back instead of looking at pixels. A picture gets a frame, optionally the nine-slice mode
 * with its insets, and is then drawn into a box; pieces are recorded row by row from the top, left
 * to right within a row. In each quad vertex 0 is the bottom-left corner, 1 the bottom-right, 2
 * the top-left and 3 the top-right. Positions are checked over a table of boxes, and texture
 * coordinates for an upright and a turned frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawRecorder.h"
#include "engine/ui/ScalablePicture.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct NineSliceCase {
    const char* what;
    Size box;
    // The stretching middle piece as x, y, width and height inside the 30 x 30 picture, with y
    // counted from the top. {5, 8, 20, 10} leaves caps of 5 left, 30 - 5 - 20 = 5 right, 8 on top
    // and 30 - 8 - 10 = 12 below.
    Rect insets;
    std::vector<float> columns;  // widths drawn, left to right, empty ones left out
    std::vector<float> rows;     // heights drawn, top to bottom
};

class NineSlice : public ::testing::TestWithParam<NineSliceCase> {};

TEST_P(NineSlice, CornersKeepTheirSizeAndTheRestStretches) {
    const NineSliceCase& c = GetParam();
    // A 30 x 30 picture with no device: quads are built, nothing is uploaded.
    ScalablePicture picture;
    picture.setFrame(SpriteFrame::createWithTexture(Texture2D::adopt(nullptr, 0, 30, 30)));
    picture.setScale9Enabled(true);
    picture.setCapInsets(c.insets);
    DrawRecorder recorder;
    picture.draw(recorder, AffineTransform{}, c.box, {255, 255, 255, 255});

    // Fatal, because the loops below index the commands by this count.
    ASSERT_EQ(recorder.commands().size(), c.columns.size() * c.rows.size()) << c.what;
    size_t i = 0;
    // Positions grow upwards while rows are listed from the top, so the walk starts at the box's
    // height and goes down to 0.
    float top = c.box.height;
    for (float h : c.rows) {
        float left = 0;
        for (float w : c.columns) {
            const Vertex2D* q = recorder.commands()[i++].quad;
            EXPECT_FLOAT_EQ(q[0].position.x, left) << c.what;
            EXPECT_FLOAT_EQ(q[3].position.x, left + w) << c.what;
            EXPECT_FLOAT_EQ(q[3].position.y, top) << c.what;
            EXPECT_FLOAT_EQ(q[0].position.y, top - h) << c.what;
            left += w;
        }
        // Checks the table too: the expected widths have to fill the box with no gap.
        EXPECT_FLOAT_EQ(left, c.box.width) << c.what;
        top -= h;
    }
    EXPECT_FLOAT_EQ(top, 0) << c.what;
}

// Empty insets give caps of 30 / 3 = 10. In the 10 wide box the caps want 10 + 10 = 20, so both
// are halved to 5 and the middle column vanishes. Insets of {10, 10, 50, 50} are cut to a 20 x 20
// middle, which leaves no right or bottom cap.
INSTANTIATE_TEST_SUITE_P(
    Boxes, NineSlice,
    ::testing::Values(
        NineSliceCase{"a wide box", {100, 60}, {10, 10, 10, 10}, {10, 80, 10}, {10, 40, 10}},
        NineSliceCase{"no insets take the middle third", {100, 60}, {}, {10, 80, 10}, {10, 40, 10}},
        NineSliceCase{"uneven insets", {100, 60}, {5, 8, 20, 10}, {5, 90, 5}, {8, 40, 12}},
        NineSliceCase{"a box narrower than the two caps shrinks them",
                      {10, 60},
                      {10, 10, 10, 10},
                      {5, 5},
                      {10, 40, 10}},
        NineSliceCase{"insets past the picture are held inside it",
                      {100, 60},
                      {10, 10, 50, 50},
                      {10, 90},
                      {10, 50}}));

TEST(NineSliceSource, TheCornerPiecesSampleTheCornersOfTheFrame) {
    // The frame is the 30 x 30 square at (60, 40) of a 100 x 100 sheet.
    auto sheet = Texture2D::adopt(nullptr, 0, 100, 100);
    ScalablePicture picture;
    picture.setFrame(SpriteFrame::createWithTexture(sheet, Rect(60, 40, 30, 30)));
    picture.setScale9Enabled(true);
    picture.setCapInsets({10, 10, 10, 10});
    DrawRecorder recorder;
    picture.draw(recorder, AffineTransform{}, {200, 200}, {255, 255, 255, 255});
    ASSERT_EQ(recorder.commands().size(), 9u);
    const Vertex2D* topLeft = recorder.commands()[0].quad;
    // Texture coordinates are fractions of the whole sheet, with v growing downwards: 60 / 100 and
    // 40 / 100 here, (60 + 30) / 100 and (40 + 30) / 100 at the opposite corner.
    EXPECT_FLOAT_EQ(topLeft[2].uv.x, 0.60f);  // its top-left corner
    EXPECT_FLOAT_EQ(topLeft[2].uv.y, 0.40f);
    const Vertex2D* bottomRight = recorder.commands()[8].quad;
    EXPECT_FLOAT_EQ(bottomRight[1].uv.x, 0.90f);  // its bottom-right corner
    EXPECT_FLOAT_EQ(bottomRight[1].uv.y, 0.70f);
}

TEST(NineSliceSource, AFrameStoredTurnedTakesItsTopLeftFromTheRegionsTopRight) {
    // A 20 x 10 picture stored turned clockwise: a 10 x 20 region at (0, 0).
    auto sheet = Texture2D::adopt(nullptr, 0, 10, 20);
    ScalablePicture picture;
    // The rect carries the upright size, 20 x 10, although the region on the sheet is 10 wide and
    // 20 high; the flag marks it as turned. The insets below are upright too, giving columns of 4,
    // 12, 4 and rows of 3, 4, 3.
    picture.setFrame(SpriteFrame::create(sheet, Rect(0, 0, 20, 10), true, {}, {20, 10}));
    picture.setScale9Enabled(true);
    picture.setCapInsets({4, 3, 12, 4});
    DrawRecorder recorder;
    picture.draw(recorder, AffineTransform{}, {40, 30}, {255, 255, 255, 255});
    ASSERT_EQ(recorder.commands().size(), 9u);
    const Vertex2D* topLeft = recorder.commands()[0].quad;
    EXPECT_FLOAT_EQ(topLeft[2].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(topLeft[2].uv.y, 0.0f);
    // The shown bottom-right corner was the region's bottom-left.
    const Vertex2D* bottomRight = recorder.commands()[8].quad;
    EXPECT_FLOAT_EQ(bottomRight[1].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(bottomRight[1].uv.y, 1.0f);
}

TEST(PlainPicture, StretchesOneQuadOverTheBox) {
    ScalablePicture picture;
    picture.setFrame(SpriteFrame::createWithTexture(Texture2D::adopt(nullptr, 0, 30, 30)));
    DrawRecorder recorder;
    picture.draw(recorder, AffineTransform{}, {90, 45}, {255, 255, 255, 128});
    ASSERT_EQ(recorder.commands().size(), 1u);
    // The 30 x 30 picture is scaled by 3 across and 1.5 up: without nine-slice mode its
    // proportions are not kept.
    EXPECT_FLOAT_EQ(recorder.commands()[0].quad[3].position.x, 90);
    EXPECT_FLOAT_EQ(recorder.commands()[0].quad[3].position.y, 45);
    // The alpha passed to draw reaches the vertices unchanged.
    EXPECT_EQ(recorder.commands()[0].quad[0].color.a, 128);
}

}  // namespace
