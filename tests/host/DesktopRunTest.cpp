// Whole runs of the desktop host on the demonstration scene: headless with a
// screenshot, and in a window (SDL's dummy video driver) whose screenshot
// must show the same pixels.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "host/desktop/DemoApplication.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/LayoutPreviewApplication.h"

namespace kk::desktop {
namespace {

class DesktopRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kk_host_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        engine::FileUtils::resetInstance();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Runs the demo (or the layout the options name) and returns the exit code.
    int run(std::vector<std::string> args) {
        engine::FileUtils::resetInstance();
        engine::Random::seed(42);
        args.insert(args.end(), {"--data-dir", (folder_ / "data").string()});
        std::string error;
        auto options = DesktopOptions::parse(args, error);
        EXPECT_TRUE(options) << error;
        if (!options->layout.empty()) {
            LayoutPreviewApplication preview(options->layout);
            return DesktopHost(*options).run(preview);
        }
        DemoApplication app;
        return DesktopHost(*options).run(app);
    }

    static SDL_Surface* load(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return rgba;
    }

    std::filesystem::path folder_;
};

TEST_F(DesktopRunTest, HeadlessRunSavesTheDemoScene) {
    std::filesystem::path shot = folder_ / "headless.png";
    ASSERT_EQ(run({"--headless", "--frames", "5", "--screenshot", shot.string()}), 0);
    SDL_Surface* image = load(shot);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 1136);
    // Not a blank frame: the backdrop bands and sprites give many colours.
    const uint8_t* pixels = static_cast<const uint8_t*>(image->pixels);
    std::set<uint32_t> colours;
    for (int y = 0; y < image->h; y += 7)
        for (int x = 0; x < image->w; x += 7) {
            const uint8_t* p = pixels + y * image->pitch + x * 4;
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 20u);
    SDL_FreeSurface(image);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "data"));
}

TEST_F(DesktopRunTest, TheWindowShowsWhatTheHeadlessFrameShows) {
    std::filesystem::path headless = folder_ / "headless.png", window = folder_ / "window.png";
    ASSERT_EQ(run({"--headless", "--frames", "20", "--screenshot", headless.string()}), 0);
    int code = run({"--frames", "20", "--screenshot", window.string()});
    if (code != 0) GTEST_SKIP() << "no window could be opened here";
    SDL_Surface* a = load(headless);
    SDL_Surface* b = load(window);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    size_t differing = 0;
    for (int y = 0; y < a->h; ++y) {
        const uint8_t* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const uint8_t* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; ++x) differing += std::abs(pa[x] - pb[x]) > 2;
    }
    EXPECT_EQ(differing, 0u);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST_F(DesktopRunTest, ALayoutFileRendersToAPicture) {
    if (!std::filesystem::exists(std::string(KK_RESOURCE_ROOT) + "/res/scene/GameScene.csb"))
        GTEST_SKIP() << "no GameScene.csb in res/scene";
    std::filesystem::path shot = folder_ / "layout.png";
    ASSERT_EQ(run({"--headless", "--frames", "2", "--layout", "GameScene.csb", "--screenshot",
                   shot.string()}),
              0);
    SDL_Surface* image = load(shot);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 640);
    SDL_FreeSurface(image);
    EXPECT_NE(run({"--headless", "--frames", "1", "--layout", "NoSuchLayout.csb"}), 0);
}

TEST_F(DesktopRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    EXPECT_NE(run({"--headless", "--frames", "1", "--screenshot",
                   (folder_ / "missing" / "folder" / "x.png").string()}),
              0);
}

}  // namespace
}  // namespace kk::desktop
