// The shell's headless world (tests/game/ui/ShellTestScene.h) with the story
// overlays' singletons made afresh for each test.
#pragma once

#include "game/story/AsobikataLayer.h"
#include "game/story/Blackout.h"
#include "game/story/ShopKaiwa.h"
#include "game/story/StoryKaiwa.h"
#include "tests/game/ui/ShellTestScene.h"

namespace storytest {

class StoryTest : public shelltest::ShellTest {
protected:
    StoryTest() { resetStorySingletons(); }
    ~StoryTest() override { resetStorySingletons(); }

    static void resetStorySingletons() {
        Blackout::destroyInstance();
        AsobikataLayer::destroyInstance();
        StoryKaiwa::destroyInstance();
        ShopKaiwa::destroyInstance();
    }
    // Frames of `seconds`; an action started between frames takes its first
    // step at no time, so it reaches its end one frame later than this.
    static int frames(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }
};

}  // namespace storytest
