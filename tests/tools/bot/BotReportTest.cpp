// The bot's verdict on the pacing targets: a target the run reached late is
// missed, one it had no time to reach is not judged, and the second run is
// measured against half the first.
#include <gtest/gtest.h>

#include "tools/bot/BotReport.h"
#include "tools/bot/BotRun.h"

namespace kk::bot {
namespace {

class BotReportTest : public ::testing::Test {
protected:
    // The model reads the shipped tables even when it is not played.
    void SetUp() override { BotRun::prepareResources({}); }
};

BotStage at(int stage, int64_t seconds) {
    BotStage s;
    s.stage = stage;
    s.seconds = seconds;
    return s;
}

struct TargetCase {
    const char* what;
    std::vector<BotStage> firstRun, secondRun;
    int64_t prestigeSecond;
    int64_t seconds;
    bool passed;
};

TEST_F(BotReportTest, JudgesOnlyTheTargetsTheRunHadTimeFor) {
    const std::vector<TargetCase> cases = {
        {"all in time", {at(2, 60), at(5, 4 * 3600)}, {at(5, 3600)}, 4 * 3600, 6 * 3600, true},
        {"a short run", {at(2, 60), at(3, 240)}, {}, -1, 3600, true},
        {"first boss late", {at(2, 20 * 60)}, {}, -1, 3600, false},
        {"first boss never", {}, {}, -1, 3600, false},
        {"stage 5 late", {at(2, 60), at(5, 10 * 3600)}, {}, -1, 11 * 3600, false},
        {"second run too slow",
         {at(2, 60), at(5, 3 * 3600)},
         {at(5, 2 * 3600)},
         3 * 3600,
         6 * 3600,
         false},
        {"second run cut short", {at(2, 60), at(5, 3 * 3600)}, {}, 3 * 3600, 3 * 3600 + 60, true},
        {"second run never", {at(2, 60), at(5, 3 * 3600)}, {}, 3 * 3600, 6 * 3600, false},
    };
    const BalanceCheck model;
    const BotSettings settings;
    for (const TargetCase& c : cases) {
        BotResult result;
        result.firstRun = c.firstRun;
        result.secondRun = c.secondRun;
        result.prestigeSecond = c.prestigeSecond;
        result.seconds = c.seconds;
        EXPECT_EQ(BotReport(model, result, settings).passed(), c.passed) << c.what;
    }
}

TEST_F(BotReportTest, AnythingBelowZeroOrABotLostFails) {
    const BalanceCheck model;
    const BotSettings settings;
    BotResult result;
    result.firstRun = {at(2, 60)};
    result.seconds = 600;
    ASSERT_TRUE(BotReport(model, result, settings).passed());
    BotResult negative = result;
    negative.negatives.push_back("heads below zero at 300 s");
    EXPECT_FALSE(BotReport(model, negative, settings).passed());
    BotResult lost = result;
    lost.stuck = "no battlefield for ten minutes";
    EXPECT_FALSE(BotReport(model, lost, settings).passed());
}

}  // namespace
}  // namespace kk::bot
