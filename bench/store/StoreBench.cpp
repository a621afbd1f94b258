// Costs of the key-value store: a durable flush of a game-sized store (two
// fsyncs and two renames dominate), encoding and decoding it, and the reads
// and writes the game makes every frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"

namespace {

constexpr int kKeys = 500;

std::vector<std::string> keyNames() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("player" + std::to_string(i % 3 + 1) + "_skil" + std::to_string(i) +
                       "_level");
    return keys;
}

// A mix like the game's own: mostly ints, some flags, doubles and a few strings.
void fillStore(engine::KeyValueStore& store, const std::vector<std::string>& keys) {
    for (int i = 0; i < kKeys; ++i) {
        switch (i % 10) {
            case 0:
                store.setBool(keys[i], i % 20 == 0);
                break;
            case 1:
                store.setDouble(keys[i], 1e9 + i * 0.25);
                break;
            case 2:
                store.setString(keys[i], "value " + std::to_string(i));
                break;
            default:
                store.setInt(keys[i], i * 37);
                break;
        }
    }
}

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kk-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_Flush500Keys(benchmark::State& state) {
    BenchFolder folder;
    engine::KeyValueStore store(folder.path());
    store.load();
    auto keys = keyNames();
    fillStore(store, keys);
    int32_t n = 0;
    for (auto _ : state) {
        store.setInt("gen", ++n);
        if (!store.flush()) state.SkipWithError(store.lastError().c_str());
    }
}
BENCHMARK(BM_Flush500Keys)->Unit(benchmark::kMicrosecond);

void BM_Encode500Keys(benchmark::State& state) {
    engine::KeyValueStore store;
    fillStore(store, keyNames());
    for (auto _ : state) benchmark::DoNotOptimize(store.encode(1));
}
BENCHMARK(BM_Encode500Keys)->Unit(benchmark::kMicrosecond);

void BM_Decode500Keys(benchmark::State& state) {
    engine::KeyValueStore store;
    fillStore(store, keyNames());
    std::string bytes = store.encode(1);
    for (auto _ : state) {
        std::map<std::string, engine::KeyValueStore::Value, std::less<>> values;
        uint64_t generation = 0;
        benchmark::DoNotOptimize(engine::KeyValueStore::decode(bytes, values, generation));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_Decode500Keys)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    engine::KeyValueStore store;
    auto keys = keyNames();
    fillStore(store, keys);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(keys[i]));
        i = (i + 7) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_SetIntExistingKey(benchmark::State& state) {
    engine::KeyValueStore store;
    auto keys = keyNames();
    fillStore(store, keys);
    size_t i = 0;
    int32_t v = 0;
    for (auto _ : state) {
        store.setInt(keys[i], ++v);
        i = (i + 7) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntExistingKey);

}  // namespace

BENCHMARK_MAIN();
