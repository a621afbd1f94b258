// AppDelegate: what the host calls on the game. Launch has every save report
// its failures to the player, starts the three services, sets the frame
// interval and the resource search paths, runs the logo scene and tells the
// player of a damaged saved game; going to the background stops the frame
// loop, pauses the music and saves the heads with the time of leaving in one
// flush; coming back restarts both and raises "WillEnterForeground" (the game
// scene pays the offline earnings; with no game scene nobody listens). A
// close first gives a promo answer still in flight a short time to arrive.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Application.h"

class AppDelegate : public engine::Application {
public:
    // Drawing surface the host should ask for (bits per channel).
    struct SurfaceAttributes {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    };
    // Title of the window when the host has to make one.
    static constexpr const char* kViewName = "My Game";
    static constexpr const char* kBannerPlacement = "home";
    static constexpr double kFrameInterval = 1.0 / 60.0;
    // How long a closing game waits for a promo answer still on its way.
    static constexpr std::chrono::milliseconds kClosingReplyWait{3000};

    static SurfaceAttributes surfaceAttributes() { return {}; }
    // Tried in this order, each relative to the resource root.
    static const std::vector<std::string>& searchPaths();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Low memory: the heads and their time stamp, in one flush.
    void applicationShouldSaveState() override;
    // Lets answers still in flight arrive and be kept before the closing save.
    void applicationWillTerminate() override;

    // Why this launch could not bring the game up, for a host that must tell
    // (a headless run's exit code); empty while nothing has gone wrong. The
    // player sees the notice of damaged files instead.
    std::string startProblem() const;
};
