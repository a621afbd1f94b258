// The tutorial of a new player to the second stage, kept as a replay beside
// the saved game it ends in (tests/host/golden): the first conversation, the
// first levels and skill, the first boss ticket, its battle, the reward and
// the conversation after it, into stage 2. The kept replay, played by the
// program into a fresh data folder, must end in the kept saved game, key by
// key: code that moves without changing behaviour leaves it passing.
//
// A replay only plays on the build that recorded it (the version and every
// file under res/), so after a change there the pair is recorded again, from
// the same seed and clock, by a scripted player doing what the story asks:
//
//   KK_RECORD_TUTORIAL_GOLDEN=tests/host/golden build/release/tests/host/host_golden_tests
//
// (run in the work tree; it plays the tutorial, replays the recording twice
// to the same saved game and only then writes both files).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "game/battle/GameScene.h"
#include "game/rules/SavedKeys.h"
#include "host/desktop/BuildIdentity.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ReplayFile.h"
#include "host/desktop/services/DesktopServices.h"
#include "tests/host/GameProgram.h"
#include "tests/host/SavedGameDump.h"
#include "tools/bot/BotScreen.h"
#include "tools/bot/StoryMoves.h"

namespace kk::desktop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecordVariable = "KK_RECORD_TUTORIAL_GOLDEN";
constexpr const char* kRecordCommand =
    "KK_RECORD_TUTORIAL_GOLDEN=tests/host/golden build/release/tests/host/host_golden_tests";
constexpr const char* kReplayName = "tutorial-to-stage-2.replay";
constexpr const char* kSavedGameName = "tutorial-to-stage-2.savedgame";
constexpr uint32_t kSeed = 22;
constexpr int64_t kClockStart = 1767225600;  // 2026-01-01 00:00 UTC
constexpr int kSecondStage = 2;
constexpr int kMaxMoves = 40000;
constexpr int kFramesPerSecond = 60;

fs::path keptFolder() { return fs::path(KK_RESOURCE_ROOT) / "tests/host/golden"; }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string savedGameIn(const fs::path& data) {
    engine::KeyValueStore store(data.string());
    if (store.load() != engine::KeyValueStore::LoadResult::Loaded) return "";
    return testing::dumpSavedGame(store);
}

class TutorialGolden : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kk_golden_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The saved game the replay ends in, played by the program simulated
    // into a fresh data folder; empty (with a failure) when it did not run.
    std::string replayed(const fs::path& replay, const std::string& name) {
        const fs::path data = folder_ / name;
        const auto run = testing::runGameProgram(
            {"--replay", replay.string(), "--simulate", "--data-dir", data.string()},
            folder_ / (name + ".log"));
        EXPECT_EQ(run.code, 0) << run.said;
        return savedGameIn(data);
    }

    fs::path folder_;
};

// A new player through the tutorial, doing what the story asks, until the
// second stage has begun (its banner gone) and run for a second.
void playTheTutorial(GameSession& session) {
    bot::BotScreen screen(session);
    bot::StoryMoves story(screen);
    const engine::KeyValueStore& store = engine::KeyValueStore::shared();
    int framesOnSecondStage = 0;
    for (int move = 0; move < kMaxMoves && framesOnSecondStage < kFramesPerSecond; ++move) {
        const int64_t before = session.frame();
        story.followStory();
        const GameScene* scene = GameScene::running();
        const bool onSecondStage = store.getInt(keys::now_stage, 1) == kSecondStage && scene &&
                                   !scene->stageBannerHold && !scene->bossMode &&
                                   !scene->tutorialRunning;
        framesOnSecondStage =
            onSecondStage ? framesOnSecondStage + int(session.frame() - before) : 0;
    }
}

