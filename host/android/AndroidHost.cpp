#include "host/android/AndroidHost.h"

#include <SDL.h>

#include <csignal>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/EngineShutdown.h"
#include "engine/backend/SdlHostEvents.h"
#include "engine/backend/SdlHostLoop.h"
#include "engine/backend/SdlMixerAudioDevice.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/app/AppDelegate.h"

namespace kk::android {

using engine::Director;

std::string AndroidHost::writableFolder() {
#ifdef __ANDROID__
    if (const char* internal = SDL_AndroidGetInternalStoragePath()) return internal;
#endif
    // Elsewhere (the cross-compile check builds this file for Linux), SDL's
    // own folder for the app's data.
    std::string folder;
    if (char* pref = SDL_GetPrefPath("tavrilon", "kubikatana")) {
        folder = pref;
        SDL_free(pref);
    }
    return folder;
}

bool AndroidHost::prepareFiles() {
    engine::FileUtils& files = engine::FileUtils::instance();
    // The search paths ("res", "res/scene", ...) name folders of the
    // package's assets, which SDL's reader opens by their relative names.
    files.setResourceRoot("");
    const std::string folder = writableFolder();
    if (folder.empty() || !files.createDirectories(folder)) {
        SDL_Log("kubikatana: no folder for the saved game: %s", SDL_GetError());
        return false;
    }
    files.setWritablePath(folder);
    auto store = std::make_unique<engine::KeyValueStore>(files.getWritablePath());
    if (store->load() == engine::KeyValueStore::LoadResult::Recovered)
        SDL_Log("kubikatana: a damaged copy of the saved game was kept aside (%s)",
                store->lastError().c_str());
    engine::KeyValueStore::installShared(std::move(store));
    return true;
}

int AndroidHost::run() {
    // A file-size limit would otherwise kill the game at its first save;
    // ignored, the write fails and is told like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // The back key reaches the game (which asks before it quits) instead of
    // ending the activity; the game is portrait only.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("kubikatana: %s", SDL_GetError());
        return 1;
    }
    int code = 0;
    if (!prepareFiles()) {
        SDL_Quit();
        return 1;
    }
    {
        std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open("KubiKatana");
        if (!window) {
            SDL_Quit();
            return 1;
        }
        engine::SdlMixerAudioDevice::installInto(engine::AudioEngine::instance());
        AppDelegate app;
        if (app.applicationDidFinishLaunching()) {
            Director* director = Director::getInstance();
            engine::SdlHostEvents events(app, window->renderer());
            const double interval = director->getAnimationInterval();
            engine::SdlHostLoop::Turn turn;
            turn.event = [&events](const SDL_Event& event) {
                return events.handle(event) == engine::SdlHostEvents::Outcome::Continue;
            };
            turn.step = [director, interval] { director->mainLoop(float(interval)); };
            turn.ended = [director] { return director->isEndRequested(); };
            turn.draw = [&window] { window->renderScene(); };
            engine::SdlHostLoop::run(interval, turn);
            // However the loop ended, the game finishes its last work and
            // saves as when the phone leaves it.
            app.applicationWillTerminate();
            events.enterBackground();
        } else {
            SDL_Log("kubikatana: the game did not start");
            code = 1;
        }
        engine::shutDownEngine();
        window.reset();
    }
    SDL_Quit();
    return code;
}

}  // namespace kk::android
