// Pictures drawn headless and kept for a person to look at: each test
// program saves into its own folder under the temporary directory and prints
// the path of every picture, so a run's output leads straight to them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/HeadlessRenderer.h"

namespace kk::testing {

// Saves the frame the renderer drew last as <temp>/<folder>/<name> and prints
// the path; a frame that cannot be written fails the test but not the rest of
// its checks, which still probe the frame in memory.
inline std::string saveScreenshot(engine::HeadlessRenderer& renderer, const char* folder,
                                  const char* name) {
    const std::filesystem::path where = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(where);
    const std::string path = (where / name).string();
    EXPECT_TRUE(renderer.saveFrame(path)) << path;
    std::printf("%s\n", path.c_str());
    return path;
}

// A fixture whose every test draws with a headless renderer of its own, made
// once the fixture is set up and gone before it is torn down, and saves its
// pictures into the folder it names.
template <class Fixture>
class ScreenshotTest : public Fixture {
protected:
    explicit ScreenshotTest(const char* folder) : folder_(folder) {}
    void SetUp() override {
        Fixture::SetUp();
        renderer_ = std::make_unique<engine::HeadlessRenderer>();
        ASSERT_TRUE(renderer_->isReady());
    }
    void TearDown() override {
        renderer_.reset();
        Fixture::TearDown();
    }

    engine::HeadlessRenderer& renderer() { return *renderer_; }
    // The frame drawn last, saved under `name`.
    std::string saveTo(const char* name) { return saveScreenshot(*renderer_, folder_, name); }

private:
    const char* folder_;
    std::unique_ptr<engine::HeadlessRenderer> renderer_;
};

}  // namespace kk::testing
