// The bot on the real game for its first minutes: it plays the tutorial as
// the story asks, then the first stages at the reference player's pace, by
// taps alone, and nothing it holds ever goes below zero.
#include <gtest/gtest.h>

#include "tools/bot/BotReport.h"
#include "tools/bot/BotRun.h"

namespace kk::bot {
namespace {

TEST(BotShortRunTest, PlaysTheTutorialAndReachesTheThirdStage) {
    desktop::DesktopOptions options;
    options.seed = 7;
    BotRun::prepareResources(options);
    ReferencePlayer chooser{PlayerSettings{}};
    BotSettings settings;
    // Nine minutes of the first session: the story and two stage bosses.
    settings.hours = 0.15;
    BotResult result;
    std::string error;
    ASSERT_TRUE(BotRun::playGame(options, settings, chooser, result, error)) << error;

    EXPECT_GE(result.tutorialSeconds, 0) << "the tutorial never ended";
    EXPECT_GE(BotReport::timeToStage(result.firstRun, 3), 0) << "stage 3 was never reached";
    EXPECT_LE(BotReport::timeToStage(result.firstRun, 2), BalanceTargets::kFirstBossSeconds);
    EXPECT_GE(result.battlesWon, 2);
    EXPECT_EQ(result.battlesLost, 0);
    EXPECT_GT(result.purchases, 0);
    EXPECT_TRUE(result.negatives.empty()) << result.negatives.front();
    EXPECT_TRUE(result.stuck.empty()) << result.stuck;
}

}  // namespace
}  // namespace kk::bot
