// DemoApplication: the stand-in for the game's application delegate until
// the game exists: sets the search paths and runs the demonstration scene.
#pragma once

#include "engine/core/Application.h"

namespace kk::desktop {

class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace kk::desktop
