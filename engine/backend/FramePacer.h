// FramePacer: the window's clock for the game's fixed steps of one interval
// (1/60 s). Each drawn frame takes as many steps as the wall clock has moved
// on since the last one, so a slow machine draws fewer frames but never runs
// a slower game; the part of a step left over carries to the next frame.
// After a stall (a dragged window, a debugger) one frame takes at most
// kMaxStepsPerFrame steps and the rest of the lost time is dropped, so the
// game does not freeze while it catches up.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Eight steps of 1/60 s: 133 ms of game time at most per drawn frame.
    static constexpr int kMaxStepsPerFrame = 8;

    // The first step falls due one interval after start.
    FramePacer(double intervalSeconds, Clock::time_point start);
    // The steps to take at `now` (0 to kMaxStepsPerFrame); each is taken once.
    int stepsDue(Clock::time_point now);
    // How long to wait at `now` until the next step falls due.
    Clock::duration delayUntilNextStep(Clock::time_point now) const;
    // Sleeps until the next step falls due.
    void waitForNextStep();
    Clock::duration interval() const { return interval_; }

private:
    Clock::duration interval_;
    Clock::time_point nextStep_;
};

}  // namespace engine
