// The game as a simulated run plays it (--simulate): the real scenes, rules
// and frame loop at 1/60 s steps, the headless device loaded but nothing
// drawn. Each iteration is one second of game time; the counter
// times_real_time is game seconds per real second. The fields are those of
// bench/support/SimulatedGame.h; every run is warmed up for ten seconds of
// game time first.
#include <benchmark/benchmark.h>

#include "bench/support/SimulatedGame.h"

namespace kk::bench {
namespace {

constexpr int kWarmUpSeconds = 10;

void simulate(benchmark::State& state, const Field& field) {
    SimulatedGame game(field);
    const bool ran = game.run([&](desktop::GameSession& session) {
        for (int s = 0; s < kWarmUpSeconds; ++s) game.second(session);
        for (auto _ : state) game.second(session);
    });
    if (!ran) state.SkipWithError("the simulated run failed");
    state.counters["times_real_time"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SimulateQuietField(benchmark::State& state) { simulate(state, {1, 0, false}); }
BENCHMARK(BM_SimulateQuietField)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SimulateBusyField(benchmark::State& state) {
    simulate(state, {9, int(state.range(0)), true});
}
BENCHMARK(BM_SimulateBusyField)->Arg(1)->Arg(99)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench

BENCHMARK_MAIN();
