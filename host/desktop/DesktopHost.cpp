#include "host/desktop/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/EngineShutdown.h"
#include "engine/backend/HeadlessRenderer.h"
#include "engine/backend/SdlMixerAudioDevice.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/Director.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/RenderTexture.h"
#include "host/desktop/BuildIdentity.h"
#include "host/desktop/DesktopInput.h"
#include "engine/backend/SdlHostLoop.h"
#include "host/desktop/services/DesktopServices.h"

namespace kk::desktop {

using engine::Director;

namespace {
constexpr int kSimulatedFramesPerSecond = 60;
}  // namespace

std::string DesktopHost::resourceRoot() const {
    return options_.resourceRoot.empty() ? std::string(KK_RESOURCE_ROOT) : options_.resourceRoot;
}

bool DesktopHost::prepareFiles(const Replay* replay) {
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(resourceRoot());
    std::string data = options_.dataFolder();
    if (!files.createDirectories(data)) {
        std::fprintf(stderr, "kubikatana: cannot create the data folder \"%s\"\n", data.c_str());
        return false;
    }
    files.setWritablePath(data.back() == '/' ? data : data + "/");
    if (replay && !placeReplayStore(*replay, files.getWritablePath())) return false;
    openStore(files.getWritablePath());
    return true;
}

bool DesktopHost::placeReplayStore(const Replay& replay, const std::string& folder) {
    // The saved game the session started from, in place of whatever is there
    // (the copies beside it too: a backup left over would be loaded instead
    // of a missing main file).
    const std::string path = engine::KeyValueStore(folder).filePath();
    std::error_code ignored;
    for (const char* suffix : {"", ".bak", ".tmp"}) std::filesystem::remove(path + suffix, ignored);
    std::string error;
    if (!replay.store.empty() &&
        !engine::AtomicFileWriter::writeSynced(path, replay.store, error)) {
        std::fprintf(stderr, "kubikatana: cannot put the replay's saved game in place: %s\n",
                     error.c_str());
        return false;
    }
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

void DesktopHost::shutDown() { engine::shutDownEngine(); }

int DesktopHost::run(engine::Application& app) {
    if (options_.help) {
        std::fputs(DesktopOptions::usage().c_str(), stdout);
        return 0;
    }
    // A replay is read and checked whole before anything of the game runs.
    std::optional<Replay> replay;
    if (!options_.replay.empty()) {
        std::string error;
        replay = ReplayFile::load(options_.replay, BuildIdentity::of(resourceRoot()), error);
        if (!replay) {
            std::fprintf(stderr, "kubikatana: %s; nothing was played\n", error.c_str());
            return 1;
        }
    }
    if (!prepareFiles(replay ? &*replay : nullptr)) return 1;
    // A replay starts from its own saved game: options that change the store do not apply.
    if (beforeLaunch_ && !replay) beforeLaunch_();
    // The phone's services have stand-ins here that make each feature usable in a window.
    DesktopServices::install();
    const bool windowless = options_.headless || options_.simulate || script_;
    return windowless ? runHeadless(app, std::move(replay)) : runWindow(app, std::move(replay));
}

GameSession::Setup DesktopHost::sessionSetup(const std::optional<Replay>& replay) const {
    GameSession::Setup setup;
    if (replay) {
        setup.seed = replay->seed;
        setup.clockStart = replay->clockStart;
        setup.clockFramesPerSecond = replay->clockFramesPerSecond;
    } else {
        // Unless told or recording, the generator stays as the caller left it.
        setup.seed = options_.seed;
        setup.clockStart = clockStart_.value_or(engine::SystemClock().unixSeconds());
        // A simulated run's clock keeps pace with its frames, not with this machine.
        setup.clockFramesPerSecond = options_.simulate ? kSimulatedFramesPerSecond : 0;
        setup.followSystemClock = !options_.simulate;
    }
    setup.record = !options_.record.empty() || (script_ && scriptRecorded_);
    if (setup.record) setup.build = BuildIdentity::of(resourceRoot());
    setup.beforeStep = frameHook_;
    return setup;
}

std::optional<int64_t> DesktopHost::frameLimit(const std::optional<Replay>& replay) const {
    std::optional<int64_t> limit = options_.frameLimit();
    if (replay) limit = std::min(limit.value_or(replay->frames), replay->frames);
    return limit;
}

int DesktopHost::finish(GameSession& session, int code) {
    if (const SessionReplay* playing = session.playing();
        playing && session.frame() < playing->replay().frames &&
        Director::getInstance()->isEndRequested()) {
        std::fprintf(stderr,
                     "kubikatana: the game quit at frame %lld, before the replay's end at frame "
                     "%lld: it went another way than when it was recorded\n",
                     static_cast<long long>(session.frame()),
                     static_cast<long long>(playing->replay().frames));
        code = 1;
    }
    // The run's end saves as a closed window does.
    session.end();
    if (!options_.record.empty()) {
        std::string error;
        if (!session.saveReplay(options_.record, error)) {
            std::fprintf(stderr, "kubikatana: %s\n", error.c_str());
            code = 1;
        }
    }
    return code;
}

int DesktopHost::runHeadless(engine::Application& app, std::optional<Replay> replay) {
    int code = 0;
    {
        engine::HeadlessRenderer renderer;
        if (!renderer.isReady()) {
            std::fprintf(stderr, "kubikatana: no software renderer: %s\n", SDL_GetError());
            return 1;
        }
        // Pictures still load into the headless device when nothing is drawn.
        // Effects that only look skip their work then, for this run only.
        struct DrawingForTheRun {
            explicit DrawingForTheRun(bool drawing) { Director::setDrawing(drawing); }
            ~DrawingForTheRun() { Director::setDrawing(true); }
        } drawing(!options_.drawsNothing());
        GameSession::Setup setup = sessionSetup(replay);
        if (!options_.drawsNothing()) setup.afterStep = [&renderer] { renderer.renderScene(); };
        const std::optional<int64_t> limit = frameLimit(replay);
        GameSession session(app, std::move(setup));
        if (replay) session.play(std::move(*replay));
        if (!session.launch()) {
            std::fprintf(stderr, "kubikatana: the game did not start\n");
            shutDown();
            return 1;
        }
        Director* director = Director::getInstance();
        if (script_) {
            script_(session);
        } else {
            const int64_t frames = limit.value_or(1);
            while (session.frame() < frames && !director->isEndRequested()) session.step();
        }
        if (!options_.screenshot.empty()) {
            if (options_.drawsNothing()) renderer.renderScene();
            if (!renderer.saveFrame(options_.screenshot)) {
                std::fprintf(stderr, "kubikatana: could not save \"%s\"\n",
                             options_.screenshot.c_str());
                code = 1;
            }
        }
        if (const std::string problem = problemCheck_ ? problemCheck_() : ""; !problem.empty()) {
            std::fprintf(stderr, "kubikatana: %s\n", problem.c_str());
            code = 1;
        }
        code = finish(session, code);
        shutDown();
    }
    return code;
}

int DesktopHost::runWindow(engine::Application& app, std::optional<Replay> replay) {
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
        const bool replaying = replay.has_value();
        // The limit counts the game's steps, so a run of N frames ends in the
        // same state however fast this machine draws.
        const std::optional<int64_t> limit = frameLimit(replay);
        GameSession session(app, sessionSetup(replay));
        if (replay) session.play(std::move(*replay));
        if (!session.launch()) {
            std::fprintf(stderr, "kubikatana: the game did not start\n");
            shutDown();
            window.reset();
            SDL_Quit();
            return 1;
        }
        Director* director = Director::getInstance();
        DesktopInput input(session.app(), window->renderer());
        engine::SdlHostLoop::Turn turn;
        // The time first, so a return from the background sees how long it was away.
        if (!replaying) turn.beforeEvents = [&session] { session.followSystemClock(); };
        turn.event = [&input, replaying](const SDL_Event& event) {
            // A replay's inputs come from its file; the window only closes.
            if (replaying)
                return !(event.type == SDL_QUIT ||
                         (event.type == SDL_WINDOWEVENT &&
                          event.window.event == SDL_WINDOWEVENT_CLOSE));
            return input.handle(event) != DesktopInput::Outcome::Quit;
        };
        if (limit) turn.stepsAllowed = [&session, &limit] { return *limit - session.frame(); };
        turn.step = [&session] { session.step(); };
        turn.ended = [director] { return director->isEndRequested(); };
        turn.draw = [&window] { window->renderScene(); };
        engine::SdlHostLoop::run(director->getAnimationInterval(), turn);
        if (!options_.screenshot.empty() && !saveSceneScreenshot(options_.screenshot)) {
            std::fprintf(stderr, "kubikatana: could not save \"%s\"\n",
                         options_.screenshot.c_str());
            code = 1;
        }
        // Closing the window is the back key's save-and-quit: the app saves
        // as it does when sent to the background.
        code = finish(session, code);
        shutDown();
        window.reset();
    }
    SDL_Quit();
    return code;
}

}  // namespace kk::desktop
