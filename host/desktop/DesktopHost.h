// DesktopHost: runs an application on the desktop. It points the file layer
// at the resources and the data folder, opens the window (or the headless
// renderer), launches the app and drives its frames: paced at the
// Director's interval in the window, back to back headless, each frame
// advancing the game by exactly one interval.
#pragma once

#include <string>

#include "engine/core/Application.h"
#include "host/desktop/DesktopOptions.h"

namespace kk::desktop {

class DesktopHost {
public:
    explicit DesktopHost(DesktopOptions options) : options_(std::move(options)) {}
    // The process exit code: 0 when the run ended normally.
    int run(engine::Application& app);
    // Draws the running scene into an off-screen picture of the design size
    // and saves it as a PNG at path (the same pixels as the window shows).
    static bool saveSceneScreenshot(const std::string& path);

private:
    bool prepareFiles();
    int runHeadless(engine::Application& app);
    int runWindow(engine::Application& app);
    void shutDown();

    DesktopOptions options_;
};

}  // namespace kk::desktop
