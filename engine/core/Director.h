// Director: runs one scene at a time and drives each frame: the work posted
// to the main thread, the scene change, the scheduler and the actions, all on
// the frame time times the global time scale.
//
// Scene changes asked for during a frame take effect at the start of the next
// frame; a transition runs its two scenes for its duration and then leaves the
// incoming one running. Stopping the frame loop (stopAnimation) makes
// mainLoop run only the work posted from other threads until startAnimation;
// pausing keeps the loop but holds all timers and actions.
#pragma once

#include <cstdint>

#include "engine/core/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Scene;
class TransitionScene;
class DrawContext;

class Director {
public:
    static constexpr Size kDesignSize{640, 1136};

    static Director* getInstance();
    // Ends the running scene and every timer, action and listener; the next
    // getInstance() starts afresh (tests, and the host at shut-down).
    static void destroyInstance();

    void runWithScene(RefPtr<Scene> scene);
    void replaceScene(RefPtr<Scene> scene);
    // Replaces the running scene after `seconds` of unscaled frame time.
    void replaceSceneAfter(float seconds, RefPtr<Scene> scene);
    Scene* getRunningScene() const { return running_.get(); }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Asks the host to end the application after this frame (the back key's quit).
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    Size getWinSize() const { return kDesignSize; }
    Size getVisibleSize() const { return kDesignSize; }
    Vec2 getVisibleOrigin() const { return {}; }

    // Whether the host draws the frames (unless it only simulates): while
    // nothing is drawn, effects that only look skip their work. For the
    // process, not one Director: the host says it once.
    static void setDrawing(bool drawing) { drawing_ = drawing; }
    static bool isDrawing() { return drawing_; }

    // One frame of dt real seconds.
    void mainLoop(float dt);
    // Draws the running scene (or transition) into the context.
    void drawScene(DrawContext& context);
    uint64_t getTotalFrames() const { return frames_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return events_; }

private:
    Director() = default;
    ~Director();
    void setNextScene();
    void finishTransition();

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    RefPtr<Scene> delayedScene_;
    double delayedRemaining_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    float timeScale_ = 1.0f;
    double interval_ = 1.0 / 60.0;
    uint64_t frames_ = 0;
    inline static bool drawing_ = true;
};

}  // namespace engine
