// The draw recorder keeps where the clip changes along its list, so a replay
// can cut where the engine cut; what a clip hides wholly is not kept, and a
// clip change splits a batch as it does on the renderer; layers are marked
// where they open and close, and clips pushed inside one end with it.
#include <gtest/gtest.h>

#include "engine/render/DrawRecorder.h"

namespace {

using namespace engine;

void fill(DrawContext& context) { context.drawSolidRect({}, {10, 10}, {255, 0, 0, 255}); }

TEST(DrawRecorder, KeepsTheClipInForceFromEachCommandOn) {
    DrawRecorder recorder;
    fill(recorder);
    recorder.pushClip({0, 0, 100, 100});
    fill(recorder);
    recorder.pushClip({50, -10, 100, 30});
    fill(recorder);
    recorder.popClip();
    fill(recorder);
    recorder.popClip();
    fill(recorder);

    const auto& changes = recorder.clipChanges();
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].firstCommand, 1u);
    EXPECT_TRUE(changes[0].clipped);
    EXPECT_EQ(changes[0].rect, Rect(0, 0, 100, 100));
    EXPECT_EQ(changes[1].firstCommand, 2u);
    EXPECT_EQ(changes[1].rect, Rect(50, 0, 50, 20)) << "the overlap of both";
    EXPECT_EQ(changes[2].firstCommand, 3u);
    EXPECT_EQ(changes[2].rect, Rect(0, 0, 100, 100)) << "the outer clip again";
    EXPECT_EQ(changes[3].firstCommand, 4u);
    EXPECT_FALSE(changes[3].clipped);
    EXPECT_EQ(recorder.commands().size(), 5u);
    EXPECT_EQ(recorder.batchCount(), 5u) << "each clip change starts a draw call";
    EXPECT_EQ(recorder.textureSwitchCount(), 0u);
}

TEST(DrawRecorder, DropsWhatClipsThatMissEachOtherHide) {
    DrawRecorder recorder;
    recorder.pushClip({0, 0, 10, 10});
    recorder.pushClip({20, 20, 10, 10});
    fill(recorder);
    recorder.popClip();
    fill(recorder);
    recorder.popClip();
    EXPECT_EQ(recorder.commands().size(), 1u);
    ASSERT_FALSE(recorder.clipChanges().empty());
    EXPECT_FALSE(recorder.clipChanges().back().clipped);
    EXPECT_EQ(recorder.clipChanges().back().firstCommand, 1u);
}

TEST(DrawRecorder, AClipStillPushedOutlivesClear) {
    DrawRecorder recorder;
    recorder.pushClip({0, 0, 10, 10});
    fill(recorder);
    recorder.clear();
    fill(recorder);
    ASSERT_EQ(recorder.clipChanges().size(), 1u);
    EXPECT_EQ(recorder.clipChanges()[0].firstCommand, 0u);
    EXPECT_TRUE(recorder.clipChanges()[0].clipped);
    recorder.popClip();
    recorder.clear();
    EXPECT_TRUE(recorder.clipChanges().empty());
}

TEST(DrawRecorder, MarksWhereLayersOpenAndCloseAndEndsTheirClips) {
    DrawRecorder recorder;
    fill(recorder);
    recorder.pushClip({0, 0, 100, 100});
    EXPECT_TRUE(recorder.pushLayer());
    recorder.popClip();  // not the layer's own: stays
    fill(recorder);
    recorder.pushClip({0, 0, 50, 50});  // left pushed: ends with the layer
    fill(recorder);
    recorder.popLayer(128);
    fill(recorder);
    recorder.popLayer(255);  // none open: nothing

    const auto& marks = recorder.layerMarks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_TRUE(marks[0].opens);
    EXPECT_EQ(marks[0].firstCommand, 1u);
    EXPECT_FALSE(marks[1].opens);
    EXPECT_EQ(marks[1].firstCommand, 3u);
    EXPECT_EQ(marks[1].opacity, 128);
    ASSERT_FALSE(recorder.clipChanges().empty());
    EXPECT_EQ(recorder.clipChanges().back().firstCommand, 3u);
    EXPECT_EQ(recorder.clipChanges().back().rect, Rect(0, 0, 100, 100))
        << "the clip from before the layer holds after it";
    // Before, in the layer, under its clip, laying it on, after.
    EXPECT_EQ(recorder.batchCount(), 5u);
}

TEST(DrawRecorder, ALayerStillOpenOutlivesClear) {
    DrawRecorder recorder;
    recorder.pushLayer();
    fill(recorder);
    recorder.clear();
    fill(recorder);
    recorder.popLayer(64);
    ASSERT_EQ(recorder.layerMarks().size(), 2u);
    EXPECT_TRUE(recorder.layerMarks()[0].opens);
    EXPECT_EQ(recorder.layerMarks()[0].firstCommand, 0u);
    EXPECT_EQ(recorder.layerMarks()[1].firstCommand, 1u);
    recorder.clear();
    EXPECT_TRUE(recorder.layerMarks().empty());
}

}  // namespace
