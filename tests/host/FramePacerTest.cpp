// Frame pacing: 60 frames a second whatever the display does.
#include <gtest/gtest.h>

#include "host/desktop/FramePacer.h"

namespace kk::desktop {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Runs the pacer for ten simulated seconds of frames that each take `work`,
// returning how many frames started in them.
int framesInTenSeconds(Clock::duration work) {
    const Clock::time_point end = Clock::time_point{} + std::chrono::seconds(10);
    Clock::time_point now{};
    FramePacer pacer(1.0 / 60, now);
    int frames = 0;
    while (true) {
        now += pacer.delayBeforeNextFrame(now);
        if (now >= end) break;
        ++frames;
        now += work;
    }
    return frames;
}

TEST(FramePacerTest, SixtyFramesASecondWhateverTheFrameCosts) {
    // A fast machine (or a 144 Hz display, which no longer matters) and a busy one.
    for (auto work : {microseconds(100), microseconds(6900), microseconds(16000)})
        EXPECT_NEAR(framesInTenSeconds(work), 600, 1) << work.count() << " us of work";
    // A machine too slow for 60: every frame starts at once, none are skipped in a burst.
    EXPECT_NEAR(framesInTenSeconds(milliseconds(25)), 400, 1);
}

TEST(FramePacerTest, ALateFrameIsMadeUpByTheNextOnes) {
    Clock::time_point start{};
    FramePacer pacer(1.0 / 60, start);
    pacer.delayBeforeNextFrame(start);  // frame 0 at 0
    // Frame 1 was due at 16.7 ms but the previous frame ran until 30 ms.
    EXPECT_EQ(pacer.delayBeforeNextFrame(start + milliseconds(30)), Clock::duration::zero());
    // Frame 2 is still due at 33.3 ms: only 3.3 ms to wait.
    auto wait = pacer.delayBeforeNextFrame(start + milliseconds(30));
    EXPECT_NEAR(double(duration_cast<microseconds>(wait).count()), 3333, 2);
}

TEST(FramePacerTest, ALongStallRestartsTheScheduleInsteadOfRacing) {
    Clock::time_point start{};
    FramePacer pacer(1.0 / 60, start);
    pacer.delayBeforeNextFrame(start);
    Clock::time_point resumed = start + std::chrono::seconds(2);  // a dragged window
    EXPECT_EQ(pacer.delayBeforeNextFrame(resumed), Clock::duration::zero());
    auto wait = pacer.delayBeforeNextFrame(resumed);
    EXPECT_NEAR(double(duration_cast<microseconds>(wait).count()), 16667, 2);
}

}  // namespace
}  // namespace kk::desktop
