// The phone's host run on the desktop: the same code SDL's activity runs,
// here with SDL's dummy video and the resources read by their relative
// names from the folder that holds res/, as the phone reads its assets.
// The system ending the app ends the run, saved.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"
#include "host/android/AndroidHost.h"

namespace kk::android {
namespace {

namespace fs = std::filesystem;

TEST(AndroidHost, RunsTheGameUntilTheSystemEndsItAndSavesOnTheWay) {
    const fs::path folder = fs::temp_directory_path() / ("kk_android_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> savedData = oldData ? std::optional<std::string>(oldData)
                                                         : std::nullopt;
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const fs::path oldCwd = fs::current_path();
    fs::current_path(KK_RESOURCE_ROOT);
    engine::FileUtils::resetInstance();

    // The system ends the app a second after SDL is up.
    std::atomic<bool> done{false};
    std::thread system([&done] {
        while (!done && !SDL_WasInit(SDL_INIT_EVENTS))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        SDL_Event terminating{};
        terminating.type = SDL_APP_TERMINATING;
        while (!done && SDL_PushEvent(&terminating) != 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    const int code = AndroidHost().run();
    done = true;
    system.join();

    fs::current_path(oldCwd);
    savedData ? ::setenv("XDG_DATA_HOME", savedData->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(code, 0);
    // Its saved game is in the app's own folder, with the time it left.
    engine::KeyValueStore store((folder / "tavrilon" / "kubikatana").string() + "/");
    EXPECT_EQ(store.load(), engine::KeyValueStore::LoadResult::Loaded);
    EXPECT_GT(store.getInt(keys::background_time, 0), 0);
    engine::FileUtils::resetInstance();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace kk::android
