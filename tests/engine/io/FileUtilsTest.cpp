#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/io/FileUtils.h"

namespace {

using engine::FileUtils;

// A resource root holding the same name at several levels, so the order of
// the lookup decides which one comes back.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::resetInstance();
        for (const char* name :
             {"a.txt", "res/a.txt", "res/scene/a.txt", "res/scene/scene_only.txt",
              "res/layer/b.txt", "elsewhere/c.txt"}) {
            std::string path = root_.file(name);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            testutil::TempFolder::writeBytes(path, name);
        }
        files().setResourceRoot(root_.path());
    }
    void TearDown() override { FileUtils::resetInstance(); }

    static FileUtils& files() { return FileUtils::instance(); }
    // The found path as a name under the root, "" when nothing was found.
    std::string found(const std::string& name) {
        std::string path = files().fullPathForFilename(name);
        if (path.empty()) return "";
        if (path.compare(0, root_.path().size() + 1, root_.path() + "/") != 0) return "@" + path;
        return path.substr(root_.path().size() + 1);
    }

    testutil::TempFolder root_;
};

TEST_F(FileUtilsTest, ResolvesSearchPathsInOrderThenTheRoot) {
    const struct {
        const char* name;
        std::vector<std::string> searchPaths;
        std::string lookup;
        std::string expected;  // under the root; "" for not found
    } cases[] = {
        {"first search path wins", {"res/scene", "res"}, "a.txt", "res/scene/a.txt"},
        {"order reversed", {"res", "res/scene"}, "a.txt", "res/a.txt"},
        {"search path before the root", {"res/layer", "res"}, "a.txt", "res/a.txt"},
        {"root when no search path has it", {"res/layer"}, "a.txt", "a.txt"},
        {"name with folders from the root", {"res/scene"}, "res/layer/b.txt", "res/layer/b.txt"},
        {"later search path", {"res", "res/layer"}, "b.txt", "res/layer/b.txt"},
        {"trailing slash on a search path",
         {"res/scene/"},
         "scene_only.txt",
         "res/scene/scene_only.txt"},
        {"no search paths", {}, "a.txt", "a.txt"},
        {"missing", {"res", "res/scene"}, "nowhere.txt", ""},
        {"a folder is not a file", {}, "res", ""},
        {"empty name", {"res"}, "", ""},
    };
    for (const auto& c : cases) {
        files().setSearchPaths(c.searchPaths);
        EXPECT_EQ(found(c.lookup), c.expected) << c.name;
        EXPECT_EQ(files().isFileExist(c.lookup), !c.expected.empty()) << c.name;
    }
}

TEST_F(FileUtilsTest, AbsoluteNamesAndSearchPathsAreTakenAsTheyAre) {
    files().setSearchPaths({"res"});
    std::string absolute = root_.file("elsewhere/c.txt");
    EXPECT_EQ(files().fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files().fullPathForFilename(root_.file("elsewhere/none.txt")), "");

    files().addSearchPath(root_.file("elsewhere"), true);
    EXPECT_EQ(found("c.txt"), "elsewhere/c.txt");
    files().addSearchPath("res/scene", true);
    EXPECT_EQ(found("a.txt"), "res/scene/a.txt");
}

// A root given relative to the working folder (a command line's
// "--resources ../game") finds relative paths; each found path, looked up
// again as a cache does before it reads the file, is the same file.
TEST_F(FileUtilsTest, APathFoundUnderARelativeRootFindsItselfAgain) {
    const std::filesystem::path cwd = std::filesystem::current_path();
    const std::filesystem::path parent = std::filesystem::path(root_.path()).parent_path();
    const std::string leaf = std::filesystem::path(root_.path()).filename().string();
    std::filesystem::current_path(parent);
    const struct {
        const char* what;
        std::string root;
    } cases[] = {
        {"a plain relative root", leaf},
        {"with a trailing slash", leaf + "/"},
        {"through ./", "./" + leaf},
        {"absolute", root_.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        files().setResourceRoot(c.root);
        files().setSearchPaths({"res/scene", "res"});
        for (const char* name : {"a.txt", "scene_only.txt", "res/layer/b.txt"}) {
            const std::string path = files().fullPathForFilename(name);
            ASSERT_FALSE(path.empty()) << name;
            EXPECT_EQ(files().fullPathForFilename(path), path) << name;
            EXPECT_TRUE(files().getStringFromFile(path).has_value()) << path;
        }
        EXPECT_EQ(files().fullPathForFilename(leaf + "/nowhere.txt"), "");
    }
    std::filesystem::current_path(cwd);
}

TEST_F(FileUtilsTest, ReadsWholeFilesByNameWithEveryByte) {
    files().setSearchPaths({"res"});
    std::string bytes("x\0y\r\n\xFF", 6);
    testutil::TempFolder::writeBytes(root_.file("res/binary.bin"), bytes);
    EXPECT_EQ(files().getStringFromFile("binary.bin"), bytes);
    auto data = files().getDataFromFile("binary.bin");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
    EXPECT_EQ(files().getStringFromFile("a.txt"), "res/a.txt");
    EXPECT_FALSE(files().getStringFromFile("nowhere.txt").has_value());
    EXPECT_FALSE(files().getDataFromFile("nowhere.txt").has_value());
}

TEST_F(FileUtilsTest, MissingFileNoticeGoesToStderrOnlyWhenOn) {
    for (bool on : {false, true}) {
        files().setPopupNotify(on);
        ::testing::internal::CaptureStderr();
        files().fullPathForFilename("not_there.png");
        files().fullPathForFilename("a.txt");
        std::string printed = ::testing::internal::GetCapturedStderr();
        if (on) {
            EXPECT_NE(printed.find("not_there.png"), std::string::npos) << printed;
            EXPECT_EQ(printed.find("a.txt"), std::string::npos) << printed;
            EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        } else {
            EXPECT_EQ(printed, "");
        }
    }
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnFirstUse) {
    std::string folder = root_.file("user/data");
    files().setWritablePath(folder);
    EXPECT_EQ(files().getWritablePath(), folder + "/");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", root_.file("xdg").c_str(), 1);
    std::string path = files().getWritablePath();
    if (saved) {
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(path, root_.file("xdg/kubikatana/"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(FileUtilsTest, WritesReplaceWholeFilesAndRemoveReportsWhatHappened) {
    std::string path = root_.file("out.txt");
    ASSERT_TRUE(files().writeStringToFile("first, longer content", path));
    ASSERT_TRUE(files().writeStringToFile(std::string("se\0cond", 7), path));
    EXPECT_EQ(testutil::TempFolder::readBytes(path), std::string("se\0cond", 7));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_FALSE(files().writeStringToFile("x", root_.file("no/such/folder/out.txt")));

    EXPECT_TRUE(files().removeFile(path));
    EXPECT_FALSE(files().removeFile(path));
    EXPECT_TRUE(files().createDirectories(root_.file("deep/er/folder")));
    EXPECT_TRUE(files().createDirectories(root_.file("deep/er/folder")));
    EXPECT_FALSE(files().createDirectories(root_.file("a.txt/inside")));
}

}  // namespace
