// Core benchmarks: the update cost of many animated nodes against plain
// arrays doing the same arithmetic, allocations per frame, event dispatch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The 95th percentile over repetitions, beside Google Benchmark's median.
double percentile95(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    // Rounds to the nearest rank: 21 values give 0.95 * 20 + 0.5 = 19.5, so index 19, the second
    // largest; 5 values give index 4, the largest. For an empty list the subtraction wraps and the
    // index means nothing, but the return below then gives 0 without using it.
    size_t index = static_cast<size_t>(0.95 * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted.empty() ? 0.0 : sorted[index];
}

// Every node repeats: an eased move across the screen, then a fade out and in.
RefPtr<Action> bunnyLoop(float seconds) {
    // One lap lasts 2.5 times the given seconds, 1.25 s for 0.5, and ends where it began: the two
    // moves cancel out and the opacity is back at 255. So nodes do not wander off, however long
    // the benchmark runs.
    return RepeatForever::create(Sequence::create({
        EaseInOut::create(MoveBy::create(seconds, {200, 100}), 2.0f),
        FadeTo::create(seconds / 2, 40),
        MoveBy::create(seconds / 2, {-200, -100}),
        FadeTo::create(seconds / 2, 255),
    }));
}

void buildBunnies(Scene* scene, int count) {
    for (int i = 0; i < count; ++i) {
        auto node = Node::create();
        node->setPosition(static_cast<float>(Random::below(640)),
                          static_cast<float>(Random::below(1136)));
        scene->addChild(node);
        // Seven different speeds, from 0.5 to 1.1 s, spread the nodes over different stages of the
        // loop, so a frame mixes moves and fades instead of having all nodes change action
        // together.
        node->runAction(bunnyLoop(0.5f + static_cast<float>(i % 7) * 0.1f));
    }
}

void BM_EngineBunnymarkUpdate(benchmark::State& state) {
    kk::testing::Harness harness;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    buildBunnies(scene.get(), count);
    harness.stepFrames(120);  // warm up: every list at its steady size

    uint64_t allocationsBefore = kk::testing::allocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        // The step is a fixed 1/60 s of game time, however long the frame really takes, so each
        // iteration advances the actions equally.
        Director::getInstance()->mainLoop(kDt);
        ++frames;
    }
    uint64_t allocations = kk::testing::allocationCount() - allocationsBefore;
    // The rate flag divides node updates by elapsed time and the invert flag turns that over,
    // leaving the time for one node in one frame: 1000 nodes over 200 frames in 0.01 s come to 50
    // ns.
    state.counters["us_per_sprite"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(frames),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}
// The p95 is computed across repetitions, so it is reported only when the benchmark is run with
// more than one.
BENCHMARK(BM_EngineBunnymarkUpdate)
    ->Arg(1000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("p95", percentile95);

// The same motion written as plain arrays: the floor any engine is measured against.
struct PlainBunnies {
    // Parallel arrays: index i is the same bunny in each of them, so they must all keep the same
    // length.
    std::vector<float> x, y, startX, startY, opacity, startOpacity, elapsed, period;
    // 0 is the eased move out, 1 the fade to 40, 2 the move back and 3 the fade to 255, matching
    // the sequence in bunnyLoop.
    std::vector<int> phase;

    // Uses the same position ranges and the same seven periods as buildBunnies, so both benchmarks
    // do comparable work.
    explicit PlainBunnies(int count) {
        for (int i = 0; i < count; ++i) {
            x.push_back(static_cast<float>(Random::below(640)));
            y.push_back(static_cast<float>(Random::below(1136)));
            startX.push_back(x.back());
            startY.push_back(y.back());
            opacity.push_back(255);
            startOpacity.push_back(255);
            elapsed.push_back(0);
            period.push_back(0.5f + static_cast<float>(i % 7) * 0.1f);
            phase.push_back(0);
        }
    }
    // Quadratic ease in and out, mirrored around the middle: 0.25 gives 0.125, 0.5 gives 0.5 and
    // 0.75 gives 0.875.
    static float easeInOut(float t) {
        t *= 2;
        return t < 1 ? 0.5f * std::pow(t, 2.0f) : 1.0f - 0.5f * std::pow(2 - t, 2.0f);
    }
    // Values are computed from the start of the phase and not added up frame by frame, so rounding
    // errors do not build up within a phase.
    void step(float dt) {
        const size_t n = x.size();
        for (size_t i = 0; i < n; ++i) {
            float length = phase[i] == 0 ? period[i] : period[i] / 2;
            elapsed[i] += dt;
            // Capped at 1 so that the last step of a phase lands on its end value instead of
            // overshooting it.
            float t = std::min(1.0f, elapsed[i] / length);
            switch (phase[i]) {
                case 0: {
                    float e = easeInOut(t);
                    x[i] = startX[i] + 200 * e;
                    y[i] = startY[i] + 100 * e;
                    break;
                }
                case 1:
                    opacity[i] = startOpacity[i] + (40 - startOpacity[i]) * t;
                    break;
                case 2:
                    x[i] = startX[i] - 200 * t;
                    y[i] = startY[i] - 100 * t;
                    break;
                default:
                    opacity[i] = startOpacity[i] + (255 - startOpacity[i]) * t;
                    break;
            }
            if (t >= 1) {
                // The time past the end counts towards the next phase: with a length of 0.3 and
                // 0.31 elapsed, the next phase starts 0.01 in. That time shows on the next step,
                // since a bunny changes phase at most once per call.
                elapsed[i] -= length;
                phase[i] = (phase[i] + 1) % 4;
                // The next phase measures from here. The move back relies on it: it subtracts 200
                // and 100 from the point the first move reached.
                startX[i] = x[i];
                startY[i] = y[i];
                startOpacity[i] = opacity[i];
            }
        }
    }
};

void BM_PlainBunnymarkUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PlainBunnies bunnies(count);
    // The same 120 warm-up frames as the engine version, so timing begins at the same point of the
    // loop.
    for (int i = 0; i < 120; ++i) bunnies.step(kDt);
    for (auto _ : state) {
        bunnies.step(kDt);
        // Makes the compiler treat the arrays as read, so it cannot drop the work of a step whose
        // results nobody uses.
        benchmark::DoNotOptimize(bunnies.x.data());
        benchmark::ClobberMemory();
    }
    state.counters["us_per_sprite"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_PlainBunnymarkUpdate)
    ->Arg(1000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("p95", percentile95);

void BM_StartAction(benchmark::State& state) {
    kk::testing::Harness harness;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto node = Node::create();
    scene->addChild(node);
    uint64_t before = kk::testing::allocationCount();
    for (auto _ : state) {
        node->runAction(Sequence::create({MoveBy::create(0.1f, {1, 0}), FadeOut::create(0.1f)}));
        // Clearing the actions and running a frame keeps them from piling up on the node. This
        // part is left out of the time, but the allocation count below spans the whole loop and
        // includes it.
        state.PauseTiming();
        node->stopAllActions();
        Director::getInstance()->mainLoop(kDt);
        state.ResumeTiming();
    }
    state.counters["allocs_per_start"] =
        static_cast<double>(kk::testing::allocationCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartAction);

void BM_CustomEventDispatch(benchmark::State& state) {
    kk::testing::Harness harness;
    auto& events = Director::getInstance()->getEventDispatcher();
    int received = 0;
    const char* names[] = {"tab_change", "boss_battle", "boss_win", "boss_lose", "next_stage"};
    for (const char* name : names)
        for (int i = 0; i < 3; ++i)
            events.addCustomEventListener(name, [&](EventCustom*) { ++received; });
    uint64_t before = kk::testing::allocationCount();
    for (auto _ : state) {
        // Each name is sent 2000 times and has three listeners, so one iteration makes 30000
        // listener calls.
        for (int i = 0; i < 10000; ++i) events.dispatchCustomEvent(names[i % 5]);
    }
    benchmark::DoNotOptimize(received);
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(kk::testing::allocationCount() - before) /
        static_cast<double>(state.iterations() * 10000);
}
BENCHMARK(BM_CustomEventDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
