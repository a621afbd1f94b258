// The window's game clock: sixty steps of game time a second, however many
// frames the machine draws, on a fake clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/FramePacer.h"

namespace engine {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr double kStep = 1.0 / 60;

struct PacedRun {
    int steps = 0;
    int frames = 0;
};

// The window loop for ten seconds of frames that each take `work` to draw:
// take the steps due, draw, wait for the next step. Returns the game time
// reached at the tenth second, in steps, and the frames drawn.
PacedRun tenSeconds(Clock::duration work) {
    const Clock::time_point end = Clock::time_point{} + std::chrono::seconds(10);
    Clock::time_point now{};
    FramePacer pacer(kStep, now);
    PacedRun run;
    while (now < end) {
        run.steps += pacer.stepsDue(now);
        ++run.frames;
        now += work;
        now += pacer.delayUntilNextStep(now);
    }
    // The steps the last frame's drawing ran into, taken by the next frame.
    run.steps += pacer.stepsDue(end);
    return run;
}

TEST(FramePacerTest, SixtyStepsASecondHoweverLongAFrameTakesToDraw) {
    struct Case {
        Clock::duration work;
        int frames;  // drawn in ten seconds
    } cases[] = {
        {microseconds(100), 600},  // a fast machine draws once per step
        {microseconds(6900), 600},
        {microseconds(16000), 600},
        {milliseconds(25), 400},  // too slow for 60: fewer frames, the same game time
        {milliseconds(50), 200},
        {milliseconds(100), 100},  // six steps a frame, still under the cap
    };
    for (const Case& c : cases) {
        PacedRun run = tenSeconds(c.work);
        EXPECT_NEAR(run.steps, 600, 1) << c.work.count() << " ns of work";
        EXPECT_NEAR(run.frames, c.frames, 1) << c.work.count() << " ns of work";
    }
}

TEST(FramePacerTest, NoStepBeforeItsTimeAndALateFrameTakesTheStepsItMissed) {
    Clock::time_point start{};
    FramePacer pacer(kStep, start);
    EXPECT_EQ(pacer.stepsDue(start), 0);
    EXPECT_EQ(pacer.stepsDue(start + milliseconds(16)), 0);  // the first is due at 16.7 ms
    EXPECT_EQ(pacer.stepsDue(start + milliseconds(17)), 1);
    EXPECT_EQ(pacer.stepsDue(start + milliseconds(17)), 0) << "a step is taken once";
    // The frame ran until 55 ms: the steps of 33.3 and 50 ms are both due.
    EXPECT_EQ(pacer.stepsDue(start + milliseconds(55)), 2);
    auto wait = pacer.delayUntilNextStep(start + milliseconds(55));
    EXPECT_NEAR(double(duration_cast<microseconds>(wait).count()), 11667, 2);
}

TEST(FramePacerTest, ThePartOfAStepLeftOverCarriesToTheNextFrame) {
    // Frames every 25 ms are a step and a half each: one, two, one, two...
    Clock::time_point now{};
    FramePacer pacer(kStep, now);
    std::vector<int> steps;
    for (int frame = 0; frame < 8; ++frame) {
        now += milliseconds(25);
        steps.push_back(pacer.stepsDue(now));
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));
}

TEST(FramePacerTest, AStallTakesAtMostTheCapAndTheGameKeepsItsBeat) {
    struct Case {
        Clock::duration stall;
        int steps;
    } cases[] = {
        {milliseconds(100), 6},
        {milliseconds(134), 8},
        {milliseconds(150), FramePacer::kMaxStepsPerFrame},
        {std::chrono::seconds(2), FramePacer::kMaxStepsPerFrame},  // a dragged window
        {std::chrono::hours(1), FramePacer::kMaxStepsPerFrame},    // a debugger
    };
    for (const Case& c : cases) {
        Clock::time_point start{};
        FramePacer pacer(kStep, start);
        Clock::time_point resumed = start + c.stall;
        EXPECT_EQ(pacer.stepsDue(resumed), c.steps) << c.stall.count() << " ns";
        // The lost time is gone: no racing afterwards, the next step one beat on.
        EXPECT_EQ(pacer.stepsDue(resumed), 0);
        Clock::duration wait = pacer.delayUntilNextStep(resumed);
        EXPECT_GT(wait, Clock::duration::zero());
        EXPECT_LE(wait, pacer.interval());
        EXPECT_EQ(pacer.stepsDue(resumed + wait), 1) << c.stall.count() << " ns";
    }
}

}  // namespace
}  // namespace engine
