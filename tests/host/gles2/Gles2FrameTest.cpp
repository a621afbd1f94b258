// The game drawn by SDL's OpenGL ES 2 renderer, the renderer phones use, in
// a real window on an X server of the test's own (Xvfb, with Mesa's GLES2),
// read back from the window's renderer and held against the software
// renderer's frame of the same state: the battlefield, a menu panel over it,
// a message box over the panel. Textures belong to one renderer, so each
// state is played twice from the same store, seed and clock, once for each.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/HeadlessRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/host/gles2/FrameComparison.h"
#include "tests/host/gles2/XvfbDisplay.h"

// D-Bus, which SDL's X11 video opens for its input methods, keeps a buffer
// of its own that it frees at no point a program reaches. Only blocks that
// libdbus allocates itself are let through the leak check.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace kk::testing {
namespace {

// The two renderers blend in their own arithmetic (8-bit integers in the
// software one, floating point in the GPU's): up to 24 of 255 in a channel
// counts as rounding. They also rasterise triangle edges and sample scaled
// pictures by their own rules (the software renderer takes the nearest
// texel, GLES2 blends the four nearest): along sprites' rims and in scaled
// bitmap text, pixels differ at the same place (measured up to 2.2% of the
// frame, on a battlefield whose soldiers stood between pixels) but find
// their match one pixel away. So a frame may differ at the same place on up
// to 5% of its pixels, and beyond a one-pixel reach on up to 0.3% (0.11%
// measured: the status panel's bitmap-font prices). A wrong blend, colour,
// clip, flip or offset, or a missing picture, covers far more.
constexpr FrameTolerance kSamePlace{24, 0};
constexpr double kSamePlaceShareAllowed = 0.05;
constexpr FrameTolerance kWithinOnePixel{24, 1};
constexpr double kWithinOnePixelShareAllowed = 0.003;

// Big enough that the window opens at the design size, 1:1.
constexpr int kScreenWidth = 720, kScreenHeight = 1280;

// Keeps every library loaded now until the process ends. The GL stack
// unloads Mesa's driver with the last window; the blocks the driver still
// holds through its own static data would then look leaked, with stacks
// that name no module. Kept loaded, they stay reachable, as in a program
// that ends with its window open.
void keepLoadedLibraries() {
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* names) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(names)->push_back(info->dlpi_name);
            return 0;
        },
        &loaded);
    for (const std::string& name : loaded)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

enum class State { Battlefield, StatusPanel, MessageBox };

std::string stateName(State state) {
    switch (state) {
        case State::Battlefield:
            return "Battlefield";
        case State::StatusPanel:
            return "StatusPanelOverTheField";
        case State::MessageBox:
            return "MessageBoxOverThePanel";
    }
    return "Unknown";
}

void PrintTo(State state, std::ostream* out) { *out << stateName(state); }

class Gles2FrameTest : public MenuTest, public ::testing::WithParamInterface<State> {
protected:
    void TearDown() override {
        MenuTest::TearDown();
        if (window_) keepLoadedLibraries();
        window_.reset();
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        display_.reset();
    }

