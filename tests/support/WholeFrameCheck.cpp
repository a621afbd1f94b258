// Holds every scene a test saves as a picture to the same scene drawn whole,
// with the frame culler off: what culling leaves out must never show.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/HeadlessRenderer.h"

namespace kk::testing {
namespace {

void compareWithWholeDrawing(engine::HeadlessRenderer& renderer, const std::string& path) {
    const engine::PixelImage culled = renderer.frame();
    const std::optional<engine::PixelImage> whole = renderer.sceneDrawnWhole();
    if (!whole) return;  // not a scene: nothing to draw again
    ASSERT_EQ(whole->rgba.size(), culled.rgba.size()) << path;
    size_t differing = 0;
    for (size_t i = 0; i < culled.rgba.size(); i += 4)
        differing += culled.rgba[i] != whole->rgba[i] || culled.rgba[i + 1] != whole->rgba[i + 1] ||
                     culled.rgba[i + 2] != whole->rgba[i + 2] ||
                     culled.rgba[i + 3] != whole->rgba[i + 3];
    EXPECT_EQ(differing, 0u) << path << ": pixels differ between the culled and the whole frame";
}

const bool installed = [] {
    engine::HeadlessRenderer::setSaveCheck(compareWithWholeDrawing);
    return true;
}();

}  // namespace
}  // namespace kk::testing
