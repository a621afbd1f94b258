// A damaged data file still gives no records, but it is no longer silent: one
// stderr line names the file and gives the parser's reason. Files that parse,
// however odd their members, are read leniently and without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/FileUtils.h"
#include "game/rules/MasterData.h"

namespace {

namespace fs = std::filesystem;

// Each test works on its own temporary resource root, which holds four shipped data files but no
// boss.json. The tests supply or withhold that one file, so the single stderr line they expect can
// only be about it.
class DataFileMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the directory name, so two tests of this class never
        // share files, even when they run at the same time in separate processes.
        root_ = fs::temp_directory_path() /
                ("kk_data_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(root_ / "json");
        engine::FileUtils::resetInstance();
        // The root and search path belong to a process-wide instance and would outlast the test,
        // which is why TearDown resets it again.
        engine::FileUtils::instance().setResourceRoot(root_.string());
        engine::FileUtils::instance().setSearchPaths({"json"});
        for (const char* name :
             {"player1_params.json", "player2_params.json", "player3_params.json", "item.json"})
            copyShipped(name);
    }
    void TearDown() override {
        engine::FileUtils::resetInstance();
        // The error_code overload reports a failed removal through its argument instead of
        // throwing, so a leftover directory does not fail a test whose checks have passed.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // copy_file without options refuses to overwrite, so a name can be copied only once into a
    // directory.
    void copyShipped(const char* name) {
        fs::copy_file(fs::path(KK_RESOURCE_ROOT) / "res/json" / name, root_ / "json" / name);
    }
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before the caller loads it. Binary mode keeps the bytes as given.
    void write(const char* name, const std::string& text) {
        std::ofstream(root_ / "json" / name, std::ios::binary) << text;
    }

    fs::path root_;
};

TEST_F(DataFileMessageTest, ADamagedFileIsNamedWithTheParsersReason) {
    struct Case {
        const char* why;
        std::string text;
        const char* reason;
    };
    // Each reason is only a fragment of the parser's message. The last text closes all its 300
    // brackets, so it fails for its depth and not for being cut off.
    const Case cases[] = {
        {"cut off", "[{\"id\": 1, \"hp\": 40", "unexpected end of input"},
        {"a trailing comma", "[{\"id\": 1},]", "parse error at line 1"},
        {"empty", "", "unexpected end of input"},
        {"not JSON", "boss 1: 400 hp", "syntax error"},
        {"nested too deeply", std::string(300, '[') + std::string(300, ']'), "nested deeper"},
    };
    for (const Case& c : cases) {
        write("boss.json", c.text);
        MasterData data;
        ::testing::internal::CaptureStderr();
        data.loadShippedFiles();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(data.bosses().empty()) << c.why;
        // The 21 artifacts come from the shipped item.json, which shows that a failed boss file
        // does not stop the rest of the load.
        EXPECT_EQ(data.artifactCount(), 21) << c.why;  // the other files are read as ever
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.why << ": " << said;
        EXPECT_NE(said.find("\"boss.json\""), std::string::npos) << c.why << ": " << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.why << ": " << said;
        fs::remove(root_ / "json" / "boss.json");
    }
}

// SetUp never copies boss.json, so nothing has to be removed here. The message has the same
// one-line form but gives "not found" in place of a parser's reason.
TEST_F(DataFileMessageTest, AMissingFileIsNamedToo) {
    MasterData data;
    ::testing::internal::CaptureStderr();
    data.loadShippedFiles();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(data.bosses().empty());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("\"boss.json\" gives no records: not found"), std::string::npos) << said;
}

// Values of the wrong type become 0 or an empty text, and numbers are cut toward zero: 7.9 gives 7
// and -2.5 gives -2, not -3. The stage of 1e20 stops at the largest int. Both records stay in the
// list.
TEST_F(DataFileMessageTest, OddMembersAreReadLenientlyAndSilently) {
    write("boss.json",
          "[{\"id\": 7.9, \"hp\": \"many\", \"stage\": 1e20, \"name\": 5}, {\"id\": -2.5}]");
    MasterData data;
    ::testing::internal::CaptureStderr();
    data.loadShippedFiles();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(data.bosses().size(), 2u);
    const ModelBoss& odd = *data.bosses()[0];
    EXPECT_EQ(odd.id, 7);
    EXPECT_EQ(odd.hp, 0.0);
    EXPECT_EQ(odd.stage, 2147483647);
    EXPECT_EQ(odd.name, "");
    EXPECT_EQ(data.bosses()[1]->id, -2);
}

}  // namespace
