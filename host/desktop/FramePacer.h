// FramePacer: keeps the window's frames at the Director's interval (60 a
// second) whatever the display's refresh, since the game moves a fixed step
// per frame. Deadlines advance by whole intervals, so a late frame is caught
// up by the next ones; after a long stall (a dragged window, a debugger) the
// schedule restarts from now instead of racing to catch up.
#pragma once

#include <chrono>

namespace kk::desktop {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Frames this far behind are dropped rather than run back to back.
    static constexpr int kMaxFramesBehind = 4;

    FramePacer(double intervalSeconds, Clock::time_point start);
    // How long to wait at `now` before the next frame, which it books.
    Clock::duration delayBeforeNextFrame(Clock::time_point now);
    // Sleeps until the next frame is due.
    void waitForNextFrame();
    Clock::duration interval() const { return interval_; }

private:
    Clock::duration interval_;
    Clock::time_point next_;
};

}  // namespace kk::desktop
