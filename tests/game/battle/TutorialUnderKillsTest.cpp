// The tutorial from a fresh install to the second stage, played by a real
// child process that is killed with SIGKILL (first in the moment between the
// tap that starts the third conversation and its window, then at random
// moments) and started again on the same data folder, as a phone ends an app
// without warning.
// Each start checks that the saved game it finds is whole; the run that is
// left alone must reach the second stage with the first boss paid once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "game/battle/GameScene.h"
#include "game/rules/JsonReader.h"
#include "game/rules/SavedKeys.h"
#include "game/story/StoryKaiwa.h"
#include "tests/game/battle/StoryPlayer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Harness.h"

namespace kk::testing {
namespace {

constexpr const char* kChildDirVariable = "KK_TUTORIAL_CHILD_DIR";
// Set for a child that kills itself in the moment after the tap that starts
// the third conversation and before its window comes.
constexpr const char* kKillInWindowVariable = "KK_TUTORIAL_KILL_BEFORE_THIRD";
constexpr const char* kChildTest = "TutorialUnderKills.ChildPlaysOnFromItsStore";
constexpr int kArtifacts = 21;
constexpr int kBosses = 22;
constexpr int kSecondStage = 2;

int artifactLevels(const engine::KeyValueStore& s) {
    int sum = 0;
    for (int id = 1; id <= kArtifacts; ++id)
        sum += s.getInt(KeyPattern::format(keys::artifact_lv, id));
    return sum;
}

// What every saved game on the road to the second stage must be, whenever
// the process ended: empty when it is whole.
std::string wholenessProblems(const engine::KeyValueStore& s) {
    std::ostringstream problems;
    if (s.getDouble(keys::money) < 0) problems << "heads below zero; ";
    if (s.getInt(keys::cooler_num) < 0) problems << "elixirs below zero; ";
    for (int id = 1; id <= kBosses; ++id)
        if (s.getInt(KeyPattern::format(keys::boss_ticket, id)) < 0)
            problems << "ticket " << id << " below zero; ";
    const int stage = s.getInt(keys::now_stage, 1);
    if (stage < 1 || stage > kSecondStage) problems << "stage " << stage << "; ";
    // The first boss pays one artifact level or heads, with the stage advance.
    const int levels = artifactLevels(s);
    if (levels > 1) problems << levels << " artifact levels for one boss; ";
    if (stage == 1 && levels != 0) problems << "an artifact without the stage advance; ";
    return problems.str();
}

// True when `line` is the first line of its conversation in the file.
bool opensItsConversation(int line) {
    const auto file = JsonReader::parseFile(StoryKaiwa::kConversations);
    const auto& lines = JsonReader::items(file);
    if (line <= 0) return line == 0;
    if (line >= static_cast<int>(lines.size())) return false;
    return JsonReader::readInt(lines[line - 1], "kaiwa_id") !=
           JsonReader::readInt(lines[line], "kaiwa_id");
}

bool storyWindowOnScreen() {
    engine::Label* label = StoryKaiwa::getInstance()->getLabel();
    return label && label->isRunning();
}

// The child: plays on from whatever its data folder holds. Skipped unless
// the parent below started it.
TEST(TutorialUnderKills, ChildPlaysOnFromItsStore) {
    const char* dir = std::getenv(kChildDirVariable);
    if (!dir) GTEST_SKIP() << "run by TutorialUnderKills.ReachesTheSecondStageWhole";

    {
        engine::KeyValueStore found(dir);
        ASSERT_NE(found.load(), engine::KeyValueStore::LoadResult::Recovered) << found.lastError();
        ASSERT_EQ(wholenessProblems(found), "");
    }

    Harness::Options options;
    options.resourceRoot = KK_RESOURCE_ROOT;
    options.dataDir = dir;
    options.startTime = std::time(nullptr);
    options.seed = static_cast<uint32_t>(::getpid());
    Harness harness(options);
    ASSERT_TRUE(harness.start(std::make_unique<AppDelegate>()));
    for (int frame = 0; frame < 60 * 20 && !GameScene::running(); ++frame) harness.stepFrames(1);
    ASSERT_NE(GameScene::running(), nullptr) << "the logo never gave way to the field";

    if (std::getenv(kKillInWindowVariable)) {
        harness.store().setFlushObserver([](const engine::KeyValueStore& saved, bool ok) {
            if (ok && saved.getBool(KeyPattern::format(keys::story_start, 3)) &&
                !saved.getBool(KeyPattern::format(keys::story_end, 3)) && !storyWindowOnScreen())
                ::kill(::getpid(), SIGKILL);
        });
    }
    StoryPlayer player(harness);
    bool sawWindow = false;
    double secondsOnSecondStage = 0;
    for (int moves = 0; moves < 20000 && secondsOnSecondStage < 1.0; ++moves) {
        player.playOneMove();
        if (!sawWindow && storyWindowOnScreen()) {
            sawWindow = true;
            const int line = StoryKaiwa::getInstance()->getCurrentLine();
            ASSERT_TRUE(opensItsConversation(line))
                << "a conversation resumed at line " << line << " instead of its first";
        }
        GameScene* scene = GameScene::running();
        const bool onSecondStage = harness.store().getInt(keys::now_stage, 1) == kSecondStage &&
                                   scene && !scene->stageBannerHold && !scene->bossMode;
        secondsOnSecondStage = onSecondStage ? secondsOnSecondStage + 0.1 : 0;
        ASSERT_EQ(wholenessProblems(harness.store()), "") << "after move " << moves;
    }
    EXPECT_GE(secondsOnSecondStage, 1.0) << "the second stage never began";
    EXPECT_FALSE(harness.store().getBool(keys::tutorial_tyu, true));
    EXPECT_EQ(artifactLevels(harness.store()) > 0 || harness.store().getDouble(keys::money) > 0,
              true);
}

std::string childFilter() { return std::string("--gtest_filter=") + kChildTest; }
std::vector<std::string> childEnvironment(const std::string& dataDir, bool killInWindow = false) {
    std::vector<std::string> env{std::string(kChildDirVariable) + "=" + dataDir};
    if (killInWindow) env.push_back(std::string(kKillInWindowVariable) + "=1");
    return env;
}

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TutorialUnderKills, ReachesTheSecondStageWhole) {
    if (std::getenv(kChildDirVariable)) GTEST_SKIP() << "inside the child";
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kk-tutorial-kills-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string log = (dir / "child.log").string();
    const std::string dataDir = (dir / "data").string();
    std::filesystem::create_directories(dataDir);

    {
        // The moment the story used to stick in: the third conversation begun
        // by the tap, its window not yet there, the field emptied of soldiers.
        ChildProcess child(ChildProcess::self(), {childFilter()}, childEnvironment(dataDir, true),
                           log);
        ASSERT_TRUE(child.spawned());
        int status = 0;
        ASSERT_TRUE(child.waitFor(std::chrono::minutes(2), status)) << contentsOf(log);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child never reached the moment:\n"
            << contentsOf(log);
        engine::KeyValueStore disk(dataDir);
        disk.load();
        ASSERT_TRUE(disk.getBool(KeyPattern::format(keys::story_start, 3)));
        ASSERT_FALSE(disk.getBool(KeyPattern::format(keys::story_end, 3)));
        ASSERT_EQ(disk.getInt(keys::enemy_balance_cnt, -1), 0);
        ASSERT_EQ(wholenessProblems(disk), "");
    }

    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> killAfterMs(50, 2500);
    constexpr int kKills = 16;
    for (int k = 0; k < kKills; ++k) {
        ChildProcess child(ChildProcess::self(), {childFilter()}, childEnvironment(dataDir), log);
        ASSERT_TRUE(child.spawned());
        int status = 0;
        const int after = killAfterMs(random);
        if (child.waitFor(std::chrono::milliseconds(after), status)) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "start " << k << " failed on its own:\n"
                << contentsOf(log);
            continue;
        }
        child.kill();
        engine::KeyValueStore disk(dataDir);
        ASSERT_NE(disk.load(), engine::KeyValueStore::LoadResult::Recovered)
            << "killed after " << after << " ms: " << disk.lastError();
        ASSERT_EQ(wholenessProblems(disk), "") << "killed after " << after << " ms";
    }

    ChildProcess last(ChildProcess::self(), {childFilter()}, childEnvironment(dataDir), log);
    ASSERT_TRUE(last.spawned());
    int status = 0;
    ASSERT_TRUE(last.waitFor(std::chrono::minutes(5), status)) << "the last run did not end";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << contentsOf(log);

    engine::KeyValueStore disk(dataDir);
    disk.load();
    EXPECT_EQ(disk.getInt(keys::now_stage), kSecondStage);
    EXPECT_EQ(disk.getInt(KeyPattern::format(keys::boss_ticket, 1)), 0)
        << "the tutorial's ticket is spent on its battle";
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
}  // namespace kk::testing
