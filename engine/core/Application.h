// What a host (the desktop window, the phone's activity, the test harness)
// calls on the game: launch, going to the background and coming back, and
// the close.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    // Sets up the display and runs the first scene; false aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The system is short of memory and may end the process without another
    // word: keep what the player has earned (the app stays in the foreground).
    virtual void applicationShouldSaveState() {}
    // The host closes the game for good (its window closed, its run ended):
    // last work before the save that applicationDidEnterBackground makes.
    virtual void applicationWillTerminate() {}
};

}  // namespace engine
