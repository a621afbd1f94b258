// Sharing on the desktop: which folder the picture goes to, how it is kept
// there without ever replacing a file, and what the window says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "host/desktop/services/DesktopNativeHost.h"
#include "host/desktop/services/DesktopNotice.h"
#include "host/desktop/services/DesktopPicturesFolder.h"
#include "host/desktop/services/DesktopSharedPicture.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/platform/NativeSupport.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

namespace fs = std::filesystem;

// 1'700'000'000, the harness's start, in UTC.
constexpr const char* kStampedName = "KubiKatana-20231114-221320.png";

std::string readAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Sets an environment variable for the test's length.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
        tzset();
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
        tzset();
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A home folder of its own, with the local time in UTC so names are known.
class DesktopShareTest : public shelltest::ShellTest {
protected:
    DesktopShareTest()
        : home_(fs::temp_directory_path() /
                ("kk-share-home-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          homeVariable_("HOME", home_.string()),
          configVariable_("XDG_CONFIG_HOME", ""),
          zoneVariable_("TZ", "UTC") {
        fs::remove_all(home_);
        fs::create_directories(home_);
        DesktopServices::install();
        picture_ = home_ / "share_sc.png";
        writeFile(picture_, "\x89PNG picture bytes");
    }
    ~DesktopShareTest() override {
        DesktopServices::install();
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }

    DesktopPicturesFolder::Environment environment() const { return {home_.string(), ""}; }

    std::string noticeText() {
        harness.stepFrames(1);
        engine::Node* notice = scene->getChildByName(DesktopNotice::kNodeName);
        if (!notice) return "";
        for (auto& child : notice->getChildren())
            if (auto* text = dynamic_cast<engine::ui::Text*>(child.get())) return text->getString();
        return "";
    }

    fs::path home_;
    ScopedVariable homeVariable_, configVariable_, zoneVariable_;
    fs::path picture_;
};

TEST_F(DesktopShareTest, TheUserDirsFileIsReadAsData) {
    const std::string home = "/home/kenji";
    struct Case {
        const char* what;
        std::string file;
        std::optional<std::string> folder;
    } cases[] = {
        {"home-relative", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home + "/Bilder"},
        {"absolute", "XDG_PICTURES_DIR=\"/srv/pictures/\"\n", "/srv/pictures"},
        {"among others and comments",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "  XDG_PICTURES_DIR = \"$HOME/Fotos\"  \r\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
         home + "/Fotos"},
        {"escaped quotes", "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", home + "/My \"Pics\""},
        {"the last good line wins",
         "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n"
         "XDG_PICTURES_DIR=broken\n",
         home + "/New"},
        {"commented out", "#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", std::nullopt},
        {"missing", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
        {"unquoted", "XDG_PICTURES_DIR=$HOME/Bilder\n", std::nullopt},
        {"unclosed quote", "XDG_PICTURES_DIR=\"$HOME/Bilder\n", std::nullopt},
        {"text after the quote", "XDG_PICTURES_DIR=\"$HOME/a\" \"$HOME/b\"\n", std::nullopt},
        {"relative", "XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"another variable", "XDG_PICTURES_DIR=\"$HOMEDIR/x\"\n", std::nullopt},
        {"a command is not run", "XDG_PICTURES_DIR=\"$(touch /tmp/kk-ran)\"\n", std::nullopt},
        {"the home folder itself switches it off", "XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
        {"a key that only starts the same", "XDG_PICTURES_DIR_OLD=\"$HOME/x\"\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopPicturesFolder::userDirsEntry(c.file, "XDG_PICTURES_DIR", home), c.folder)
            << c.what;
}

TEST_F(DesktopShareTest, ThePicturesFolderComesFromTheConfigFolder) {
    using DesktopPicturesFolder::locate;
    const std::string home = home_.string();
    EXPECT_EQ(locate({home, ""}), home + "/Pictures") << "no user-dirs file";

    writeFile(home_ / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(locate({home, ""}), home + "/Bilder");
    EXPECT_EQ(locate({home, "relative/config"}), home + "/Bilder")
        << "a relative XDG_CONFIG_HOME is ignored";

    writeFile(home_ / "elsewhere/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/shots\"\n");
    EXPECT_EQ(locate({home, (home_ / "elsewhere").string()}), "/srv/shots");
    EXPECT_EQ(locate({"", ""}), "") << "no home folder at all";
}

TEST_F(DesktopShareTest, TheCopyGetsATimeStampedNameAndNeverReplacesAFile) {
    const fs::path folder = home_ / "Pictures/new";
    auto first = DesktopSharedPicture::keep(picture_.string(), folder.string(), 1'700'000'000);
    ASSERT_TRUE(first.kept) << first.reason;
    EXPECT_EQ(first.path, (folder / kStampedName).string()) << "the folder is made when missing";
    EXPECT_EQ(readAll(first.path), readAll(picture_));

    // A file of the player's under the next name, and a link planted under the one after.
    const fs::path target = home_ / "target.txt";
    writeFile(target, "not to be written through");
    writeFile(folder / "KubiKatana-20231114-221320-2.png", "mine");
    fs::create_symlink(target, folder / "KubiKatana-20231114-221320-3.png");
    auto second = DesktopSharedPicture::keep(picture_.string(), folder.string(), 1'700'000'000);
    ASSERT_TRUE(second.kept) << second.reason;
    EXPECT_EQ(fs::path(second.path).filename(), "KubiKatana-20231114-221320-4.png");
    EXPECT_EQ(readAll(first.path), readAll(picture_));
    EXPECT_EQ(readAll(folder / "KubiKatana-20231114-221320-2.png"), "mine");
    EXPECT_EQ(readAll(target), "not to be written through");
}

TEST_F(DesktopShareTest, AFolderThatCannotTakeThePictureIsNamedWithTheReason) {
    writeFile(home_ / "a-file", "in the way");
    struct Case {
        const char* what;
        fs::path folder;
        std::string source;
        const char* reasonHas;
    } cases[] = {
        {"a file where the folder should be", home_ / "a-file", picture_.string(), "a-file"},
        {"a folder below a file", home_ / "a-file/below", picture_.string(), "a-file"},
        {"no picture to copy", home_ / "Pictures", (home_ / "gone.png").string(), "gone.png"},
        {"no home folder", "", picture_.string(), "主文件夹"},
    };
    for (const Case& c : cases) {
        auto outcome = DesktopSharedPicture::keep(c.source, c.folder.string(), 1'700'000'000);
        EXPECT_FALSE(outcome.kept) << c.what;
        EXPECT_NE(outcome.reason.find(c.reasonHas), std::string::npos)
            << c.what << ": " << outcome.reason;
    }
    EXPECT_FALSE(fs::exists(home_ / "Pictures" / kStampedName));

    if (::geteuid() != 0) {  // the superuser writes into read-only folders
        fs::create_directories(home_ / "locked");
        fs::permissions(home_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        auto outcome = DesktopSharedPicture::keep(picture_.string(), (home_ / "locked").string(),
                                                  1'700'000'000);
        EXPECT_FALSE(outcome.kept);
        EXPECT_NE(outcome.reason.find("locked"), std::string::npos) << outcome.reason;
        fs::permissions(home_ / "locked", fs::perms::owner_all);
    }
}

TEST_F(DesktopShareTest, TheWindowSaysWhereThePictureWentOrWhyNot) {
    writeFile(home_ / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    NativeSupport::getInstance()->openShare(picture_.string(), "share text");
    const fs::path kept = home_ / "Bilder" / kStampedName;
    EXPECT_EQ(readAll(kept), readAll(picture_));
    EXPECT_EQ(noticeText(), DesktopNativeHost::kSharedText + kept.string());

    fs::remove_all(home_ / "Bilder");
    writeFile(home_ / "Bilder", "a file, not a folder");
    NativeSupport::getInstance()->openShare(picture_.string(), "share text");
    const std::string failed = noticeText();
    EXPECT_EQ(failed.rfind(DesktopNativeHost::kShareFailedText, 0), 0u) << failed;
    EXPECT_NE(failed.find((home_ / "Bilder").string()), std::string::npos) << failed;
    EXPECT_EQ(scene->getChildrenCount(), 2u) << "the second notice took the first one's place";
}

TEST_F(DesktopShareTest, TheNoticeLeavesByItself) {
    ASSERT_TRUE(DesktopNotice::show("shown", 2.0f));
    harness.stepSeconds(1.5);
    EXPECT_NE(scene->getChildByName(DesktopNotice::kNodeName), nullptr);
    harness.stepSeconds(1.0);
    EXPECT_EQ(scene->getChildByName(DesktopNotice::kNodeName), nullptr);
}

}  // namespace
