#include "engine/backend/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {

FramePacer::FramePacer(double intervalSeconds, Clock::time_point start)
    : interval_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(intervalSeconds > 0 ? intervalSeconds : 1.0 / 60))),
      nextStep_(start + interval_) {}

int FramePacer::stepsDue(Clock::time_point now) {
    if (now < nextStep_) return 0;
    // Every step whose time has come, counted once; beyond the cap the time
    // is dropped, but the next step stays on the same beat.
    const auto passed = (now - nextStep_) / interval_ + 1;
    nextStep_ += interval_ * passed;
    return int(std::min<decltype(passed)>(passed, kMaxStepsPerFrame));
}

FramePacer::Clock::duration FramePacer::delayUntilNextStep(Clock::time_point now) const {
    return now < nextStep_ ? nextStep_ - now : Clock::duration::zero();
}

void FramePacer::waitForNextStep() {
    Clock::duration wait = delayUntilNextStep(Clock::now());
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

}  // namespace engine
