// The game scene at its busiest: stage 9, a field limit of 100, all three
// fighters and both shadows on, and a tap of the samurai every frame, run
// through the scene's own frame loop and touch handler. Fighters at level 1
// only wound stage-9 soldiers (a full field queuing and flinching); at level
// 99 every tap kills a row. Reports per frame: the update (frame loop, taps,
// soldiers, fighters, effects) with its median and 95th percentile, its heap
// allocations in steady state, the draw on the headless software renderer,
// and the peak memory. Every run starts from fresh singletons, as a new
// process would: a soldier pool kept from the run before would hold soldiers
// that never enter the new field.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/HeadlessRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/battle/GameScene.h"
#include "game/battle/OssanPool.h"
#include "game/battle/Player.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/Harness.h"

using kk::testing::allocationCount;

namespace kk::bench {
namespace {

constexpr int kWarmUpFrames = 600;
constexpr engine::Vec2 kTapPoint{400, 600};

engine::HeadlessRenderer& renderer() {
    static engine::HeadlessRenderer* shared = new engine::HeadlessRenderer(640, 1136);
    return *shared;
}

double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

class FieldApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::FileUtils::instance().setSearchPaths(
            {"res", "res/scene", "res/layer", "res/json", "res/font", "res/sound", "res/Sprites"});
        engine::Director::getInstance()->runWithScene(GameScene::createScene());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The singletons a game scene fills, emptied as a new process has them.
void resetSingletons() {
    OssanController::destroyInstance();
    TopBarLayer::destroyInstance();
    NavBarLayer::destroyInstance();
    engine::Director::destroyInstance();
    engine::AudioEngine::resetInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::FontCache::destroyInstance();
    engine::BitmapFont::clearLoaded();
    engine::TextureCache::destroyInstance();
}

// Empties the singletons before the harness is made and after it is gone.
struct FreshSingletons {
    FreshSingletons() { resetSingletons(); }
    ~FreshSingletons() { resetSingletons(); }
};

// A player past the tutorial at the last stage with a full field.
class BusyScene {
public:
    explicit BusyScene(int fighterLevel) : harness_(options()) {
        auto& store = engine::KeyValueStore::shared();
        store.setBool(keys::game_init, true);
        store.setInt(keys::now_stage, 9);
        for (int fighter = 1; fighter <= 3; ++fighter)
            store.setInt(KeyPattern::format(keys::player_level, fighter), fighterLevel);
        store.setBool(keys::stage_title, false);
        store.setInt(keys::enemy_balance_cnt, 100);
        store.flush();
        harness_.start(std::make_unique<FieldApp>());
        harness_.stepFrames(1);
        GameScene* scene = GameScene::running();
        scene->shadow1->setVisible(true);
        scene->shadow2->setVisible(true);
    }

    // One frame with a tap: the finger lands, the frame runs, the finger lifts.
    void frameWithTap() {
        harness_.touchDown(kTapPoint, 0);
        harness_.stepFrames(1);
        harness_.touchUp(kTapPoint, 0);
    }

    int soldiersOnField() const { return OssanPool::current()->get_ochicnt(); }
    size_t soldiersInPanel() const { return GameScene::running()->enemyPanel->getChildrenCount(); }

private:
    static testing::Harness::Options options() {
        testing::Harness::Options o;
        o.resourceRoot = KK_RESOURCE_ROOT;
        return o;
    }
    FreshSingletons fresh_;  // made before the harness, gone after it
    testing::Harness harness_;
};

std::unique_ptr<BusyScene> warmScene(int level) {
    renderer();
    auto scene = std::make_unique<BusyScene>(level);
    for (int i = 0; i < kWarmUpFrames; ++i) scene->frameWithTap();
    return scene;
}

void BM_SceneUpdate(benchmark::State& state) {
    auto scene = warmScene(int(state.range(0)));
    const uint64_t allocations = allocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        scene->frameWithTap();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - allocations) / double(frames);
    state.counters["soldiers_on_field"] = scene->soldiersOnField();
    state.counters["soldiers_in_panel"] = double(scene->soldiersInPanel());
}
BENCHMARK(BM_SceneUpdate)->Arg(1)->Arg(99)->Unit(benchmark::kMicrosecond);

// Frames timed one by one: the median and 95th percentile of the update.
void BM_SceneUpdateMedian(benchmark::State& state) {
    auto scene = warmScene(int(state.range(0)));
    using Clock = std::chrono::steady_clock;
    std::vector<double> updateUs;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene->frameWithTap();
        updateUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(updateUs.begin(), updateUs.end());
    auto at = [&](double q) { return updateUs[size_t(q * double(updateUs.size() - 1))]; };
    state.counters["update_median_us"] = at(0.5);
    state.counters["update_p95_us"] = at(0.95);
}
BENCHMARK(BM_SceneUpdateMedian)->Arg(1)->Arg(99)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_SceneDraw(benchmark::State& state) {
    auto scene = warmScene(int(state.range(0)));
    for (auto _ : state) renderer().renderScene();
}
BENCHMARK(BM_SceneDraw)->Arg(1)->Arg(99)->Unit(benchmark::kMillisecond);

// Update and draw together: what one headless frame costs, and so how many
// frames a second the headless field runs.
void BM_SceneFrame(benchmark::State& state) {
    auto scene = warmScene(int(state.range(0)));
    for (auto _ : state) {
        scene->frameWithTap();
        renderer().renderScene();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = peakRssMegabytes();
}
BENCHMARK(BM_SceneFrame)->Arg(1)->Arg(99)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench

BENCHMARK_MAIN();
