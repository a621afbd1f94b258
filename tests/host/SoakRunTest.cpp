// The soak run itself: the short form of the long run (the real game, a
// fixed seed, lives killed with SIGKILL and started again on their data
// folder), a run that finds a damaged saved game, and a life whose game
// breaks its store mid-play, saved as a replay the program can play again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"
#include "host/desktop/BuildIdentity.h"
#include "host/desktop/ReplayFile.h"
#include "host/desktop/SoakChecks.h"
#include "host/desktop/SoakChild.h"
#include "tests/host/GameProgram.h"

namespace kk::desktop {
namespace {

namespace fs = std::filesystem;
using testing::runGameProgram;

class SoakRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("kk_soak_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        engine::FileUtils::resetInstance();
        engine::KeyValueStore::installShared(std::make_unique<engine::KeyValueStore>());
        if (!HasFailure()) fs::remove_all(folder_);
    }

    fs::path folder_;
};

int countAfter(const std::string& text, const std::string& word) {
    std::smatch match;
    const std::regex pattern("(\\d+) " + word);
    int last = -1;
    for (auto it = text.cbegin(); std::regex_search(it, text.cend(), match, pattern);
         it = match.suffix().first)
        last = std::stoi(match[1]);
    return last;
}

// An hour and a half of play in some thirty lives, about half of them killed.
TEST_F(SoakRunTest, PlaysOnThroughKillsWithNothingLost) {
    const fs::path soak = folder_ / "soak";
    const auto run = runGameProgram({"--soak", "1.5", "--seed", "20261224", "--soak-kill-ms",
                                     "1200", "--data-dir", soak.string(), "--past-tutorial"},
                                    folder_ / "soak.log");
    ASSERT_EQ(run.code, 0) << run.said;
    EXPECT_GE(countAfter(run.said, "kills"), 3) << run.said;
    EXPECT_GE(countAfter(run.said, "lives"), 5) << run.said;

    engine::KeyValueStore left((soak / "data").string());
    ASSERT_EQ(left.load(), engine::KeyValueStore::LoadResult::Loaded) << left.lastError();
    EXPECT_EQ(StoreChecks::problems(left), "");
    EXPECT_GT(left.getDouble(keys::money), 0) << "an hour and a half earned nothing";
    EXPECT_TRUE(fs::is_empty(soak / "failures"));
}

TEST_F(SoakRunTest, StopsAtADamagedSavedGameAndKeepsIt) {
    const fs::path soak = folder_ / "soak";
    {
        engine::KeyValueStore store((soak / "data").string());
        fs::create_directories(soak / "data");
        store.setInt(KeyPattern::format(keys::boss_ticket, 3), -4);
        ASSERT_TRUE(store.flush());
    }
    const auto run = runGameProgram({"--soak", "1", "--seed", "5", "--data-dir", soak.string()},
                                    folder_ / "soak.log");
    EXPECT_EQ(run.code, 1) << run.said;
    EXPECT_NE(run.said.find("boss 3 tickets -4"), std::string::npos) << run.said;
    EXPECT_NE(run.said.find("FAILED"), std::string::npos) << run.said;
    EXPECT_EQ(countAfter(run.said, "lives"), 1) << run.said;
    bool keptTheSavedGame = false;
    for (const auto& entry : fs::directory_iterator(soak / "failures"))
        keptTheSavedGame = keptTheSavedGame || (entry.path().extension() == ".data" &&
                                                fs::exists(entry.path() / "savedata.kvs"));
    EXPECT_TRUE(keptTheSavedGame);
}

// A game that loses its elixirs after a few seconds: the life stops there
// and leaves the session as a replay of this build, with a note of what it
// found and how to play it again.
class ElixirLosingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST_F(SoakRunTest, ALifeThatBreaksItsStoreIsSavedAsItsReplay) {
    SoakChild::Config config;
    config.folder.root = (folder_ / "soak").string();
    config.seed = 77;
    config.frames = 60 * 60 * 10;
    int frames = 0;
    SoakGame game;
    game.makeApp = [] { return std::make_unique<ElixirLosingApp>(); };
    game.frameHook = [&frames](float) {
        if (++frames == 600) engine::KeyValueStore::shared().setInt(keys::cooler_num, -1);
    };
    ASSERT_EQ(SoakChild::run(config, game), SoakChild::kFound);

    const std::string replayPath = config.folder.failures() + "/seed-77.replay";
    std::string error;
    auto replay = ReplayFile::load(replayPath, BuildIdentity::of(KK_RESOURCE_ROOT), error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->seed, 77u);
    EXPECT_GE(replay->frames, 600);
    EXPECT_LT(replay->frames, 600 + 3600 + 200) << "the life went on past its first check";

    std::ifstream note(config.folder.failures() + "/seed-77.txt");
    const std::string text{std::istreambuf_iterator<char>(note), {}};
    EXPECT_NE(text.find("elixirs -1"), std::string::npos) << text;
    EXPECT_NE(text.find("--replay " + replayPath + " --simulate"), std::string::npos) << text;
}

}  // namespace
}  // namespace kk::desktop
