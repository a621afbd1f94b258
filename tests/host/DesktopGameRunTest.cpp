// The desktop host running the game itself: what a run leaves in the data
// folder, what it says about a damaged one, and how the program ends when
// its game files are damaged.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "game/battle/GameScene.h"
#include "host/desktop/services/DeveloperStart.h"
#include "game/battle/GameSceneRoutes.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"
#include "host/desktop/DesktopHost.h"
#include "tests/game/ui/DamagedLayouts.h"
#include "tests/host/GameProgram.h"

namespace kk::desktop {
namespace {

class DesktopGameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kk_game_run_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_ / "data");
        resetGame();
    }
    void TearDown() override {
        resetGame();
        engine::FileUtils::resetInstance();
        engine::KeyValueStore::installShared(std::make_unique<engine::KeyValueStore>());
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    static void resetGame() {
        TopBarLayer::destroyInstance();
        NavBarLayer::destroyInstance();
        OssanController::destroyInstance();
        DesktopServices::install();
        GameSceneRoutes::setEyeCatchScene(nullptr);
        GameSceneRoutes::setQuit(nullptr);
    }

    std::string data() const { return (folder_ / "data").string(); }

    std::filesystem::path folder_;
};

// Heads earned a few seconds into a run, long before the save during play:
// only the run's end can keep them.
TEST_F(DesktopGameRunTest, AHeadlessRunSavesTheHeadsAndTheTimeAtItsEnd) {
    // Filled in by parse when the arguments are refused, and printed by the assertion below.
    std::string error;
    auto options =
        DesktopOptions::parse({"--headless", "--frames", "300", "--data-dir", data()}, error);
    ASSERT_TRUE(options) << error;
    DesktopHost host(*options);
    host.setBeforeLaunch([] { DeveloperStart::apply({true, 0}); });
    int frame = 0;
    host.setFrameHook([&frame](float) {
        // Counting starts at 1, so the heads change on the 200th of 300 frames and 100 more follow
        // before the run ends.
        if (++frame == 200) TopBarLayer::getInstance()->setMoney(4321);
    });
    // The test cannot know the exact moment of the save, so it reads the clock on both sides of
    // the run and expects the stored time to lie between, ends included.
    const int64_t before = engine::Clock::now();
    AppDelegate app;
    ASSERT_EQ(host.run(app), 0);
    const int64_t after = engine::Clock::now();

    // Reads the folder with a store of its own, so the values come from the files and not from the
    // run's memory.
    engine::KeyValueStore disk(data());
    ASSERT_EQ(disk.load(), engine::KeyValueStore::LoadResult::Loaded);
    // The fallback of -1 tells a key that was not saved from a real amount; below, a fallback of 0
    // would fall short of the first clock reading.
    EXPECT_EQ(disk.getDouble(keys::money, -1), 4321);
    EXPECT_GE(disk.getInt(keys::background_time, 0), before);
    EXPECT_LE(disk.getInt(keys::background_time, 0), after);
}

// A first run on a fresh folder: the field's set-up (the first run's
// defaults, the tutorial's start) reaches the disk in one flush, with what a
// crash right after it must keep, and the run's end in one more.
TEST_F(DesktopGameRunTest, AFirstRunWritesItsStartInOneFlush) {
    std::string error;
    auto options = DesktopOptions::parse(
        {"--headless", "--frames", "200", "--seed", "3", "--data-dir", data()}, error);
    ASSERT_TRUE(options) << error;
    DesktopHost host(*options);
    uint64_t generationOnTheField = 0;
    host.setFrameHook([&](float) {
        if (!generationOnTheField && engine::Director::getInstance()->getRunningScene() &&
            GameScene::running()) {
            engine::KeyValueStore disk(data());
            disk.load();
            generationOnTheField = disk.generation();
            EXPECT_TRUE(disk.getBool(keys::game_init, false)) << "the first run's defaults";
            EXPECT_TRUE(disk.getBool(keys::tutorial_tyu, false)) << "the tutorial's start";
        }
    });
    AppDelegate app;
    ASSERT_EQ(host.run(app), 0);
    EXPECT_EQ(generationOnTheField, 1u);
    engine::KeyValueStore disk(data());
    ASSERT_EQ(disk.load(), engine::KeyValueStore::LoadResult::Loaded);
    EXPECT_EQ(disk.generation(), 2u);
}

