// The scrolling backdrop layers are drawn twice side by side and moved by their width, so their
// wrap edge passes through the whole field: nothing may stand on it as a vertical line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFiles.h"
#include "GameResources.h"
#include "LayerEdge.h"

namespace {

using engine::PixelImage;

// Short strokes crossing the edge, such as a grass tuft drawn on both sides, are allowed;
// a line on the edge runs far longer.
constexpr int kLongestAllowedRun = 16;

struct Paint {
    int column;
    int fromRow, toRow;
    uint8_t value, alpha;
};

struct FixtureCase {
    const char* what;
    std::vector<Paint> paints;
    int expectedRun;
};

PixelImage fixture(const std::vector<Paint>& paints) {
    PixelImage image(40, 30);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = 120, p[1] = 160, p[2] = 90, p[3] = 255;
        }
    for (const Paint& paint : paints)
        for (int y = paint.fromRow; y <= paint.toRow; ++y) {
            uint8_t* p = image.pixel(paint.column, y);
            p[0] = p[1] = p[2] = paint.value;
            p[3] = paint.alpha;
        }
    return image;
}

class LayerEdgeFixtures : public testing::TestWithParam<FixtureCase> {};

TEST_P(LayerEdgeFixtures, FindLinesOnTheEdgeOnly) {
    EXPECT_EQ(content::longestLineOnWrapEdge(fixture(GetParam().paints)), GetParam().expectedRun)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, LayerEdgeFixtures,
    testing::Values(FixtureCase{"plain field", {}, 0},
                    FixtureCase{"ink on the first column", {{0, 5, 24, 20, 255}}, 20},
                    FixtureCase{"ink on the last column", {{39, 0, 29, 20, 255}}, 30},
                    FixtureCase{"a column with no coverage", {{1, 10, 19, 0, 0}}, 10},
                    FixtureCase{"a light column", {{38, 3, 9, 250, 255}}, 7},
                    FixtureCase{"ink well inside the picture", {{20, 0, 29, 20, 255}}, 0},
                    FixtureCase{
                        "two short strokes apart", {{0, 2, 5, 20, 255}, {0, 9, 12, 20, 255}}, 4}));

class ScrollingLayerEdge : public testing::TestWithParam<std::string> {};

TEST_P(ScrollingLayerEdge, ShowsNoLineWhereTheCopiesMeet) {
    const auto layer = content::GameResources::decodePicture(GetParam());
    ASSERT_TRUE(layer) << GetParam();
    EXPECT_LE(content::longestLineOnWrapEdge(*layer), kLongestAllowedRun)
        << GetParam()
        << ": a vertical line stands on the wrap edge (x = 0 or x = " << layer->width - 1 << ")";
}

std::vector<std::string> scrollingLayers() {
    std::vector<std::string> names;
    for (int stage = 1; stage <= 9; ++stage)
        for (const char* pattern : {"res/bg_stg%02d_01.png", "res/bg_stg%02d_02.png"})
            names.push_back(content::formatName(pattern, stage));
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, ScrollingLayerEdge, testing::ValuesIn(scrollingLayers()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(4, 11);  // bg_stgNN_0L
                             return name;
                         });

}  // namespace
