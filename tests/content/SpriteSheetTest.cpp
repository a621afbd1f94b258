// The battle sheet as the engine reads it: every frame the battle names is there under its name
// and no other, each cut upright from the sheet's picture (a turned one would cost the software
// renderer its fast rectangle copy), and the trimmed frames sit where the untrimmed pictures had
// them.
#include <gtest/gtest.h>

#include <algorithm>

#include "ContentFiles.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

class SpriteSheet : public testing::Test {
protected:
    void SetUp() override {
        engine::SpriteFrameCache::destroyInstance();
        testing::internal::CaptureStderr();
        const bool loaded = cache()->addSpriteFramesWithFile("charas0.plist");
        const std::string complaints = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(loaded) << complaints;
        // a frame the engine skips (malformed, outside the picture) says so here
        EXPECT_EQ(complaints, "");
    }
    void TearDown() override { engine::SpriteFrameCache::destroyInstance(); }

    static engine::SpriteFrameCache* cache() { return engine::SpriteFrameCache::getInstance(); }
    static const engine::SpriteFrame& frame(const std::string& word) {
        return *cache()->getSpriteFrameByName(word + ".png");
    }
};

TEST_F(SpriteSheet, HasExactlyTheFramesTheBattleNames) {
    std::vector<std::string> expected;
    for (const auto& word : content::sheetFrameWords()) expected.push_back(word + ".png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(cache()->getSpriteFrameNames("charas0.plist"), expected);
}

TEST_F(SpriteSheet, FramesAreCutUprightFromTheSheetPictureInsideTheirUntrimmedBox) {
    const engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage("charas0.png");
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->handle(), 0u);
    for (const auto& word : content::sheetFrameWords()) {
        const engine::SpriteFrame& f = frame(word);
        EXPECT_EQ(f.getTexture(), sheet) << word;
        const engine::Rect r = f.getRect();
        EXPECT_FALSE(f.isRotated()) << word;
        EXPECT_LE(r.origin.x + r.size.width, sheet->getPixelsWide()) << word;
        EXPECT_LE(r.origin.y + r.size.height, sheet->getPixelsHigh()) << word;
        const engine::Vec2 at = f.trimmedOrigin();
        const engine::Size box = f.getOriginalSize();
        EXPECT_GE(at.x, 0) << word;
        EXPECT_GE(at.y, 0) << word;
        EXPECT_LE(at.x + r.size.width, box.width) << word;
        EXPECT_LE(at.y + r.size.height, box.height) << word;
    }
}

// The frames that stand on the ground keep their feet on the bottom edge of the untrimmed
// frame, so the anchor (0.5, 0) or (0, 0) puts them on their lane.
TEST_F(SpriteSheet, StandingFramesTouchTheBottom) {
    for (const auto& word : content::sheetFrameWords()) {
        const bool stands = word.find("wait") != std::string::npos ||
                            word.find("attack") != std::string::npos || word.rfind("ochi", 0) == 0;
        if (stands) {
            EXPECT_NEAR(frame(word).trimmedOrigin().y, 0, 2.0) << word;
        }
    }
}

}  // namespace
