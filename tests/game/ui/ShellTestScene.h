// A headless world for the shell's tests: the harness with the game's
// resources and search paths, a running scene with a plain layer to lay
// things over, a sound device that remembers every effect, and fresh bar and
// overlay singletons before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

namespace shelltest {

// Remembers the effects played, with their settings.
class EffectLog : public engine::NullAudioDevice {
public:
    struct Played {
        std::string file;  // file name without its folder
        bool loop;
        float pitch, pan, gain;
    };
    bool playEffect(int id, const std::string& fullPath, bool loop, float pitch, float pan,
                    float gain) override;

    std::vector<Played>* played;
};

class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    // Clears the game's singletons (bars, message boxes, loading overlays, controller).
    static void resetSingletons();
    int played(const std::string& file) const;
    // The centre of a node in world space.
    static engine::Vec2 centreOf(engine::Node* node);
    // Counts custom events of that name from now on.
    int* countEvents(const char* name);

    kk::testing::Harness harness;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Layer> layer;
    std::vector<EffectLog::Played> effects;

private:
    std::vector<std::unique_ptr<int>> counters_;
};

}  // namespace shelltest
