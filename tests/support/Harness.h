// Headless harness: runs the engine (and the game, once started) with no
// window, a fresh temporary data folder, a fixed random seed and a wall clock
// that moves only when told. Tests step frames, touch the screen, move the
// clock, send the app to the background and read the store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"

namespace engine {
class KeyValueStore;
class Node;
}  // namespace engine

namespace kk::testing {

class Harness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Options {
        uint32_t seed = 12345;
        int64_t startTime = 1'700'000'000;
        // Folder that holds res/; empty leaves the file layer without resources.
        std::string resourceRoot;
        // Keep this data folder instead of making a fresh one (a "restarted process").
        std::string dataDir;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Launches an application; false when its launch failed.
    bool start(std::unique_ptr<engine::Application> app);
    engine::Application* app() const { return app_.get(); }

    void stepFrames(int frames, float dt = kFrame);
    void stepSeconds(double seconds, float dt = kFrame);
    uint64_t framesStepped() const { return frames_; }

    void touchDown(engine::Vec2 at, int id = 0);
    void touchMove(engine::Vec2 at, int id = 0);
    void touchUp(engine::Vec2 at, int id = 0);
    // Down and up at the same point, with one frame between.
    void tap(engine::Vec2 at, int id = 0);
    // The first node of that name in the running scene (depth first), or null.
    engine::Node* findNode(std::string_view name) const;
    // Taps the centre of the named node; false when there is no such node.
    bool tapNode(std::string_view name);
    void pressBack();

    engine::ManualClock& clock() { return *clock_; }
    void advanceClock(int64_t seconds) { clock_->advance(seconds); }

    void sendToBackground();
    void bringToForeground();

    engine::KeyValueStore& store();
    const std::string& dataDir() const { return dataDir_; }
    // Throws the in-memory store away and loads it again from the data folder,
    // as a new process would.
    void reloadStore();

    // Saves the current frame as a PNG, through the hook a renderer installs.
    bool saveScreenshot(const std::string& path);
    static void setScreenshotHook(std::function<bool(const std::string&)> hook);

private:
    Options options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::Application> app_;
    uint64_t frames_ = 0;
};

}  // namespace kk::testing
