// A running battlefield drawn headless for pictures of the story's overlays and
// windows, saved for a person to look at (the folder is printed; set
// KK_STORY_SCREENSHOTS to choose it). Every story singleton starts and ends
// empty, so pictures and windows come from this test's renderer.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/backend/HeadlessRenderer.h"
#include "game/story/AsobikataLayer.h"
#include "game/story/Blackout.h"
#include "game/story/ShopKaiwa.h"
#include "game/story/StoryKaiwa.h"
#include "game/ui/LoadingLayer.h"
#include "game/ui/Whiteout.h"
#include "tests/game/battle/FieldFixture.h"

namespace kk::testing {

class StoryScreenshotFixture : public FieldTest {
protected:
    void SetUp() override {
        resetStory();
        FieldTest::SetUp();
    }
    void TearDown() override {
        resetStory();
        FieldTest::TearDown();
    }
    static void resetStory() {
        StoryKaiwa::destroyInstance();
        ShopKaiwa::destroyInstance();
        Blackout::destroyInstance();
        AsobikataLayer::destroyInstance();
        LoadingLayer::destroyInstance();
        Whiteout::destroyInstance();
    }
    static std::filesystem::path folder() {
        const char* chosen = std::getenv("KK_STORY_SCREENSHOTS");
        std::filesystem::path where =
            chosen ? std::filesystem::path(chosen)
                   : std::filesystem::temp_directory_path() / "kk-story-screenshots";
        std::filesystem::create_directories(where);
        return where;
    }
    void shoot(engine::HeadlessRenderer& renderer, const char* name) {
        // Twice: pictures loaded since the last frame show from the next one.
        renderer.renderScene();
        renderer.renderScene();
        const std::filesystem::path file = folder() / name;
        ASSERT_TRUE(renderer.saveFrame(file.string()));
        std::printf("%s\n", file.string().c_str());
    }
    static int brightness(engine::Color4B c) { return c.r + c.g + c.b; }
};

}  // namespace kk::testing
