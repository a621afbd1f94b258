// The desktop game's command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "host/desktop/DesktopOptions.h"

namespace kk::desktop {
namespace {

TEST(DesktopOptionsTest, ReadsEveryOption) {
    std::string error;
    auto options = DesktopOptions::parse(
        {"--data-dir", "/tmp/d", "--resources", "/r", "--headless", "--frames", "120",
         "--screenshot", "shot.png", "--layout", "GameScene.csb"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->resourceRoot, "/r");
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frameLimit(), 120);
    EXPECT_EQ(options->screenshot, "shot.png");
    EXPECT_EQ(options->layout, "GameScene.csb");
    EXPECT_FALSE(options->help);
}

TEST(DesktopOptionsTest, FrameLimitDefaultsByMode) {
    std::string error;
    EXPECT_EQ(DesktopOptions::parse({}, error)->frameLimit(), std::nullopt);
    EXPECT_EQ(DesktopOptions::parse({"--headless"}, error)->frameLimit(), 60);
    EXPECT_TRUE(DesktopOptions::parse({"--help"}, error)->help);
}

TEST(DesktopOptionsTest, RefusesBadCommandLines) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--frames", "99999999999999999999"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--screenshot"},
        {"--fullscreen"},
        {"headless"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(DesktopOptions::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(DesktopOptionsTest, DataFolderFollowsXdg) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(DesktopOptions::defaultDataDir(), "/data/home/kubikatana");
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as XDG says
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DesktopOptions::defaultDataDir(), "/home/player/.local/share/kubikatana");
    if (saved)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace kk::desktop