// Damages the backup in both cases and the main file in one, then checks the message for the
// outcome and for the full path of each copy set aside.
TEST_F(DesktopGameRunTest, TheDamagedStoreMessageSaysWhatWasLostAndWhereTheCopiesAre) {
    auto write = [](const std::filesystem::path& path, const std::string& bytes) {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    };
    struct Case {
        const char* name;
        bool mainWhole;
        const char* says;
        size_t copies;
    } cases[] = {
        {"both damaged", false, "no whole copy was left, so a new game starts", 2},
        {"backup damaged", true, "the game goes on from the whole copy", 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder_ / "data");
        std::filesystem::create_directories(folder_ / "data");
        {
            engine::KeyValueStore whole(data());
            whole.setInt(keys::now_stage, 4);
            // A single save is enough here, as the backup is written by hand below.
            ASSERT_TRUE(whole.flush());
        }
        const std::filesystem::path main = folder_ / "data" / "savedata.kvs";
        if (!c.mainWhole) write(main, "damaged");
        write(main.string() + ".bak", "damaged");
        engine::KeyValueStore store(data());
        // Both cases load as Recovered, even the one where nothing whole was left. The message has
        // to tell them apart, and so may not use the word \"recovered\" itself.
        ASSERT_EQ(store.load(), engine::KeyValueStore::LoadResult::Recovered) << c.name;

        const std::string message = DesktopHost::damagedStoreMessage(store);
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(message.find("recovered"), std::string::npos) << c.name << ": " << message;
        ASSERT_EQ(store.setAsideFiles().size(), c.copies) << c.name;
        for (const std::string& kept : store.setAsideFiles()) {
            EXPECT_TRUE(std::filesystem::path(kept).is_absolute()) << kept;
            EXPECT_NE(message.find(kept), std::string::npos) << c.name << ": " << message;
        }
        // When the game goes on from the main file, the message must name that file too, next to
        // the damaged copy.
        if (c.mainWhole) {
            EXPECT_NE(message.find(main.string()), std::string::npos) << message;
        }
    }
}

// A resource folder that is the shipped one but for the field's layout.
std::filesystem::path resourcesWithField(const std::filesystem::path& root,
                                         const std::string& fieldText) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(KK_RESOURCE_ROOT) / "res";
    // A real folder, not a link, because one of its files is to differ; this also creates the root
    // and \"res\" above it.
    fs::create_directories(root / "res" / "scene");
    // Linking saves copying the resources. The scene folder is left out here and linked file by
    // file below.
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "scene")
            fs::create_symlink(entry.path(), root / "res" / entry.path().filename());
    // The field's layout must not be linked: writing it afterwards would go through the link and
    // overwrite the shipped file.
    for (const auto& entry : fs::directory_iterator(shipped / "scene"))
        if (entry.path().filename() != "GameScene.csb")
            fs::create_symlink(entry.path(), root / "res" / "scene" / entry.path().filename());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the function returns.
    std::ofstream(root / "res" / "scene" / "GameScene.csb", std::ios::binary) << fieldText;
    return root;
}

