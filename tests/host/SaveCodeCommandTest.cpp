// Carrying a saved game to another machine with the desktop program's
// command line: a played game exported on one data folder and imported on
// another is the same game; a damaged code changes nothing and says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"

extern char** environ;

namespace {

class SaveCodeCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kk_save_code_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    struct Run {
        int status = -1;
        std::string output;
    };
    // Runs the desktop program with these arguments, stdin from `input`.
    Run run(std::vector<std::string> args, const std::string& input = "") const {
        const std::string in = (folder_ / "stdin").string();
        const std::string out = (folder_ / "output").string();
        std::ofstream(in) << input;
        args.insert(args.begin(), KK_GAME_PROGRAM);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        Run result;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        std::ifstream text(out);
        result.output.assign(std::istreambuf_iterator<char>(text), {});
        return result;
    }
    std::string dir(const char* name) const {
        std::filesystem::create_directories(folder_ / name);
        return (folder_ / name).string();
    }
    static engine::KeyValueStore storeIn(const std::string& dataDir) {
        engine::KeyValueStore store(dataDir);
        store.load();
        return store;
    }

    std::filesystem::path folder_;
};

TEST_F(SaveCodeCommandTest, APlayedGameMovesToAnotherFolderWhole) {
    const std::string home = dir("home");
    const Run played = run({"--headless", "--data-dir", home, "--stage", "4", "--frames", "120"});
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string codeFile = (folder_ / "code.txt").string();
    const Run exported = run({"--data-dir", home, "--export-save", codeFile});
    ASSERT_EQ(exported.status, 0) << exported.output;

    const std::string away = dir("away");
    const Run other = run({"--headless", "--data-dir", away, "--frames", "30"});
    ASSERT_EQ(other.status, 0) << other.output;
    const Run imported = run({"--data-dir", away, "--import-save", codeFile});
    ASSERT_EQ(imported.status, 0) << imported.output;
    EXPECT_EQ(storeIn(away).values(), storeIn(home).values());
    EXPECT_EQ(storeIn(away).getInt(keys::now_stage), 4);

    // The same through the terminal: printed, then pasted back in.
    const Run printed = run({"--data-dir", home, "--export-save", "-"});
    ASSERT_EQ(printed.status, 0);
    const std::string third = dir("third");
    const Run pasted = run({"--data-dir", third, "--import-save", "-"}, printed.output);
    ASSERT_EQ(pasted.status, 0) << pasted.output;
    EXPECT_EQ(storeIn(third).values(), storeIn(home).values());
}

TEST_F(SaveCodeCommandTest, ARefusedCodeLeavesTheSavedGameAsItWas) {
    const std::string home = dir("home");
    ASSERT_EQ(run({"--headless", "--data-dir", home, "--frames", "30"}).status, 0);
    const std::string before = [&] {
        std::ifstream in(home + "/savedata.kvs", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const struct {
        const char* what;
        std::string code;
    } cases[] = {{"not a code", "hello"}, {"cut short", "KKSAVE1.eNpj9PYOC2ZkYGBgZ4CAIiC"}};
    for (const auto& c : cases) {
        const Run refused = run({"--data-dir", home, "--import-save", "-"}, c.code);
        EXPECT_EQ(refused.status, 1) << c.what;
        EXPECT_NE(refused.output.find("nothing changed"), std::string::npos) << refused.output;
        std::ifstream in(home + "/savedata.kvs", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before) << c.what;
    }
    const Run missing = run({"--data-dir", home, "--import-save", (folder_ / "none").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("cannot read"), std::string::npos);
    const Run empty = run({"--data-dir", dir("empty"), "--export-save", "-"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.output.find("no saved game"), std::string::npos);
}

}  // namespace
