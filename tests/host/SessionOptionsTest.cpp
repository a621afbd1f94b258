// The command line of simulated, recorded and replayed runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/desktop/DesktopOptions.h"

namespace kk::desktop {
namespace {

TEST(SessionOptionsTest, ReadsHowLongWhatSeedAndWhichFiles) {
    struct Case {
        std::vector<std::string> args;
        std::optional<long> frames;
        bool drawsNothing;
        std::optional<uint32_t> seed;
        std::string record, replay;
    } cases[] = {
        {{"--simulate"}, 3600, true, std::nullopt, "", ""},
        {{"--simulate", "2.5"}, 150, true, std::nullopt, "", ""},
        {{"--simulate", "0.001"}, 1, true, std::nullopt, "", ""},
        {{"--simulate", "--frames", "7"}, 7, true, std::nullopt, "", ""},
        {{"--simulate", "--seed", "0"}, 3600, true, 0u, "", ""},
        {{"--seed", "4294967295", "--headless"}, 60, false, 4294967295u, "", ""},
        {{"--record", "a.replay"}, std::nullopt, false, std::nullopt, "a.replay", ""},
        // A replay runs to its own end unless told to stop sooner.
        {{"--replay", "a.replay", "--simulate"}, std::nullopt, true, std::nullopt, "", "a.replay"},
        {{"--replay", "a.replay", "--headless"}, std::nullopt, false, std::nullopt, "", "a.replay"},
        {{"--replay", "a.replay", "--simulate", "1", "--record", "b.replay"},
         60,
         true,
         std::nullopt,
         "b.replay",
         "a.replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " ... (" + std::to_string(c.args.size()) + " words)");
        std::string error;
        auto options = DesktopOptions::parse(c.args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->frameLimit(), c.frames);
        EXPECT_EQ(options->drawsNothing(), c.drawsNothing);
        EXPECT_EQ(options->seed, c.seed);
        EXPECT_EQ(options->record, c.record);
        EXPECT_EQ(options->replay, c.replay);
    }
}

TEST(SessionOptionsTest, AReplayKeepsOutOfThePlayersSavedGame) {
    std::string error;
    const std::string player = DesktopOptions::defaultDataDir();
    EXPECT_EQ(DesktopOptions::parse({"--simulate"}, error)->dataFolder(), player);
    EXPECT_EQ(DesktopOptions::parse({"--replay", "a"}, error)->dataFolder(), player + "/replay");
    EXPECT_EQ(DesktopOptions::parse({"--replay", "a", "--data-dir", "/d"}, error)->dataFolder(),
              "/d");
}

TEST(SessionOptionsTest, RefusesWhatCannotBeMeant) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--simulate", "0"}, "--simulate needs a number of seconds"},
        {{"--simulate", "-"}, "--simulate needs a number of seconds"},
        {{"--simulate", "ten"}, "--simulate needs a number of seconds"},
        {{"--simulate", "1e300"}, "--simulate needs a number of seconds"},
        {{"--simulate", "nan"}, "--simulate needs a number of seconds"},
        {{"--simulate", "5", "--frames", "10"}, "give one of them"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--seed", "12abc"}, "--seed needs a whole number"},
        {{"--replay", "a", "--seed", "3"}, "plays with its recorded seed"},
        {{"--record"}, "--record needs a value"},
        {{"--replay", ""}, "--replay needs a value"},
        {{"--record", "a", "--demo"}, "for the game itself"},
        {{"--replay", "a", "--layout", "GameScene.csb"}, "for the game itself"},
        {{"--replay", "a", "--record", "a"}, "write over the replay"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DesktopOptions::parse(c.args, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(SessionOptionsTest, TheHelpTellsHowToSimulateRecordAndReplay) {
    const std::string usage = DesktopOptions::usage();
    for (const char* option :
         {"--simulate [SECONDS]", "--seed N", "--record FILE", "--replay FILE"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace kk::desktop
