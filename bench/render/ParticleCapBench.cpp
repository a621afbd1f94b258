// What a particle file can cost a frame: one emitter read from a file that
// asks for as many particles as our own effects use, and one that asks for a
// trillion (held to ParticleFile::kMaxParticles), each updated by 1/60 s and
// drawn on the software renderer once its pool is full. Compare the two
// medians: the ratio is the most a changed file can slow a frame by.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/HeadlessRenderer.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ParticleSystemQuad.h"

namespace kk::bench {
namespace {

using namespace engine;

HeadlessRenderer& renderer() {
    static HeadlessRenderer* shared = new HeadlessRenderer(640, 1136);
    return *shared;
}

// A gravity emitter of one lifetime of 0.8 s, drawn with the soft dot of our
// own effects.
std::string writeEmitter(const std::string& maxParticles) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "kk_particle_bench";
    fs::create_directories(folder);
    const fs::path file = folder / ("asked_" + maxParticles + ".plist");
    std::ofstream(file) << "<plist version=\"1.0\"><dict><key>maxParticles</key><real>"
                        << maxParticles
                        << "</real><key>particleLifespan</key><real>0.8</real>"
                           "<key>duration</key><real>-1</real><key>speed</key><real>120</real>"
                           "<key>angleVariance</key><real>180</real>"
                           "<key>startParticleSize</key><real>12</real>"
                           "<key>startColorAlpha</key><real>1</real>"
                           "<key>startColorRed</key><real>1</real>"
                           "<key>textureFileName</key><string>"
                        << FileUtils::instance().fullPathForFilename("particle_soft.png")
                        << "</string></dict></plist>";
    return file.string();
}

void emitterFrame(benchmark::State& state, const std::string& asked) {
    if (!renderer().isReady()) {
        state.SkipWithError("no software renderer");
        return;
    }
    FileUtils::instance().setResourceRoot(KK_RESOURCE_ROOT);
    FileUtils::instance().setSearchPaths({"res"});
    Random::seed(5);
    RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::create(writeEmitter(asked));
    if (!system) {
        state.SkipWithError("the emitter did not load");
        return;
    }
    system->setPosition({320, 568});
    for (int i = 0; i < 60; ++i) system->update(1.0f / 60);  // pool full
    for (auto _ : state) {
        system->update(1.0f / 60);
        renderer().renderNode(system.get());
    }
    state.counters["particles"] = double(system->getParticleCount());
}

void BM_EmitterAsShipped(benchmark::State& state) { emitterFrame(state, "240"); }
BENCHMARK(BM_EmitterAsShipped)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_EmitterAskingATrillion(benchmark::State& state) { emitterFrame(state, "1e12"); }
BENCHMARK(BM_EmitterAskingATrillion)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace kk::bench

BENCHMARK_MAIN();