// The logo hands over to the field after 1.5 s; the run goes on past it.
TEST_F(DesktopGameRunTest, AHeadlessRunWhoseFieldCannotBeBuiltFails) {
    nlohmann::json renamed = layouttest::shippedLayout("GameScene.csb");
    // Points into the copy held by \"renamed\", so the change below alters that copy and not the
    // shipped file.
    nlohmann::json* navbar = layouttest::nodeAt(renamed, "navbar");
    ASSERT_NE(navbar, nullptr);
    (*navbar)["name"] = "navbar_renamed";
    // Read again without the change. The control case goes through the same dump() as the renamed
    // one, so the two differ by the node's name and not by their formatting.
    const std::string shipped = layouttest::shippedLayout("GameScene.csb").dump();
    // One layout that works and two that do not: one is valid JSON without a node the field needs,
    // the other stops halfway and cannot be parsed. For the latter just the file name is expected,
    // not the parser's wording.
    struct Case {
        const char* name;
        std::string field;
        int code;
        const char* layoutSays;  // the layout's own line, or null
    } cases[] = {
        {"shipped", shipped, 0, nullptr},
        {"a node renamed", renamed.dump(), 1, "GameScene.csb: missing node \"navbar\""},
        {"cut short", shipped.substr(0, shipped.size() / 2), 1, "GameScene.csb: "},
    };
    const std::string problem = "kubikatana: the battlefield could not be built";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resources, saved data, screenshot and stderr of a case share one root, so no case sees
        // what another left.
        const std::filesystem::path root = folder_ / c.name;
        resourcesWithField(root, c.field);
        // Runs the game as a separate program, since its exit code is part of what is checked. At
        // 60 frames a second, 150 frames are 2.5 s, well past the logo's 1.5 s.
        const kk::testing::ProgramResult run = kk::testing::runGameProgram(
            {"--headless", "--frames", "150", "--resources", root.string(), "--data-dir",
             (root / "data").string(), "--screenshot", (root / "last.png").string()},
            root / "stderr.txt");
        EXPECT_EQ(run.code, c.code) << run.said;
        // Compares two truths: the line about the battlefield has to be there when the code is not
        // 0, and has to be absent when it is.
        EXPECT_EQ(run.said.find(problem) != std::string::npos, c.code != 0) << run.said;
        if (c.layoutSays) {
            EXPECT_NE(run.said.find(c.layoutSays), std::string::npos) << run.said;
        }
        EXPECT_TRUE(std::filesystem::exists(root / "last.png")) << "the frame is still saved";
    }
}


// "--resources" relative to the working folder: every picture, font and sheet
// loads as from an absolute one, and nothing is reported missing or unreadable.
TEST_F(DesktopGameRunTest, ARelativeResourceFolderLoadsEveryPicture) {
    const std::filesystem::path root = std::filesystem::path(KK_RESOURCE_ROOT).lexically_normal();
    const std::filesystem::path cwd = std::filesystem::current_path();
    // Run from beside the folder, as "kubikatana --resources game" would be.
    std::filesystem::current_path(root.parent_path());
    const kk::testing::ProgramResult run = kk::testing::runGameProgram(
        {"--headless", "--frames", "600", "--past-tutorial", "--resources",
         root.filename().string(), "--data-dir", data()},
        folder_ / "stderr.txt");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(run.code, 0) << run.said;
    EXPECT_EQ(run.said, "");
}

// A shell's `ulimit -f` caps every file the game writes; its saves fail with
// EFBIG and are told as a full disk is, and the game runs to its end.
TEST_F(DesktopGameRunTest, AFileSizeLimitFailsTheSavesInsteadOfKillingTheGame) {
    struct Case {
        const char* what;
        const char* limit;  // for `ulimit -f`, in blocks
        bool saves;
    } cases[] = {
        {"no limit", "unlimited", true},
        {"a limit below one saved game", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path dataDir = folder_ / c.limit;
        // stderr comes back through a pipe, which no file-size limit applies to.
        const std::string command = std::string("(ulimit -f ") + c.limit + " && exec '" +
                                    KK_GAME_PROGRAM + "' --simulate 3 --past-tutorial --data-dir '" +
                                    dataDir.string() + "') 2>&1 >/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string said;
        char buffer[512];
        while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) said.append(buffer, got);
        const int status = ::pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << said;
        EXPECT_EQ(WEXITSTATUS(status), 0) << said;
        EXPECT_EQ(said.find("the game could not be saved") == std::string::npos, c.saves) << said;
    }
}

}  // namespace
}  // namespace kk::desktop
