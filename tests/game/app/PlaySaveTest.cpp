// The heads of a session on disk: saved with their time stamp during play,
// so a killed process loses at most the last half minute; saves that fail are
// told once per run of failures; a damaged saved game is told at launch.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/app/AppDelegate.h"
#include "host/desktop/services/DeveloperStart.h"
#include "game/battle/GameScene.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/TopBarLayer.h"
#include "tests/engine/io/WriteBlocks.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using kk::testing::Harness;

constexpr int kFramesPerSecond = 60;
constexpr int64_t kStartTime = 1'700'000'000;

// One second of play: its frames, then the wall clock moves on.
void playSecond(Harness& harness, const std::function<void()>& eachFrame = {}) {
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
        harness.stepFrames(1);
        if (eachFrame) eachFrame();
    }
    harness.advanceClock(1);
}

engine::Node* noticeStrip() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene && scene->isTransition())
        scene = static_cast<engine::TransitionScene*>(scene)->incoming();
    return scene ? scene->getChildByName(SaveNotice::kNodeName) : nullptr;
}

class PlaySaveTest : public ::testing::Test {
protected:
    PlaySaveTest() {
        folder_ = fs::temp_directory_path() /
                  ("kk_play_save_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        resetGame();
    }
    ~PlaySaveTest() override {
        resetGame();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    static void resetGame() {
        engine::Director::destroyInstance();
        TopBarLayer::destroyInstance();
        NavBarLayer::destroyInstance();
        OssanController::destroyInstance();
        engine::AudioEngine::resetInstance();
        DesktopServices::install();
    }

    // A harness on the test's data folder, with a player past the tutorial
    // whose ninja earns heads by himself.
    std::unique_ptr<Harness> openGame() {
        Harness::Options options;
        options.resourceRoot = KK_RESOURCE_ROOT;
        options.dataDir = folder_.string();
        options.startTime = kStartTime;
        auto harness = std::make_unique<Harness>(options);
        if (!harness->store().getBool(keys::game_init)) {
            DeveloperStart::apply({true, 0});
            harness->store().setInt(KeyPattern::format(keys::player_level, 2), 10);
            harness->store().flush();
        }
        return harness;
    }

    fs::path folder_;
};

// A child plays, telling the parent its clock and heads after every frame,
// and is killed without warning after kPlaySeconds; what is on disk then must
// be a pair of heads and stamp the child really had, at most 30 s old.
TEST_F(PlaySaveTest, AKilledGameLosesAtMostTheLastThirtySecondsOfHeads) {
    constexpr int kPlaySeconds = 100;
    int report[2], hold[2];
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(hold), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        close(hold[1]);
        FILE* out = fdopen(report[1], "w");
        auto harness = openGame();
        harness->start(std::make_unique<AppDelegate>());
        for (int second = 0; second < kPlaySeconds; ++second) {
            playSecond(*harness, [&] {
                std::fprintf(out, "%lld %.0f\n", static_cast<long long>(harness->clock().now()),
                             TopBarLayer::getInstance()->getMoney());
            });
        }
        std::fprintf(out, "killed\n");
        std::fflush(out);
        char never;
        ssize_t unused = read(hold[0], &never, 1);  // waits for the kill
        (void)unused;
        _exit(1);
    }
    close(report[1]);
    close(hold[0]);
    FILE* in = fdopen(report[0], "r");
    std::map<int64_t, std::vector<double>> headsAt;  // every count each second saw
    char line[128];
    bool reachedTheEnd = false;
    while (std::fgets(line, sizeof line, in)) {
        if (std::string(line) == "killed\n") {
            reachedTheEnd = true;
            break;
        }
        long long clock = 0;
        double heads = 0;
        if (std::sscanf(line, "%lld %lf", &clock, &heads) == 2) headsAt[clock].push_back(heads);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::fclose(in);
    close(hold[1]);
    ASSERT_TRUE(reachedTheEnd);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    const int64_t killedAt = headsAt.rbegin()->first;
    const double headsAtKill = headsAt.rbegin()->second.back();
    const double headsHalfAMinuteBefore = headsAt[killedAt - 30].front();
    ASSERT_GT(headsAtKill, headsHalfAMinuteBefore) << "the game earned no heads";

    engine::KeyValueStore disk(folder_.string());
    ASSERT_EQ(disk.load(), engine::KeyValueStore::LoadResult::Loaded);
    const double saved = disk.getDouble(keys::money, -1);
    const int64_t stamp = disk.getInt(keys::background_time, 0);
    EXPECT_GE(stamp, killedAt - 30) << "more than half a minute of play lost";
    EXPECT_LE(stamp, killedAt);
    EXPECT_GE(saved, headsHalfAMinuteBefore);
    // The heads and the stamp went out together: the child had exactly these
    // heads in the second of the stamp (or at the end of the one before).
    std::vector<double> seen = headsAt[stamp];
    if (headsAt.count(stamp - 1)) seen.push_back(headsAt[stamp - 1].back());
    const bool held = std::find(seen.begin(), seen.end(), saved) != seen.end();
    EXPECT_TRUE(held) << saved << " heads were never held at " << stamp;
}

// Saves during play that fail are told once until one works; the heads of
// the failed saves reach the disk with the next save that works.
std::string playThroughFailingSaves(Harness& harness, const testutil::WriteBlock& how,
                                    const std::string& folder) {
    std::string problems;
    int said[2];
    if (pipe(said) != 0) return "pipe failed";
    dup2(said[1], STDERR_FILENO);
    close(said[1]);
    int notices = 0;
    bool showing = false;
    auto watchNotice = [&] {
        engine::Node* strip = noticeStrip();
        bool failureShown = false;
        if (strip)
            for (auto& child : strip->getChildren())
                if (auto* text = dynamic_cast<engine::ui::Text*>(child.get()))
                    failureShown = text->getString() == SaveNotice::kSaveFailedText;
        if (failureShown && !showing) ++notices;
        showing = failureShown;
    };
    auto play = [&](int seconds) {
        for (int s = 0; s < seconds; ++s) playSecond(harness, watchNotice);
    };
    auto linesSaid = [&] {
        std::fflush(stderr);
        fcntl(said[0], F_SETFL, O_NONBLOCK);
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(said[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
        int lines = 0;
        for (char c : text) lines += c == '\n';
        return lines;
    };
    engine::KeyValueStore& store = harness.store();

    play(3);  // into the game scene
    const double headsBefore = TopBarLayer::getInstance()->getMoney();
    problems += how.block(folder);
    play(65);  // two saves during play, both failing
    if (notices != 1)
        problems += "first run of failures: " + std::to_string(notices) + " notices; ";
    if (int lines = linesSaid(); lines != 1)
        problems += "first run of failures: " + std::to_string(lines) + " lines; ";
    if (!(TopBarLayer::getInstance()->getMoney() > headsBefore)) problems += "no heads earned; ";

    problems += how.unblock(folder);
    play(30);
    {
        engine::KeyValueStore disk(folder);
        disk.load();
        if (disk.getDouble(keys::money, -1) != store.getDouble(keys::money))
            problems += "the save that worked did not write the heads; ";
        if (disk.getInt(keys::background_time) != store.getInt(keys::background_time))
            problems += "the save that worked did not write the stamp; ";
    }
    if (linesSaid() != 0) problems += "a save that works is reported; ";

    problems += how.block(folder);
    play(30);
    if (notices != 2) problems += "second failure: " + std::to_string(notices) + " notices; ";
    if (int lines = linesSaid(); lines != 1)
        problems += "second failure: " + std::to_string(lines) + " lines; ";
    problems += how.unblock(folder);
    return problems;
}

TEST_F(PlaySaveTest, FailingSavesDuringPlayAreToldOnceUntilOneWorks) {
    for (const testutil::WriteBlock& how : testutil::diskBlocks()) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::string problems = testutil::runInChild([&] {
            auto harness = openGame();
            if (!harness->start(std::make_unique<AppDelegate>())) return std::string("no launch");
            return playThroughFailingSaves(*harness, how, folder_.string());
        });
        EXPECT_EQ(problems, "") << how.name;
    }
}

TEST_F(PlaySaveTest, ADamagedSaveIsToldInTheGameAndTheNoticeFollowsIntoTheField) {
    {
        auto harness = openGame();  // a whole save, then both copies broken
        harness->store().setInt(keys::now_stage, 3);
        harness->store().flush();
    }
    for (const char* name : {"savedata.kvs", "savedata.kvs.bak"}) {
        FILE* file = std::fopen((folder_ / name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("damaged", file);
        std::fclose(file);
    }
    auto harness = openGame();
    ASSERT_TRUE(harness->start(std::make_unique<AppDelegate>()));
    harness->stepFrames(1);
    const std::string told = SaveNotice::damagedLoadText(harness->store());
    ASSERT_EQ(told.rfind(SaveNotice::kNewGameText, 0), 0u) << told;
    auto shownText = [] {
        engine::Node* strip = noticeStrip();
        if (strip)
            for (auto& child : strip->getChildren())
                if (auto* text = dynamic_cast<engine::ui::Text*>(child.get()))
                    return text->getString();
        return std::string();
    };
    EXPECT_EQ(shownText(), told);
    harness->stepSeconds(3.0);  // the logo hands over to the field
    ASSERT_NE(GameScene::running(), nullptr);
    EXPECT_EQ(shownText(), told);
}

}  // namespace
