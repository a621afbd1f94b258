#include "host/desktop/FramePacer.h"

#include <thread>

namespace kk::desktop {

FramePacer::FramePacer(double intervalSeconds, Clock::time_point start)
    : interval_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(intervalSeconds > 0 ? intervalSeconds : 1.0 / 60))),
      next_(start) {}

FramePacer::Clock::duration FramePacer::delayBeforeNextFrame(Clock::time_point now) {
    if (now - next_ > interval_ * kMaxFramesBehind) next_ = now;
    Clock::duration wait = now < next_ ? next_ - now : Clock::duration::zero();
    next_ += interval_;
    return wait;
}

void FramePacer::waitForNextFrame() {
    Clock::duration wait = delayBeforeNextFrame(Clock::now());
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

}  // namespace kk::desktop
