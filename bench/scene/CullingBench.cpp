// The real game's frames drawn twice each, side by side in one run, on the
// headless software renderer: through the frame culler (what the game
// draws) and as the whole draw list (every quad, every picture blended).
// Both pictures must be the same, pixel for pixel, before a time counts.
// Reports each side's median, their ratio, and the quads the culler was
// given and sent, for the cases:
//   quiet field; the busiest field at fighter levels 1 and 99 (taps every
//   frame); the shop over the busiest field; a boss battle's fight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/SimulatedGame.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/TabRequest.h"

namespace kk::bench {
namespace {

using Clock = std::chrono::steady_clock;
using Session = desktop::GameSession;

constexpr int kWarmUpSeconds = 10;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Draws the running scene onto the headless device, culled or whole, and
// gives back the time it took in milliseconds.
double drawFrame(engine::SdlRenderDevice& device, bool culled) {
    SDL_Renderer* sdl = device.renderer();
    device.setCulling(culled);
    const auto start = Clock::now();
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    device.drawFrame(
        [](engine::DrawContext& context) { engine::Director::getInstance()->drawScene(context); });
    device.sdlContext().flush();
    SDL_RenderFlush(sdl);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    device.setCulling(true);
    return ms;
}

size_t pixelsDiffering(const engine::PixelImage& a, const engine::PixelImage& b) {
    if (a.rgba.size() != b.rgba.size()) return a.rgba.size() / 4 + 1;
    size_t differing = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        differing += !std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i]);
    return differing;
}

struct Case {
    const char* picture;  // the name its last culled frame is kept under
    Field field;
    // Brings the game from its field to the frames measured.
    std::function<void(Session&, const SimulatedGame&)> reach;
    // One frame of play between two measured drawings.
    std::function<void(Session&, const SimulatedGame&)> play;
};

// The last culled frame of a case, kept for a person to look at.
void keepFrame(engine::SdlRenderDevice& device, const char* name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kk-culling-bench";
    std::filesystem::create_directories(folder);
    drawFrame(device, true);
    if (std::optional<engine::PixelImage> frame = device.readCurrentTarget())
        device.savePng(*frame, (folder / (std::string(name) + ".png")).string());
}

void measure(benchmark::State& state, const Case& what) {
    SimulatedGame game(what.field);
    std::vector<double> culledMs, wholeMs;
    size_t differing = 0, received = 0, sent = 0, unblended = 0, hidden = 0, held = 0;
    const bool ran = game.run([&](Session& session) {
        // Effects that only look play as in a drawn game.
        engine::Director::setDrawing(true);
        what.reach(session, game);
        auto* device = dynamic_cast<engine::SdlRenderDevice*>(engine::RenderDevice::current());
        if (!device) return state.SkipWithError("no headless device");
        bool culledFirst = true;
        for (auto _ : state) {
            what.play(session, game);
            // Alternated, so that both sides see the same machine and caches.
            double first = drawFrame(*device, culledFirst);
            engine::PixelImage firstFrame = *device->readCurrentTarget();
            double second = drawFrame(*device, !culledFirst);
            engine::PixelImage secondFrame = *device->readCurrentTarget();
            (culledFirst ? culledMs : wholeMs).push_back(first);
            (culledFirst ? wholeMs : culledMs).push_back(second);
            differing = std::max(differing, pixelsDiffering(firstFrame, secondFrame));
            drawFrame(*device, true);
            received += device->cullStats().received;
            sent += device->cullStats().sent;
            unblended += device->cullStats().unblended;
            hidden += device->cullStats().hidden;
            held += device->cullStats().held;
            culledFirst = !culledFirst;
        }
        keepFrame(*device, what.picture);
    });
    if (!ran) return state.SkipWithError("the game did not run");
    if (differing) state.SkipWithError("the culled frame differs from the whole one");
    const double frames = double(state.iterations());
    state.counters["culled_median_ms"] = median(culledMs);
    state.counters["whole_median_ms"] = median(wholeMs);
    state.counters["culled_over_whole"] = median(culledMs) / median(wholeMs);
    state.counters["quads_given"] = double(received) / frames;
    state.counters["quads_sent"] = double(sent) / frames;
    state.counters["sent_unblended"] = double(unblended) / frames;
    state.counters["quads_hidden"] = double(hidden) / frames;
    state.counters["frames_held"] = double(held) / frames;
    state.counters["pixels_differing"] = double(differing);
}

void warmUp(Session& session, const SimulatedGame& game) {
    for (int s = 0; s < kWarmUpSeconds; ++s) game.second(session);
}

void playFrame(Session& session, const SimulatedGame& game) { game.frame(session); }

void BM_QuietField(benchmark::State& state) {
    measure(state, {"quiet_field", {1, 0, false}, warmUp, playFrame});
}
BENCHMARK(BM_QuietField)->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_BusiestField(benchmark::State& state) {
    measure(state, {state.range(0) == 1 ? "busiest_field_1" : "busiest_field_99",
                    {9, int(state.range(0)), true},
                    warmUp,
                    playFrame});
}
BENCHMARK(BM_BusiestField)->Arg(1)->Arg(99)->Iterations(120)->Unit(benchmark::kMillisecond);

// The shop opened over the busiest field at level 99 just after a second of
// kills; the field goes on behind it untouched.
void BM_ShopOverBusiestField(benchmark::State& state) {
    measure(state, {"shop_over_busiest_field",
                    {9, 99, true},
                    [](Session& session, const SimulatedGame& game) {
                        warmUp(session, game);
                        TabRequest::send(2);
                        for (int i = 0; i < 24; ++i) game.frame(session);
                    },
                    [](Session& session, const SimulatedGame&) { session.step(); }});
}
BENCHMARK(BM_ShopOverBusiestField)->Iterations(120)->Unit(benchmark::kMillisecond);

// Boss 3's fight at stage 3, the boss hit every tenth frame.
void BM_BossBattle(benchmark::State& state) {
    auto dispatch = [](const char* event) {
        engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event);
    };
    measure(state, {"boss_battle",
                    {3, 0, false},
                    [dispatch](Session& session, const SimulatedGame&) {
                        engine::KeyValueStore& store = engine::KeyValueStore::shared();
                        store.setInt(keys::boss_id, 3);
                        store.setBool(keys::boss_battle, true);
                        store.setInt(keys::tab_change, 3);
                        store.flush();
                        dispatch(events::tab_change);
                        dispatch(events::boss_battle);
                        session.step(int(5.35 * SimulatedGame::kFramesPerSecond));  // the intro
                        dispatch(events::boss_start);
                        session.step(int(1.75 * SimulatedGame::kFramesPerSecond));  // the banner
                    },
                    [](Session& session, const SimulatedGame&) {
                        if (session.frame() % 10 == 0) session.touchDown({320, 500});
                        session.step();
                        if (session.frame() % 10 == 1) session.touchUp({320, 500});
                    }});
}
BENCHMARK(BM_BossBattle)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench

BENCHMARK_MAIN();
