// DesktopHost: runs an application on the desktop. It points the file layer
// at the resources and the data folder, opens the saved state there, opens
// the window with sound (or the headless renderer, silent), launches the app
// and drives its frames: in the window each drawn frame advances the game by
// as many fixed steps of the Director's interval as the wall clock asks for
// (FramePacer); headless, frames run back to back, one step each. Both end
// by sending the app to the background, so it saves as when a phone leaves it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/io/KeyValueStore.h"
#include "host/desktop/DesktopOptions.h"

namespace kk::desktop {

class DesktopHost {
public:
    explicit DesktopHost(DesktopOptions options) : options_(std::move(options)) {}
    // The process exit code: 0 when the run ended normally.
    int run(engine::Application& app);
    // Runs once the saved state is open, before the app launches.
    void setBeforeLaunch(std::function<void()> hook) { beforeLaunch_ = std::move(hook); }
    // Runs every frame with the real seconds since the last one, also while
    // the app's frame loop is stopped (host services keep their own time).
    void setFrameHook(std::function<void(float)> hook) { frameHook_ = std::move(hook); }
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
    bool prepareFiles();
    void openStore(const std::string& folder);
    int runHeadless(engine::Application& app);
    int runWindow(engine::Application& app);
    void shutDown();

    DesktopOptions options_;
    std::function<void()> beforeLaunch_;
    std::function<void(float)> frameHook_;
    std::function<std::string()> problemCheck_;
};

}  // namespace kk::desktop
