// DesktopHost: runs an application on the desktop. It points the file layer
// at the resources and the data folder, opens the saved state there, opens
// the window with sound (or the headless renderer, silent), launches the app
// and drives its frames: paced at the Director's interval in the window, back
// to back headless, each frame advancing the game by exactly one interval.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Application.h"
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
    // Draws the running scene into an off-screen picture of the design size
    // and saves it as a PNG at path (the same pixels as the window shows).
    static bool saveSceneScreenshot(const std::string& path);

private:
    bool prepareFiles();
    void openStore(const std::string& folder);
    int runHeadless(engine::Application& app);
    int runWindow(engine::Application& app);
    void shutDown();

    DesktopOptions options_;
    std::function<void()> beforeLaunch_;
    std::function<void(float)> frameHook_;
};

}  // namespace kk::desktop
