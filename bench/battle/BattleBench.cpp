// The busiest battlefield (stage 9, a field limit of 100, all fighters and
// both shadows, a tap every frame), at two strengths: fighters at level 1,
// whose blows only wound stage-9 soldiers (a full field queuing and
// flinching), and at level 99, whose every tap kills a row (heads, slashes
// and blood every frame). Reports per frame: update time, heap allocations
// in steady state (and per kill), draw time on the headless software
// renderer and the engine's share of it, and the peak memory; and what one
// kill allocates, cause by cause.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BusyField.h"
#include "KillCost.h"
#include "engine/backend/HeadlessRenderer.h"
#include "engine/core/Director.h"
#include "engine/render/DrawRecorder.h"
#include "tests/support/AllocationCounter.h"

using kk::testing::allocationCount;

namespace kk::bench {
namespace {

constexpr int kWarmUpFrames = 600;  // ten seconds: the field is full and every list has grown

engine::HeadlessRenderer& renderer() {
    static engine::HeadlessRenderer* shared = new engine::HeadlessRenderer(640, 1136);
    return *shared;
}

double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

std::unique_ptr<BusyField> warmField(int level) {
    renderer();  // textures are made on the renderer from the start
    auto field = std::make_unique<BusyField>(level);
    field->stepFrames(kWarmUpFrames);
    return field;
}

void BM_FieldUpdate(benchmark::State& state) {
    auto field = warmField(int(state.range(0)));
    const uint64_t kills = field->kills(), blows = field->blows();
    const uint64_t allocations = allocationCount();
    const BusyField::Allocations parts = field->allocations();
    uint64_t frames = 0;
    for (auto _ : state) {
        field->stepFrames(1);
        ++frames;
    }
    const double made = double(allocationCount() - allocations);
    const double killed = double(field->kills() - kills);
    const BusyField::Allocations& now = field->allocations();
    const double spawns = double(now.spawns - parts.spawns);
    const double strikes = double(now.strikes - parts.strikes);
    const double blowAllocs = double(now.blows - parts.blows);
    state.counters["allocs_per_frame"] = made / double(frames);
    state.counters["allocs_spawns"] = spawns / double(frames);
    state.counters["allocs_strike_anims"] = strikes / double(frames);
    state.counters["allocs_blows"] = blowAllocs / double(frames);
    state.counters["allocs_rest"] = (made - spawns - strikes - blowAllocs) / double(frames);
    state.counters["kills_per_frame"] = killed / double(frames);
    state.counters["allocs_per_kill"] = killed > 0 ? made / killed : 0;
    state.counters["blows_per_frame"] = double(field->blows() - blows) / double(frames);
    state.counters["soldiers_on_field"] = field->soldiersOnField();
    state.counters["nodes_in_layout"] = double(field->effectCount());
}
BENCHMARK(BM_FieldUpdate)->Arg(1)->Arg(99)->Unit(benchmark::kMicrosecond);

// One kill at a time on the held field, each cause run to its end: what a
// kill allocates. The time is not the point; the counters are.
void BM_KillAllocations(benchmark::State& state) {
    auto field = warmField(99);
    KillCost cost;
    for (auto _ : state) cost = measureKills(*field, 20);
    state.counters["kill_fall"] = cost.fall;
    state.counters["kill_head"] = cost.head;
    state.counters["kill_blood"] = cost.blood;
    state.counters["kill_slash"] = cost.slash;
    state.counters["kill_respawn"] = cost.respawn;
    state.counters["kill_total"] = cost.total();
}
BENCHMARK(BM_KillAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// Drawing one busy frame on the software renderer (the field held still).
void BM_FieldDraw(benchmark::State& state) {
    auto field = warmField(int(state.range(0)));
    if (!renderer().isReady()) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) renderer().renderScene();
    engine::DrawRecorder recorder;
    engine::Director::getInstance()->drawScene(recorder);
    state.counters["quads"] = double(recorder.commands().size());
    state.counters["batches"] = double(recorder.batchCount());
}
BENCHMARK(BM_FieldDraw)->Arg(1)->Arg(99)->Unit(benchmark::kMillisecond);

// The engine's share of drawing: walking the tree and building the quads.
void BM_FieldDrawTraversal(benchmark::State& state) {
    auto field = warmField(int(state.range(0)));
    engine::DrawRecorder recorder;
    for (auto _ : state) {
        recorder.clear();
        engine::Director::getInstance()->drawScene(recorder);
        benchmark::DoNotOptimize(recorder.commands().data());
    }
}
BENCHMARK(BM_FieldDrawTraversal)->Arg(1)->Arg(99)->Unit(benchmark::kMicrosecond);

// Whole frames, update and draw, timed one by one: medians, p95 and the
// frames a second they allow.
void BM_FieldFrame(benchmark::State& state) {
    auto field = warmField(int(state.range(0)));
    using Clock = std::chrono::steady_clock;
    std::vector<double> updateMs, drawMs;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        field->stepFrames(1);
        const auto t1 = Clock::now();
        renderer().renderScene();
        const auto t2 = Clock::now();
        updateMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        drawMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    auto quantile = [](std::vector<double> v, double q) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[size_t(q * double(v.size() - 1))];
    };
    const double frameMedian = quantile(updateMs, 0.5) + quantile(drawMs, 0.5);
    state.counters["update_median_ms"] = quantile(updateMs, 0.5);
    state.counters["update_p95_ms"] = quantile(updateMs, 0.95);
    state.counters["draw_median_ms"] = quantile(drawMs, 0.5);
    state.counters["draw_p95_ms"] = quantile(drawMs, 0.95);
    state.counters["frames_per_second"] = frameMedian > 0 ? 1000.0 / frameMedian : 0;
}
BENCHMARK(BM_FieldFrame)->Arg(1)->Arg(99)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_PeakMemory(benchmark::State& state) {
    auto field = warmField(99);
    for (auto _ : state) field->stepFrames(1);
    state.counters["peak_rss_MB"] = peakRssMegabytes();
}
BENCHMARK(BM_PeakMemory)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench

BENCHMARK_MAIN();
