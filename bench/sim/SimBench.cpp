// The game as a simulated run plays it (--simulate): the real scenes, rules
// and frame loop at 1/60 s steps, the headless device loaded but nothing
// drawn. Each iteration is one second of game time; the counter
// times_real_time is game seconds per real second. Two fields:
//   quiet: stage 1 past the tutorial, its few soldiers walking in, no taps;
//   busy: stage 9 with a field limit of 100, all three fighters and both
//         shadows on, a tap every frame; fighters at level 1 only wound
//         stage-9 soldiers (a full field), at 99 every tap kills a row.
// Every run starts from fresh singletons and a fresh data folder, as a new
// process would, and is warmed up for ten seconds of game time first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "host/desktop/services/DeveloperStart.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameSceneRoutes.h"
#include "game/battle/Player.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"
#include "host/desktop/DesktopHost.h"

namespace kk::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = 60;
constexpr int kWarmUpSeconds = 10;
constexpr engine::Vec2 kTapPoint{400, 600};

void resetGame() {
    engine::Director::destroyInstance();
    TopBarLayer::destroyInstance();
    NavBarLayer::destroyInstance();
    OssanController::destroyInstance();
    engine::AudioEngine::resetInstance();
    DesktopServices::install();
    GameSceneRoutes::setEyeCatchScene(nullptr);
    GameSceneRoutes::setQuit(nullptr);
}

struct Field {
    int stage = 1;
    int fighterLevel = 0;  // 0: the samurai alone, at the store's level
    bool busy = false;
};

// A data folder with a player past the tutorial on that field.
fs::path prepareData(const Field& field) {
    const fs::path data =
        fs::temp_directory_path() / ("kk_sim_bench_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    engine::KeyValueStore::installShared(std::make_unique<engine::KeyValueStore>(data.string()));
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.load();
    DeveloperStart::apply({true, field.stage});
    if (field.busy) {
        for (int fighter = 1; fighter <= 3; ++fighter)
            store.setInt(KeyPattern::format(keys::player_level, fighter), field.fighterLevel);
        store.setBool(keys::stage_title, false);
        store.setInt(keys::enemy_balance_cnt, 100);
    }
    store.flush();
    engine::KeyValueStore::installShared(std::make_unique<engine::KeyValueStore>());
    return data;
}

void simulate(benchmark::State& state, const Field& field) {
    resetGame();
    const fs::path data = prepareData(field);
    desktop::DesktopOptions options;
    options.simulate = true;
    options.seed = 1;
    options.dataDir = data.string();
    options.resourceRoot = KK_RESOURCE_ROOT;
    desktop::DesktopHost host(options);
    host.setFrameHook([](float seconds) { DesktopServices::advance(seconds); });
    auto second = [&field](desktop::GameSession& session) {
        for (int frame = 0; frame < kFramesPerSecond; ++frame) {
            if (field.busy) session.touchDown(kTapPoint);
            session.step();
            if (field.busy) session.touchUp(kTapPoint);
        }
    };
    host.setScript(
        [&](desktop::GameSession& session) {
            session.step(2 * kFramesPerSecond);  // the logo hands over to the field
            if (GameScene* scene = GameScene::running(); scene && field.busy) {
                scene->shadow1->setVisible(true);
                scene->shadow2->setVisible(true);
            }
            for (int s = 0; s < kWarmUpSeconds; ++s) second(session);
            for (auto _ : state) second(session);
        },
        false);
    AppDelegate app;
    if (host.run(app) != 0) state.SkipWithError("the simulated run failed");
    state.counters["times_real_time"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    resetGame();
    fs::remove_all(data);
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