    // Starts the X server and SDL's X11 video on it; skips the test when no
    // OpenGL ES 2 context can be made there.
    void openDisplay() {
        std::string error;
        display_ = XvfbDisplay::start(kScreenWidth, kScreenHeight, error);
        ASSERT_TRUE(display_) << error;
        // The suite runs with SDL's dummy video driver; this test needs a real one.
        setenv("DISPLAY", display_->name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        if (const std::string why = gles2ContextFailure(); !why.empty())
            GTEST_SKIP() << "No OpenGL ES 2 context can be made on " << display_->name() << " ("
                         << why << "): the GLES2 renderer is not checked here";
    }

    // Plays the state into the game made by SetUp.
    void play(State state) {
        switch (state) {
            case State::Battlefield:
                preparePastTutorial(5, 20, 1, 1);
                start();
                harness_->stepSeconds(6);
                return;
            case State::StatusPanel:
                prepare(123456, 12, 5, 1);
                start();
                openTab(1);
                ASSERT_NE(status(), nullptr);
                harness_->stepSeconds(0.5);
                return;
            case State::MessageBox:
                prepare(20, 40);
                start();
                openTab(1);
                ASSERT_NE(status(), nullptr);
                tap(levelUp(0));
                harness_->stepSeconds(0.5);
                ASSERT_EQ(openMessage(status()), "首级不足。");
                return;
        }
    }

    // The state's frame from the software renderer; the game is then made
    // afresh, as a new process on a new data folder would make it.
    engine::PixelImage softwareFrame(State state) {
        engine::HeadlessRenderer renderer;
        EXPECT_TRUE(renderer.isReady());
        play(state);
        // Twice, as the window draws: pictures loaded during a frame show from the next.
        renderer.renderScene();
        renderer.renderScene();
        engine::PixelImage frame = renderer.frame();
        MenuTest::TearDown();
        MenuTest::SetUp();
        return frame;
    }

    // The state's frame from the window's own renderer, read back before it
    // is presented.
    engine::PixelImage windowFrame(State state) {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengles2", SDL_HINT_OVERRIDE);
        window_ = engine::SdlWindow::open("Kubi Katana GLES2 check");
        if (!window_) {
            ADD_FAILURE() << "no window: " << SDL_GetError();
            return {};
        }
        EXPECT_EQ(window_->rendererName(), "opengles2");
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(window_->window()), &width, &height);
        EXPECT_EQ(width, int(engine::Director::kDesignSize.width));
        EXPECT_EQ(height, int(engine::Director::kDesignSize.height));
        play(state);
        window_->renderScene();
        window_->drawScene();
        auto frame = window_->device().readCurrentTarget();
        EXPECT_TRUE(frame) << SDL_GetError();
        return frame ? std::move(*frame) : engine::PixelImage{};
    }

    void save(const engine::PixelImage& image, const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "kk-gles2-frames";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        EXPECT_TRUE(window_->device().savePng(image, path)) << path;
        std::printf("%s\n", path.c_str());
    }

private:
    // Empty when a GLES2 context can be made on the display, else SDL's reason.
    static std::string gles2ContextFailure() {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        std::string failure;
        SDL_Window* probe =
            SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = probe ? SDL_GL_CreateContext(probe) : nullptr;
        if (!context) failure = SDL_GetError();
        if (context) SDL_GL_DeleteContext(context);
        if (probe) SDL_DestroyWindow(probe);
        SDL_GL_ResetAttributes();
        return failure;
    }

    std::unique_ptr<XvfbDisplay> display_;
    std::unique_ptr<engine::SdlWindow> window_;
};

TEST_P(Gles2FrameTest, MatchesTheSoftwareFrame) {
    const State state = GetParam();
    openDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    const engine::PixelImage software = softwareFrame(state);
    if (HasFatalFailure()) return;
    const engine::PixelImage gles2 = windowFrame(state);
    if (HasFatalFailure() || gles2.empty()) return;

    const std::string name = stateName(state);
    save(software, name + "_software.png");
    save(gles2, name + "_gles2.png");
    save(differenceImage(software, gles2, kWithinOnePixel), name + "_difference.png");

    // Two black frames would match as well: the state must fill the screen.
    int black = 0;
    for (size_t i = 0; i < software.rgba.size(); i += 4)
        black += software.rgba[i] < 8 && software.rgba[i + 1] < 8 && software.rgba[i + 2] < 8;
    EXPECT_LT(black, software.width * software.height / 4) << "the frame is mostly black";

    const struct {
        const char* what;
        FrameTolerance tolerance;
        double shareAllowed;
    } checks[] = {{"at the same place", kSamePlace, kSamePlaceShareAllowed},
                  {"beyond one pixel", kWithinOnePixel, kWithinOnePixelShareAllowed}};
    for (const auto& check : checks) {
        const FrameComparison c = compareFrames(software, gles2, check.tolerance);
        std::printf("%s: %d of %d pixels (%.3f%%) differ by more than %d %s; largest %d\n",
                    name.c_str(), c.differing, c.pixels, 100 * c.differingShare(),
                    check.tolerance.channel, check.what, c.largest);
        EXPECT_LE(c.differingShare(), check.shareAllowed)
            << c.differing << " pixels differ " << check.what;
    }
}

INSTANTIATE_TEST_SUITE_P(States, Gles2FrameTest,
                         ::testing::Values(State::Battlefield, State::StatusPanel,
                                           State::MessageBox),
                         [](const ::testing::TestParamInfo<State>& info) {
                             return stateName(info.param);
                         });

}  // namespace
}  // namespace kk::testing
