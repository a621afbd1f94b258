// The draw recorder keeps where the clip changes along its list, so a replay
// can cut where the engine cut; what a clip hides wholly is not kept, and a
// clip change splits a batch as it does on the renderer.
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

}  // namespace