// The recording made again, as the command above makes it: it must reach the
// second stage and play again to the very same saved game, twice, before it
// is kept (only when the command asks for it).
TEST_F(TutorialGolden, TheScriptedTutorialReachesTheSecondStageAndReplaysToItsSavedGame) {
    const fs::path data = folder_ / "recorded", replay = folder_ / kReplayName;
    {
        std::string error;
        auto options = DesktopOptions::parse({"--simulate", "--seed", std::to_string(kSeed),
                                              "--data-dir", data.string(), "--record",
                                              replay.string()},
                                             error);
        ASSERT_TRUE(options) << error;
        DesktopHost host(*options);
        host.setClockStart(kClockStart);
        host.setFrameHook([](float seconds) { DesktopServices::advance(seconds); });
        host.setScript(playTheTutorial);
        AppDelegate app;
        ASSERT_EQ(host.run(app), 0);
    }
    engine::KeyValueStore store(data.string());
    ASSERT_EQ(store.load(), engine::KeyValueStore::LoadResult::Loaded);
    ASSERT_TRUE(store.getBool(KeyPattern::format(keys::boss_battle_seen, 1)));
    ASSERT_EQ(store.getInt(keys::now_stage), kSecondStage) << "the tutorial never ended";
    ASSERT_FALSE(store.getBool(keys::tutorial_tyu, true));
    const std::string savedGame = testing::dumpSavedGame(store);

    // Kept only when it plays again to the very same saved game.
    for (const char* run : {"first replay", "second replay"}) {
        SCOPED_TRACE(run);
        ASSERT_EQ(testing::savedGameDifferences(savedGame, replayed(replay, run)), "");
    }
    const char* into = std::getenv(kRecordVariable);
    if (!into) return;
    fs::create_directories(into);
    fs::copy_file(replay, fs::path(into) / kReplayName, fs::copy_options::overwrite_existing);
    std::ofstream(fs::path(into) / kSavedGameName, std::ios::binary) << savedGame;
}

TEST_F(TutorialGolden, TheKeptReplayEndsInTheKeptSavedGame) {
    const fs::path replay = keptFolder() / kReplayName;
    const std::string expected = readFile(keptFolder() / kSavedGameName);
    ASSERT_NE(expected.find(std::string(keys::now_stage) + "\tint\t2\n"), std::string::npos)
        << "the kept saved game is not on the second stage";
    std::string error;
    const auto kept = ReplayFile::load(replay.string(), "", error);
    ASSERT_TRUE(kept) << replay << ": " << error;
    const std::string build = BuildIdentity::of(KK_RESOURCE_ROOT);
    ASSERT_EQ(kept->build, build)
        << "the kept replay was recorded by another build of the game (another version or "
           "other files under res/), which it cannot play; if that change is meant, record the "
           "pair again in the work tree with\n  "
        << kRecordCommand;

    const std::string differences = testing::savedGameDifferences(expected, replayed(replay, "run"));
    if (!differences.empty())
        ADD_FAILURE() << "the kept replay ended in another saved game; the keys that differ:\n"
                      << differences;
}

TEST(SavedGameDump, NamesEveryKeyThatIsMissingChangedOrExtra) {
    engine::KeyValueStore store;
    store.setInt("now_stage", 2);
    store.setDouble("money", 0.1);
    store.setString("name", "a\tb\n");
    store.setBool("game_init", true);
    const std::string dump = testing::dumpSavedGame(store);
    EXPECT_EQ(dump,
              "game_init\tbool\ttrue\n"
              "money\tdouble\t0.10000000000000001\n"
              "name\tstring\ta\\x09b\\x0a\n"
              "now_stage\tint\t2\n");
    EXPECT_EQ(testing::savedGameDifferences(dump, dump), "");

    engine::KeyValueStore changed;
    changed.setBool("game_init", true);
    changed.setDouble("money", std::nextafter(0.1, 1.0));  // the last digit counts
    changed.setInt("now_stage", 1);
    changed.setBool("extra", false);
    EXPECT_EQ(testing::savedGameDifferences(dump, testing::dumpSavedGame(changed)),
              "money: double 0.10000000000000002 (expected double 0.10000000000000001)\n"
              "name: missing (expected string a\\x09b\\x0a)\n"
              "now_stage: int 1 (expected int 2)\n"
              "extra: bool false (not expected at all)\n");
}

}  // namespace
}  // namespace kk::desktop
