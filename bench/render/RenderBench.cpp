// Drawing benchmarks on SDL's software renderer (named explicitly; render
// batching hint on), 640 x 1136, fixed seed and frame time:
//  - the busy frame drawn by the engine against a plain replay of its draw
//    list on the same renderer (pixels compared first), bare and with a
//    clipped scrolling menu over it;
//  - a cross-fade frame between two busy scenes against the busy frame alone;
//  - capacity: sprites at which update + draw crosses 16.7 ms, both ways;
//  - text: a counter label changed every frame (TrueType, bitmap font) and
//    ten static labels, which must render no text per frame;
//  - start-up to the first drawn frame against a plain program loading the
//    same picture and font;
//  - peak memory against the decoded size of the loaded textures.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BusyFrame.h"
#include "ReplayLoop.h"
#include "engine/backend/HeadlessRenderer.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/FontCache.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace kk::bench {
namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kBusySprites = 150;
constexpr float kFrame = 1.0f / 60;

HeadlessRenderer& renderer() {
    static HeadlessRenderer* shared = [] {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        auto* made = new HeadlessRenderer(640, 1136);
        return made;
    }();
    return *shared;
}

bool ready(benchmark::State& state) {
    static const bool resources = renderer().isReady() && BusyFrame::prepareResources();
    if (!resources) state.SkipWithError("needs res/charas0.plist and res/font/main.ttf");
    return resources;
}

