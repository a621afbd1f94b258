// Start-up of the game as a process, to its first headless frame, against the
// plain SDL2 program (PlainStartup.cpp) loading the pictures that frame
// shows, alternated run by run so that both see the same machine: the game
// on a data folder it has played before, and on a fresh one (its first run).
// Reports the medians and the game's over the plain program's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace kk::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the logo, the game's first frame, loads.
const char* const kFirstFramePictures[] = {"res/title_logo.png", "res/title_art.png"};

// Milliseconds from starting the program to its end; negative when it failed.
double runMs(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t child = 0;
    int status = 0;
    const bool ran = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0 &&
                     waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&quiet);
    return ran ? ms : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartupSideBySide(benchmark::State& state) {
    const fs::path scratch = fs::temp_directory_path() / ("kk_startup_" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const std::string played = (scratch / "played").string();
    auto game = [&](const std::string& data) {
        return std::vector<std::string>{
            KK_GAME_PROGRAM, "--headless",    "--frames", "1", "--seed", "1", "--data-dir", data,
            "--resources",   KK_RESOURCE_ROOT};
    };
    std::vector<std::string> plain{KK_PLAIN_PROGRAM};
    for (const char* picture : kFirstFramePictures)
        plain.push_back(std::string(KK_RESOURCE_ROOT) + "/" + picture);
    if (runMs(game(played)) < 0 || runMs(plain) < 0) {
        state.SkipWithError("the game or the plain program did not run");
        return;
    }
    std::vector<double> plainMs, playedMs, freshMs;
    int fresh = 0;
    for (auto _ : state) {
        plainMs.push_back(runMs(plain));
        playedMs.push_back(runMs(game(played)));
        freshMs.push_back(runMs(game((scratch / ("fresh" + std::to_string(++fresh))).string())));
    }
    fs::remove_all(scratch);
    if (std::min({*std::min_element(plainMs.begin(), plainMs.end()),
                  *std::min_element(playedMs.begin(), playedMs.end()),
                  *std::min_element(freshMs.begin(), freshMs.end())}) < 0)
        return state.SkipWithError("a run failed");
    state.counters["plain_median_ms"] = median(plainMs);
    state.counters["game_median_ms"] = median(playedMs);
    state.counters["game_fresh_median_ms"] = median(freshMs);
    state.counters["game_over_plain"] = median(playedMs) / median(plainMs);
    state.counters["game_fresh_over_plain"] = median(freshMs) / median(plainMs);
}
BENCHMARK(BM_StartupSideBySide)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench

BENCHMARK_MAIN();
