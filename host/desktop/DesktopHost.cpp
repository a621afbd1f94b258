#include "host/desktop/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/HeadlessRenderer.h"
#include "engine/backend/SdlMixerAudioDevice.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "host/desktop/DesktopInput.h"
#include "host/desktop/FramePacer.h"

namespace kk::desktop {

using engine::Director;

bool DesktopHost::prepareFiles() {
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(options_.resourceRoot.empty() ? std::string(KK_RESOURCE_ROOT)
                                                        : options_.resourceRoot);
    std::string data =
        options_.dataDir.empty() ? DesktopOptions::defaultDataDir() : options_.dataDir;
    if (!files.createDirectories(data)) {
        std::fprintf(stderr, "kubikatana: cannot create the data folder \"%s\"\n", data.c_str());
        return false;
    }
    files.setWritablePath(data.back() == '/' ? data : data + "/");
    openStore(files.getWritablePath());
    return true;
}

void DesktopHost::openStore(const std::string& folder) {
    auto store = std::make_unique<engine::KeyValueStore>(folder);
    if (store->load() == engine::KeyValueStore::LoadResult::Recovered) {
        const std::string message = damagedStoreMessage(*store);
        std::fprintf(stderr, "kubikatana: %s\n", message.c_str());
    }
    engine::KeyValueStore::installShared(std::move(store));
}

std::string DesktopHost::damagedStoreMessage(const engine::KeyValueStore& store) {
    // The damaged copies stay beside the store, never written over, for
    // whoever wants to look or to send them in.
    std::string kept;
    for (const std::string& path : store.setAsideFiles()) {
        std::error_code error;
        std::filesystem::path full = std::filesystem::absolute(path, error);
        kept += (kept.empty() ? "" : ", ") + (error ? path : full.lexically_normal().string());
    }
    std::string what = store.loadedFrom().empty()
                           ? "the saved game was damaged and no whole copy was left, so a new "
                             "game starts"
                           : "a copy of the saved game was damaged; the game goes on from the "
                             "whole copy " +
                                 store.loadedFrom();
    return what + ". The damaged copies are kept as " + kept + " (" + store.lastError() + ")";
}

bool DesktopHost::saveSceneScreenshot(const std::string& path) {
    const engine::Size design = Director::kDesignSize;
    engine::RefPtr<engine::RenderTexture> picture =
        engine::RenderTexture::create(int(design.width), int(design.height));
    if (!picture) return false;
    picture->beginWithClear({0, 0, 0, 255});
    Director::getInstance()->drawScene(picture->getDrawContext());
    picture->end();
    auto pixels = picture->readPixels();
    engine::RenderDevice* device = engine::RenderDevice::current();
    return pixels && device && device->savePng(*pixels, path);
}

void DesktopHost::shutDown() {
    // Nodes and caches hold textures and fonts of the device: release them first.
    Director::destroyInstance();
    // Work posted for the frames of a game that has ended (a notice moving on
    // to the next scene, a late reply) must not reach the next run's first frame.
    engine::MainThreadQueue::instance().clear();
    engine::AudioEngine::resetInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
    engine::BitmapFont::clearLoaded();
}

int DesktopHost::run(engine::Application& app) {
    if (options_.help) {
        std::fputs(DesktopOptions::usage().c_str(), stdout);
        return 0;
    }
    if (!prepareFiles()) return 1;
    if (beforeLaunch_) beforeLaunch_();
    int code = options_.headless ? runHeadless(app) : runWindow(app);
    return code;
}

int DesktopHost::runHeadless(engine::Application& app) {
    int code = 0;
    {
        engine::HeadlessRenderer renderer;
        if (!renderer.isReady()) {
            std::fprintf(stderr, "kubikatana: no software renderer: %s\n", SDL_GetError());
            return 1;
        }
        if (!app.applicationDidFinishLaunching()) {
            std::fprintf(stderr, "kubikatana: the game did not start\n");
            shutDown();
            return 1;
        }
        Director* director = Director::getInstance();
        const float dt = float(director->getAnimationInterval());
        const long frames = options_.frameLimit().value_or(1);
        for (long i = 0; i < frames; ++i) {
            if (frameHook_) frameHook_(dt);
            director->mainLoop(dt);
            renderer.renderScene();
        }
        if (!options_.screenshot.empty() && !renderer.saveFrame(options_.screenshot)) {
            std::fprintf(stderr, "kubikatana: could not save \"%s\"\n",
                         options_.screenshot.c_str());
            code = 1;
        }
        if (const std::string problem = problemCheck_ ? problemCheck_() : ""; !problem.empty()) {
            std::fprintf(stderr, "kubikatana: %s\n", problem.c_str());
            code = 1;
        }
        // The run's end saves as a closed window does.
        app.applicationDidEnterBackground();
        shutDown();
    }
    return code;
}

int DesktopHost::runWindow(engine::Application& app) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "kubikatana: %s\n", SDL_GetError());
        return 1;
    }
    int code = 0;
    {
        std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open("KubiKatana");
        if (!window) {
            SDL_Quit();
            return 1;
        }
        engine::SdlMixerAudioDevice::installInto(engine::AudioEngine::instance());
        if (!app.applicationDidFinishLaunching()) {
            std::fprintf(stderr, "kubikatana: the game did not start\n");
            shutDown();
            window.reset();
            SDL_Quit();
            return 1;
        }
        Director* director = Director::getInstance();
        DesktopInput input(app);
        FramePacer pacer(director->getAnimationInterval(), FramePacer::Clock::now());
        // The limit counts the game's steps, so a run of N frames ends in the
        // same state however fast this machine draws.
        const std::optional<long> limit = options_.frameLimit();
        const float dt = float(director->getAnimationInterval());
        long steps = 0;
        auto last = FramePacer::Clock::now();
        while (!limit || steps < *limit) {
            SDL_Event event;
            bool quit = false;
            while (SDL_PollEvent(&event))
                if (input.handle(event) == DesktopInput::Outcome::Quit) quit = true;
            if (quit) break;
            auto now = FramePacer::Clock::now();
            if (frameHook_) frameHook_(std::chrono::duration<float>(now - last).count());
            last = now;
            long due = pacer.stepsDue(now);
            if (limit) due = std::min(due, *limit - steps);
            for (long i = 0; i < due && !director->isEndRequested(); ++i, ++steps)
                director->mainLoop(dt);
            if (director->isEndRequested()) break;
            window->renderScene();
            pacer.waitForNextStep();
        }
        if (!options_.screenshot.empty() && !saveSceneScreenshot(options_.screenshot)) {
            std::fprintf(stderr, "kubikatana: could not save \"%s\"\n",
                         options_.screenshot.c_str());
            code = 1;
        }
        // Closing the window is the back key's save-and-quit: the app saves
        // as it does when sent to the background.
        input.enterBackground();
        shutDown();
        window.reset();
    }
    SDL_Quit();
    return code;
}

}  // namespace kk::desktop
