// A running scene for widget tests, in a fresh headless harness, with a log
// of what the widgets' callbacks saw.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"
#include "tests/support/Harness.h"

namespace kk::testing {

class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        harness.stepFrames(1);
    }

    // Logs "<name>:<event>" for each touch event and "<name>:click" for clicks.
    void record(engine::ui::Widget* widget) {
        std::string name = widget->getName();
        widget->addTouchEventListener([this, name](engine::Ref*, engine::ui::TouchEventType type) {
            static const char* const kNames[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
            log.push_back(name + ":" + kNames[static_cast<int>(type)]);
        });
        widget->addClickEventListener(
            [this, name](engine::Ref*) { log.push_back(name + ":click"); });
    }

    // A finger that goes down at `from`, moves in `steps` frames to `to` and lifts there.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps) {
        harness.touchDown(from);
        for (int i = 1; i <= steps; ++i) {
            harness.stepFrames(1);
            float t = float(i) / float(steps);
            harness.touchMove(from + (to - from) * t);
        }
        harness.touchUp(to);
    }

    Harness harness;
    engine::RefPtr<engine::Scene> scene;
    std::vector<std::string> log;
};

}  // namespace kk::testing