// Milliseconds that fn takes.
template <class Fn>
double timedMs(Fn&& fn) {
    auto start = Clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A frame's draw list as the engine records it, replayed by the plain SDL
// loop on the shared renderer: clear, draw, flush.
struct RecordedReplay {
    DrawRecorder recorded;
    std::unique_ptr<ReplayLoop> replay;

    explicit RecordedReplay(Node& root) {
        root.visit(recorded, {}, 255, Color3B::WHITE);
        replay = std::make_unique<ReplayLoop>(recorded, renderer().device().sdlContext(), 1136);
    }
    void draw() {
        SDL_Renderer* sdl = renderer().device().renderer();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        replay->draw(sdl);
        SDL_RenderFlush(sdl);
    }
    // Bytes of the frame that differ between the engine drawing root and this
    // replay: 0 before their times mean anything.
    size_t bytesDifferingFrom(Node& root) {
        HeadlessRenderer& r = renderer();
        r.renderNode(&root);
        PixelImage engineFrame = r.frame();
        draw();
        PixelImage replayed = r.frame();
        size_t differing = 0;
        for (size_t i = 0; i < engineFrame.rgba.size(); ++i)
            differing += engineFrame.rgba[i] != replayed.rgba[i];
        return differing;
    }
};

double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_PeakMemory(benchmark::State& state) {
    double before = peakRssMegabytes();
    if (!ready(state)) return;
    BusyFrame frame = BusyFrame::build(kBusySprites);
    for (auto _ : state) renderer().renderNode(frame.root.get());
    state.counters["peak_rss_MB"] = peakRssMegabytes();
    state.counters["peak_rss_growth_MB"] = peakRssMegabytes() - before;
    state.counters["decoded_textures_MB"] =
        double(TextureCache::getInstance()->decodedByteSize()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PeakMemory)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_BusyFrameEngine(benchmark::State& state) {
    if (!ready(state)) return;
    BusyFrame frame = BusyFrame::build(kBusySprites);
    HeadlessRenderer& r = renderer();
    for (int i = 0; i < 10; ++i) r.renderNode(frame.root.get());  // warm-up
    SdlDrawContext& context = r.device().sdlContext();
    for (auto _ : state) r.renderNode(frame.root.get());
    context.resetStats();
    r.renderNode(frame.root.get());
    state.counters["draw_calls"] = double(context.stats().drawCalls);
    state.counters["texture_switches"] = double(context.stats().textureSwitches);
    state.counters["quads"] = double(context.stats().quads);
    double area = 0;
    for (const RefPtr<Node>& sprite : frame.sprites->getChildren())
        area += double(sprite->getContentSize().width * sprite->getScaleX() *
                       sprite->getContentSize().height * sprite->getScaleY());
    state.counters["mean_sprite_px"] = area / double(frame.sprites->getChildrenCount());
}
BENCHMARK(BM_BusyFrameEngine)->Unit(benchmark::kMillisecond);

// The engine's own share of a frame: walking the tree and building the quads.
void BM_BusyFrameTraversalOnly(benchmark::State& state) {
    if (!ready(state)) return;
    BusyFrame frame = BusyFrame::build(kBusySprites);
    DrawRecorder recorder;
    for (auto _ : state) {
        recorder.clear();
        frame.root->visit(recorder, {}, 255, Color3B::WHITE);
        benchmark::DoNotOptimize(recorder.commands().data());
    }
}
BENCHMARK(BM_BusyFrameTraversalOnly)->Unit(benchmark::kMicrosecond);

// The busy frame with a menu over it, as the shop and status screens put
// one: a panel holding a list whose rows (a flat bar and a picture each)
// straddle both its edges, one row a sideways scroll view of its own, so
// the list's clip and the row's nest.
void addMenu(BusyFrame& frame) {
    RefPtr<ui::Panel> panel = ui::Panel::create();
    panel->setContentSize({600, 560});
    panel->setPosition(20, 270);
    panel->setBackgroundColor({40, 30, 20});
    RefPtr<ui::ListView> list = ui::ListView::create();
    list->setContentSize({560, 500});
    list->setPosition(20, 30);
    list->setItemsMargin(10);
    std::vector<std::string> names =
        SpriteFrameCache::getInstance()->getSpriteFrameNames("charas0.plist");
    for (int i = 0; i < 8 && !names.empty(); ++i) {
        RefPtr<ui::Widget> row;
        if (i == 3) {
            RefPtr<ui::ScrollView> strip = ui::ScrollView::create();
            strip->setDirection(ui::ScrollDirection::HORIZONTAL);
            strip->setContentSize({560, 120});
            strip->setInnerContainerSize({1400, 120});
            strip->getInnerContainer()->setPositionX(-90);
            for (int k = 0; k < 12; ++k) {
                RefPtr<Sprite> picture =
                    Sprite::createWithSpriteFrameName(names[size_t(k) % names.size()]);
                picture->setPosition(float(40 + k * 115), 60);
                strip->getInnerContainer()->addChild(picture);
            }
            row = strip;
        } else {
            RefPtr<ui::Panel> bar = ui::Panel::create();
            bar->setContentSize({560, 120});
            bar->setBackgroundColor({uint8_t(60 + i * 20), 90, uint8_t(200 - i * 15)});
            RefPtr<Sprite> picture =
                Sprite::createWithSpriteFrameName(names[size_t(i) % names.size()]);
            picture->setPosition(70, 60);
            bar->addChild(picture);
            row = bar;
        }
        list->pushBackCustomItem(row);
    }
    list->jumpToTop();
    // Scrolled part of a row down, so rows straddle the top and the bottom.
    list->getInnerContainer()->setPositionY(list->getInnerContainer()->getPositionY() + 55);
    panel->addChild(list);
    frame.root->addChild(panel, 5);
}

// The engine's frame against the replay of its draw list: both must draw the
// same picture before their times mean anything.
void replayAgainstEngine(benchmark::State& state, bool withMenu) {
    if (!ready(state)) return;
    BusyFrame frame = BusyFrame::build(kBusySprites);
    if (withMenu) addMenu(frame);
    RecordedReplay replay(*frame.root);
    const size_t differing = replay.bytesDifferingFrom(*frame.root);
    if (differing) state.SkipWithError("the replay does not draw the engine's frame");
    for (int i = 0; i < 10; ++i) replay.draw();
    for (auto _ : state) replay.draw();
    state.counters["draw_calls"] = double(replay.replay->drawCalls());
    state.counters["bytes_differing"] = double(differing);
    state.counters["recorded_batches"] = double(replay.recorded.batchCount());
    state.counters["recorded_texture_switches"] = double(replay.recorded.textureSwitchCount());
    state.counters["clip_changes"] = double(replay.recorded.clipChanges().size());
}

void BM_BusyFrameReplay(benchmark::State& state) { replayAgainstEngine(state, false); }
BENCHMARK(BM_BusyFrameReplay)->Unit(benchmark::kMillisecond);

// The same with the clipped menu over it.
void BM_MenuFrameReplay(benchmark::State& state) { replayAgainstEngine(state, true); }
BENCHMARK(BM_MenuFrameReplay)->Unit(benchmark::kMillisecond);

void BM_MenuFrameEngine(benchmark::State& state) {
    if (!ready(state)) return;
    BusyFrame frame = BusyFrame::build(kBusySprites);
    addMenu(frame);
    HeadlessRenderer& r = renderer();
    for (int i = 0; i < 10; ++i) r.renderNode(frame.root.get());  // warm-up
    for (auto _ : state) r.renderNode(frame.root.get());
    SdlDrawContext& context = r.device().sdlContext();
    context.resetStats();
    r.renderNode(frame.root.get());
    state.counters["draw_calls"] = double(context.stats().drawCalls);
}
BENCHMARK(BM_MenuFrameEngine)->Unit(benchmark::kMillisecond);

// Engine and replay frames alternated, so that both see the same machine
// load; medians and p95 of each and their ratio.
void sideBySide(benchmark::State& state, bool withMenu) {
    if (!ready(state)) return;
    BusyFrame frame = BusyFrame::build(kBusySprites);
    if (withMenu) addMenu(frame);
    HeadlessRenderer& r = renderer();
    RecordedReplay replay(*frame.root);
    std::vector<double> engineTimes, replayTimes;
    for (auto _ : state) {
        engineTimes.push_back(timedMs([&] { r.renderNode(frame.root.get()); }));
        replayTimes.push_back(timedMs([&] { replay.draw(); }));
    }
    auto quantile = [](std::vector<double> v, double q) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
    };
    state.counters["engine_median_ms"] = quantile(engineTimes, 0.5);
    state.counters["engine_p95_ms"] = quantile(engineTimes, 0.95);
    state.counters["replay_median_ms"] = quantile(replayTimes, 0.5);
    state.counters["replay_p95_ms"] = quantile(replayTimes, 0.95);
    state.counters["engine_over_replay"] = quantile(engineTimes, 0.5) / quantile(replayTimes, 0.5);
}

// A cross-fade midway between two busy scenes (the incoming one composed off
// screen and laid over the outgoing one) against the busy frame alone,
// alternated; the replay of the cross-fade's draw list must draw the same
// picture.
void BM_CrossFadeSideBySide(benchmark::State& state) {
    if (!ready(state)) return;
    BusyFrame outgoing = BusyFrame::build(kBusySprites);
    BusyFrame incoming = BusyFrame::build(kBusySprites);
    BusyFrame alone = BusyFrame::build(kBusySprites);
    incoming.sprites->setPositionX(37);  // not the same picture as the outgoing one
    RefPtr<Scene> from = Scene::create(), to = Scene::create();
    from->addChild(outgoing.root);
    to->addChild(incoming.root);
    RefPtr<TransitionScene> fade =
        TransitionScene::create(TransitionScene::Kind::CrossFade, 1.0f, to);
    fade->begin(from);
    fade->advance(0.5f);
    HeadlessRenderer& r = renderer();
    RecordedReplay replay(*fade);
    const size_t differing = replay.bytesDifferingFrom(*fade);
    if (differing) state.SkipWithError("the replay does not draw the engine's cross-fade");
    for (int i = 0; i < 10; ++i) r.renderNode(fade.get());
    std::vector<double> busyTimes, fadeTimes, replayTimes;
    for (auto _ : state) {
        busyTimes.push_back(timedMs([&] { r.renderNode(alone.root.get()); }));
        fadeTimes.push_back(timedMs([&] { r.renderNode(fade.get()); }));
        replayTimes.push_back(timedMs([&] { replay.draw(); }));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["busy_median_ms"] = median(busyTimes);
    state.counters["crossfade_median_ms"] = median(fadeTimes);
    state.counters["crossfade_replay_median_ms"] = median(replayTimes);
    state.counters["crossfade_over_busy"] = median(fadeTimes) / median(busyTimes);
    state.counters["bytes_differing"] = double(differing);
    state.counters["layer_pictures_made"] = double(r.device().sdlContext().layerPicturesMade());
}
BENCHMARK(BM_CrossFadeSideBySide)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_BusyFrameSideBySide(benchmark::State& state) { sideBySide(state, false); }
BENCHMARK(BM_BusyFrameSideBySide)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_MenuFrameSideBySide(benchmark::State& state) { sideBySide(state, true); }
BENCHMARK(BM_MenuFrameSideBySide)->Iterations(200)->Unit(benchmark::kMillisecond);

// Capacity: for growing sprite counts, frames of the engine (update + draw)
// and of the replay loop (the same frame's draw list, recorded just before
// and replayed) alternate; each side's median crosses the 16.7 ms budget at
// some count, found by linear interpolation between the counts measured.
void BM_CapacitySideBySide(benchmark::State& state) {
    if (!ready(state)) return;
    HeadlessRenderer& r = renderer();
    constexpr double kBudget = 1000.0 / 60;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    struct Point {
        int sprites;
        double engine, replay;
    };
    std::vector<Point> points;
    for (auto _ : state) {
        points.clear();
        for (int n = 32; n <= 4096; n = n * 5 / 4) {
            BusyFrame frame = BusyFrame::build(n, false, false);
            std::vector<double> engineTimes, replayTimes;
            for (int round = 0; round < 15; ++round) {
                double engineMs = timedMs([&] {
                    frame.update(kFrame);
                    r.renderNode(frame.root.get());
                });
                RecordedReplay replay(*frame.root);
                double replayMs = timedMs([&] { replay.draw(); });
                if (round >= 3) {  // the first rounds warm the caches
                    engineTimes.push_back(engineMs);
                    replayTimes.push_back(replayMs);
                }
            }
            points.push_back({n, median(engineTimes), median(replayTimes)});
            if (points.back().engine > kBudget && points.back().replay > kBudget) break;
        }
    }
    auto crossing = [&](double Point::*side) {
        for (size_t i = 1; i < points.size(); ++i) {
            const Point &a = points[i - 1], &b = points[i];
            if (b.*side > kBudget && a.*side <= kBudget)
                return a.sprites +
                       (b.sprites - a.sprites) * (kBudget - a.*side) / (b.*side - a.*side);
        }
        return 0.0;
    };
    double engine = crossing(&Point::engine), replay = crossing(&Point::replay);
    state.counters["engine_sprites_at_16.7ms"] = engine;
    state.counters["replay_sprites_at_16.7ms"] = replay;
    state.counters["engine_over_replay"] = replay > 0 ? engine / replay : 0;
}
BENCHMARK(BM_CapacitySideBySide)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CounterLabelTrueType(benchmark::State& state) {
    if (!ready(state)) return;
    RefPtr<Label> label = Label::createWithTTF("0", "font/main.ttf", 32);
    label->setPosition(320, 568);
    uint64_t frame = 0, before = Label::textRenderCount();
    for (auto _ : state) {
        label->setString("首级 " + std::to_string(++frame));
        renderer().renderNode(label.get());
    }
    state.counters["text_renders_per_frame"] =
        double(Label::textRenderCount() - before) / double(state.iterations());
}
BENCHMARK(BM_CounterLabelTrueType)->Unit(benchmark::kMicrosecond);

void BM_CounterLabelBitmapFont(benchmark::State& state) {
    if (!ready(state)) return;
    RefPtr<BitmapLabel> label = BitmapLabel::create("0", "count_num.fnt");
    if (!label) {
        state.SkipWithError("needs res/font/count_num.fnt");
        return;
    }
    label->setPosition(320, 568);
    uint64_t frame = 0;
    for (auto _ : state) {
        label->setString(std::to_string(++frame));
        renderer().renderNode(label.get());
    }
}
BENCHMARK(BM_CounterLabelBitmapFont)->Unit(benchmark::kMicrosecond);

void BM_TenStaticLabels(benchmark::State& state) {
    if (!ready(state)) return;
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < 10; ++i) {
        RefPtr<Label> label =
            Label::createWithTTF("武士 忍者 僧兵 " + std::to_string(i), "font/main.ttf", 28);
        label->setPosition(320, float(100 + i * 100));
        root->addChild(label);
    }
    uint64_t before = Label::textRenderCount();
    for (auto _ : state) renderer().renderNode(root.get());
    state.counters["text_renders_per_frame"] =
        double(Label::textRenderCount() - before) / double(state.iterations());
}
BENCHMARK(BM_TenStaticLabels)->Unit(benchmark::kMicrosecond);

void BM_StartupEngine(benchmark::State& state) {
    if (!ready(state)) return;
    for (auto _ : state) {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        FontCache::destroyInstance();
        HeadlessRenderer fresh(640, 1136);
        BusyFrame::prepareResources();
        BusyFrame frame = BusyFrame::build(kBusySprites, true, false);
        fresh.renderNode(frame.root.get());
        benchmark::DoNotOptimize(fresh.pixelAt(320, 568));
        frame = {};
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        FontCache::destroyInstance();
    }
    BusyFrame::prepareResources();  // back for the other benchmarks
}
BENCHMARK(BM_StartupEngine)->Unit(benchmark::kMillisecond);

void BM_StartupPlain(benchmark::State& state) {
    if (!ready(state)) return;
    FileUtils& files = FileUtils::instance();
    std::string sheet = files.fullPathForFilename("charas0.png");
    std::string font = files.fullPathForFilename("font/main.ttf");
    // The same sprites as the engine's first frame, as plain SDL vertices.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    {
        BusyFrame frame = BusyFrame::build(kBusySprites, false, false);
        DrawRecorder recorded;
        frame.root->visit(recorded, {}, 255, Color3B::WHITE);
        for (const DrawRecorder::Command& command : recorded.commands()) {
            int base = int(vertices.size());
            SDL_Vertex converted[4];
            SdlDrawContext::toSdlQuad(command.quad, 1136, converted);
            vertices.insert(vertices.end(), converted, converted + 4);
            for (int i : SdlDrawContext::kQuadIndices) indices.push_back(base + i);
        }
    }
    for (auto _ : state) {
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        SDL_Surface* picture = IMG_Load(sheet.c_str());
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, picture);
        SDL_FreeSurface(picture);
        TTF_Font* face = TTF_OpenFont(font.c_str(), 28);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int i = 0; i < 10; ++i) {
            // Outlined like the engine's labels: the stroke, then the text on it.
            std::string words = "首级 " + std::to_string(i * 1111);
            TTF_SetFontOutline(face, 2);
            SDL_Surface* stroke =
                TTF_RenderUTF8_Blended(face, words.c_str(), SDL_Color{0, 0, 0, 255});
            TTF_SetFontOutline(face, 0);
            SDL_Surface* text =
                TTF_RenderUTF8_Blended(face, words.c_str(), SDL_Color{255, 255, 255, 255});
            SDL_Rect inside{2, 2, text->w, text->h};
            SDL_BlitSurface(text, nullptr, stroke, &inside);
            SDL_Texture* textTexture = SDL_CreateTextureFromSurface(sdl, stroke);
            SDL_Rect at{100, 100 + i * 100, stroke->w, stroke->h};
            SDL_RenderCopy(sdl, textTexture, nullptr, &at);
            SDL_DestroyTexture(textTexture);
            SDL_FreeSurface(text);
            SDL_FreeSurface(stroke);
        }
        SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        SDL_RenderFlush(sdl);
        TTF_CloseFont(face);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
}
BENCHMARK(BM_StartupPlain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench

BENCHMARK_MAIN();
