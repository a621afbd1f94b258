// Whole sessions of the game: a session driven by code and recorded, played
// again by the program to the same saved game byte for byte; replays of
// another version or damaged ones refused before anything runs; and a
// simulated minute that moves the clock and pays as a minute of play does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/io/Crc32c.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "host/desktop/services/DeveloperStart.h"
#include "game/battle/GameSceneRoutes.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"
#include "host/desktop/DesktopHost.h"
#include "tests/host/GameProgram.h"
#include "tests/support/Harness.h"

namespace kk::desktop {
namespace {

namespace fs = std::filesystem;
using testing::runGameProgram;

constexpr engine::Vec2 kFieldPoint{400, 600};
constexpr int kFramesPerSecond = 60;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class SessionReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("kk_session_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        resetGame();
    }
    void TearDown() override {
        resetGame();
        engine::FileUtils::resetInstance();
        engine::KeyValueStore::installShared(std::make_unique<engine::KeyValueStore>());
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // The singletons a run of the game fills, emptied as a new process has them.
    static void resetGame() {
        engine::Director::destroyInstance();
        TopBarLayer::destroyInstance();
        NavBarLayer::destroyInstance();
        OssanController::destroyInstance();
        DesktopServices::install();
        GameSceneRoutes::setEyeCatchScene(nullptr);
        GameSceneRoutes::setQuit(nullptr);
    }

    // A player past the tutorial whose ninja earns heads by himself.
    void prepareStore(const fs::path& data) {
        fs::create_directories(data);
        engine::KeyValueStore::installShared(
            std::make_unique<engine::KeyValueStore>(data.string()));
        engine::KeyValueStore& store = engine::KeyValueStore::shared();
        store.load();
        DeveloperStart::apply({true, 0});
        store.setInt(KeyPattern::format(keys::player_level, 2), 10);
        ASSERT_TRUE(store.flush());
        engine::KeyValueStore::installShared(std::make_unique<engine::KeyValueStore>());
    }

    // The game driven by the script, as the program drives it, with its replay in `replay`.
    int runScript(const fs::path& data, const fs::path& replay,
                  std::function<void(GameSession&)> script) {
        std::string error;
        auto options = DesktopOptions::parse({"--simulate", "--seed", "77", "--data-dir",
                                              data.string(), "--record", replay.string()},
                                             error);
        EXPECT_TRUE(options) << error;
        DesktopHost host(*options);
        host.setFrameHook([](float seconds) { DesktopServices::advance(seconds); });
        host.setScript(std::move(script));
        AppDelegate app;
        const int code = host.run(app);
        resetGame();
        return code;
    }

    // A short session: taps on the field and on two tabs, an hour away.
    static void playAShortSession(GameSession& session) {
        session.step(15 * kFramesPerSecond);  // the logo hands over, soldiers come in
        for (int i = 0; i < 20; ++i) {
            session.tap(kFieldPoint);
            session.step(5);
        }
        for (int tab : {1, 3}) {
            const engine::Rect button = NavBarLayer::getInstance()->getButtonRect(tab);
            session.tap({(button.minX() + button.maxX()) / 2, (button.minY() + button.maxY()) / 2});
            session.step(kFramesPerSecond);
        }
        session.suspend();
        session.advanceClock(3600);
        session.step(10);  // the frame loop stands still in the background
        session.resume();
        session.step(3 * kFramesPerSecond);
    }

    fs::path folder_;
};

TEST_F(SessionReplayTest, ARecordedSessionReplaysToTheSameSavedGameByteForByte) {
    const fs::path recorded = folder_ / "recorded", replay = folder_ / "session.replay";
    prepareStore(recorded);
    const double headsBefore = [&] {
        engine::KeyValueStore store(recorded.string());
        store.load();
        return store.getDouble(keys::money);
    }();
    ASSERT_EQ(runScript(recorded, replay, playAShortSession), 0);
    const std::string end = readFile(recorded / "savedata.kvs");
    ASSERT_FALSE(end.empty());

    // The session did what the script says, so the comparison below is worth something.
    const std::string text = readFile(replay);
    for (const char* line : {" down 0 400 600\n", " up 0 400 600\n", " suspend\n", " resume\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    engine::KeyValueStore store(recorded.string());
    store.load();
    EXPECT_GT(store.getDouble(keys::money), headsBefore) << "the field paid heads";

    struct Case {
        const char* name;
        const char* mode;
    } cases[] = {{"simulated", "--simulate"}, {"drawn headless", "--headless"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = folder_ / c.name;
        // Whatever is in the folder is not where the replay starts from.
        prepareStore(data);
        const auto run = runGameProgram(
            {"--replay", replay.string(), c.mode, "--data-dir", data.string()}, folder_ / "log");
        ASSERT_EQ(run.code, 0) << run.said;
        EXPECT_EQ(readFile(data / "savedata.kvs"), end);
    }
}

TEST_F(SessionReplayTest, ReplaysOfAnotherVersionOrDamagedOnesRunNothing) {
    const fs::path recorded = folder_ / "recorded", replay = folder_ / "session.replay";
    prepareStore(recorded);
    ASSERT_EQ(runScript(recorded, replay,
                        [](GameSession& session) {
                            session.step(30);
                            session.tap(kFieldPoint);
                        }),
              0);
    const std::string good = readFile(replay);
    auto withChecksum = [](std::string text) {
        text.resize(text.rfind("crc32c "));
        char line[32];
        std::snprintf(line, sizeof line, "crc32c %08x\n", unsigned(engine::crc32c(text)));
        return text + line;
    };
    const size_t buildEnd = good.find('\n', good.find("build "));
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"a later format", "kubikatana-replay 2" + good.substr(good.find('\n')),
         "the replay file has format version 2; this game plays format version 1"},
        {"another build",
         withChecksum(good.substr(0, buildEnd) + "-modded" + good.substr(buildEnd)),
         "the replay was recorded by another build of the game"},
        {"cut short", good.substr(0, good.size() - 30), "the replay file is damaged"},
        {"a changed input",
         good.substr(0, good.rfind(" up ")) + " down " + good.substr(good.rfind(" up ") + 4),
         "the replay file is damaged: its checksum does not match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder_ / "bad.replay", data = folder_ / "never";
        writeFile(file, c.text);
        const auto run =
            runGameProgram({"--replay", file.string(), "--simulate", "--data-dir", data.string()},
                           folder_ / "log");
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.said.find(c.says), std::string::npos) << run.said;
        EXPECT_NE(run.said.find("nothing was played"), std::string::npos) << run.said;
        EXPECT_FALSE(fs::exists(data)) << "no data folder was even made";
    }
}

TEST_F(SessionReplayTest, ASimulatedMinuteMovesTheClockAMinuteAndPaysAMinutesHeads) {
    const fs::path simulated = folder_ / "simulated", played = folder_ / "played";
    prepareStore(simulated);
    prepareStore(played);
    const int64_t before = engine::SystemClock().unixSeconds();
    const auto run = runGameProgram(
        {"--simulate", "60", "--seed", "9", "--data-dir", simulated.string()}, folder_ / "log");
    const int64_t after = engine::SystemClock().unixSeconds();
    ASSERT_EQ(run.code, 0) << run.said;
    engine::KeyValueStore disk(simulated.string());
    ASSERT_EQ(disk.load(), engine::KeyValueStore::LoadResult::Loaded);
    const int64_t start = disk.getInt(keys::background_time) - 60;
    EXPECT_GE(start, before);
    EXPECT_LE(start, after);

    // The same minute played frame by frame from the same moment and seed.
    double heads = 0;
    {
        testing::Harness::Options options;
        options.resourceRoot = KK_RESOURCE_ROOT;
        options.dataDir = played.string();
        options.seed = 9;
        options.startTime = start;
        testing::Harness harness(options);
        ASSERT_TRUE(harness.start(std::make_unique<AppDelegate>()));
        for (int second = 0; second < 60; ++second) {
            for (int frame = 0; frame < kFramesPerSecond; ++frame) {
                DesktopServices::advance(1.0f / kFramesPerSecond);
                harness.stepFrames(1);
            }
            harness.advanceClock(1);
        }
        harness.sendToBackground();
        heads = harness.store().getDouble(keys::money);
        resetGame();
    }
    EXPECT_GT(heads, 0);
    EXPECT_EQ(disk.getDouble(keys::money), heads);
}

}  // namespace
}  // namespace kk::desktop
