// The bot's place on the desktop game's command line.
#include <gtest/gtest.h>

#include "host/desktop/DesktopOptions.h"

namespace kk::desktop {
namespace {

TEST(BotOptionsTest, BotHoursRunTheSimulation) {
    std::string error;
    auto options = DesktopOptions::parse({"--bot", "7.5", "--seed", "3"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->botHours, 7.5);
    EXPECT_TRUE(options->simulate);
    EXPECT_NE(DesktopOptions::usage().find("--bot HOURS"), std::string::npos);
}

TEST(BotOptionsTest, RefusesBadBotLines) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bot"},
        {"--bot", "0"},
        {"--bot", "-2"},
        {"--bot", "2h"},
        {"--bot", "1e30"},
        {"--bot", "1", "--replay", "a.replay"},
        {"--bot", "1", "--record", "a.replay"},
        {"--bot", "1", "--frames", "60"},
        {"--bot", "1", "--simulate", "60"},
        {"--bot", "1", "--demo"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(DesktopOptions::parse(args, error)) << args.size() << " " << args.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace kk::desktop
