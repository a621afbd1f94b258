// DesktopHost: runs an application on the desktop. It points the file layer
// at the resources and the data folder, opens the saved state there, opens
// the window with sound (or the headless renderer, silent), launches the app
// and drives its frames: in the window each drawn frame advances the game by
// as many fixed steps of the Director's interval as the wall clock asks for
// (FramePacer); headless, frames run back to back, one step each, and a
// simulated run draws nothing at all. Every run steps a GameSession, which
// owns the clock and the seed and can record the inputs (--record) or play
// a replay's (--replay). All end by sending the app to the background, so it
// saves as when a phone leaves it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/io/KeyValueStore.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/GameSession.h"
#include "host/desktop/ReplayFile.h"

namespace kk::desktop {

class DesktopHost {
public:
    explicit DesktopHost(DesktopOptions options) : options_(std::move(options)) {}
    // The process exit code: 0 when the run ended normally.
    int run(engine::Application& app);
    // Runs once the saved state is open, before the app launches.
    void setBeforeLaunch(std::function<void()> hook) { beforeLaunch_ = std::move(hook); }
    // Runs before every step of the game with the step's seconds, also while
    // the app's frame loop is stopped (host services keep their own time).
    void setFrameHook(std::function<void(float)> hook) { frameHook_ = std::move(hook); }
    // Code that drives the session in place of the frame loop, always without
    // a window (drawn headless, or nothing drawn with --simulate). The
    // session is recorded (unless record is false: a benchmark), so the
    // script can save a replay at any moment; with --record the whole session
    // is also saved at its end. The app launches before the script runs and
    // saves and shuts down after it.
    void setScript(std::function<void(GameSession&)> script, bool record = true) {
        script_ = std::move(script);
        scriptRecorded_ = record;
    }
    // A run that plays no replay starts its clock here instead of at the
    // system clock's reading, so that a scripted recording made again from
    // the same seed comes out the same.
    void setClockStart(int64_t unixSeconds) { clockStart_ = unixSeconds; }
    // Asked when a headless run has taken its frames: a non-empty answer says
    // why the app never came up properly, and the run fails with it. (The
    // window goes on showing whatever the app shows instead.)
    void setProblemCheck(std::function<std::string()> check) { problemCheck_ = std::move(check); }
    // Draws the running scene into an off-screen picture of the design size
    // and saves it as a PNG at path (the same pixels as the window shows).
    static bool saveSceneScreenshot(const std::string& path);
    // What to tell about a store whose load found damaged copies: whether the
    // game goes on from a whole copy or starts anew, and the full paths of
    // the damaged copies kept aside.
    static std::string damagedStoreMessage(const engine::KeyValueStore& store);

private:
    bool prepareFiles(const Replay* replay);
    static bool placeReplayStore(const Replay& replay, const std::string& folder);
    void openStore(const std::string& folder);
    std::string resourceRoot() const;
    GameSession::Setup sessionSetup(const std::optional<Replay>& replay) const;
    // The frames the run takes at most; a replay's own length caps them.
    std::optional<int64_t> frameLimit(const std::optional<Replay>& replay) const;
    int runHeadless(engine::Application& app, std::optional<Replay> replay);
    int runWindow(engine::Application& app, std::optional<Replay> replay);
    // After the last frame: a replay that stopped short says so, the app
    // saves, the recording is written. Returns the exit code.
    int finish(GameSession& session, int code);
    void shutDown();

    DesktopOptions options_;
    std::function<void()> beforeLaunch_;
    std::function<void(float)> frameHook_;
    std::function<std::string()> problemCheck_;
    std::function<void(GameSession&)> script_;
    bool scriptRecorded_ = true;
    std::optional<int64_t> clockStart_;
};

}  // namespace kk::desktop
