// A headless renderer, fresh caches and a scratch folder for each test; and
// helpers to make pictures of known colours.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/HeadlessRenderer.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace kk::testing {

// Gives each render test its own small engine: a scratch folder that serves as resource root and
// writable path, a headless renderer of 200 by 200, and singletons that are torn down afterwards.
// Tests make pictures in memory, hand them to textures directly or write them into the scratch
// folder for the loaders to find, then compare the drawn pixels with a tolerance.
inline engine::PixelImage solidImage(int w, int h, engine::Color4B c) {
    engine::PixelImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return image;
}

// Rows count from the top of the image. Nothing is clipped here, so the rectangle must lie within
// the image.
inline void fillRect(engine::PixelImage& image, int x0, int y0, int w, int h, engine::Color4B c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kSize = 200;

    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, and the counter does so
        // for the tests within one process.
        scratch_ = std::filesystem::temp_directory_path() /
                   ("kk_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(scratch_);
        engine::FileUtils::resetInstance();
        engine::FileUtils::instance().setResourceRoot(scratch_.string());
        // The trailing slash matters: file names are appended straight to the writable path.
        engine::FileUtils::instance().setWritablePath(scratch_.string() + "/");
        renderer_ = std::make_unique<engine::HeadlessRenderer>(kSize, kSize);
        ASSERT_TRUE(renderer_->isReady());
    }

    void TearDown() override {
        // The director and the caches let go of their nodes, frames and textures while the
        // renderer's device still exists.
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FontCache::destroyInstance();
        engine::BitmapFont::clearLoaded();
        renderer_.reset();
        engine::FileUtils::resetInstance();
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing out
        // of TearDown.
        std::filesystem::remove_all(scratch_, ignored);
    }

    // Writes the picture as a PNG in the scratch folder; returns its path.
    std::string writePng(const std::string& name, const engine::PixelImage& image) {
        std::string path = (scratch_ / name).string();
        EXPECT_TRUE(renderer_->device().savePng(image, path));
        return path;
    }
    std::string writeText(const std::string& name, const std::string& text) {
        std::string path = (scratch_ / name).string();
        EXPECT_TRUE(engine::FileUtils::instance().writeStringToFile(text, path));
        return path;
    }

    std::filesystem::path scratch_;
    std::unique_ptr<engine::HeadlessRenderer> renderer_;
};

// Colour channels within a tolerance (the software rasteriser rounds).
inline bool nearWithin(engine::Color4B a, engine::Color4B b, int tolerance) {
    // The channels widen to int, so the difference can go below zero without wrapping.
    auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
    // Alpha is left out of the comparison.
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}
// With a tolerance of 3, a channel of 252 passes for 255 and 251 does not.
inline bool near(engine::Color4B a, engine::Color4B b) { return nearWithin(a, b, 3); }

}  // namespace kk::testing

namespace engine {
// It stands in the namespace of Color4B so that GoogleTest finds it by argument-dependent lookup.
// The int casts print numbers where uint8_t would print characters.
inline std::ostream& operator<<(std::ostream& out, Color4B c) {
    return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
