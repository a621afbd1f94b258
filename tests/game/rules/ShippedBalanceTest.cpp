// The shipped data still meets the balance targets for the reference player
// (the balance tool's model, tools/balance), so a change to a data file that
// breaks the game's pacing fails here and not only in a report.
#include <gtest/gtest.h>

#include "BalanceCheck.h"
#include "engine/io/FileUtils.h"

namespace {

TEST(ShippedBalanceTest, TheReferencePlayerMeetsEveryTarget) {
    engine::FileUtils::resetInstance();
    engine::FileUtils::instance().setResourceRoot(KK_RESOURCE_ROOT);
    engine::FileUtils::instance().setSearchPaths({"res", "res/json"});
    BalanceCheck balance;
    balance.run();
    EXPECT_TRUE(balance.firstBossInTime()) << balance.firstBoss();
    EXPECT_TRUE(balance.stageFiveInTime()) << balance.stageFive();
    EXPECT_TRUE(balance.endingInTime()) << balance.ending();
    EXPECT_TRUE(balance.prestigeHalvesTheRun())
        << balance.stageFiveAgain() << " against " << balance.stageFive();
    engine::FileUtils::resetInstance();
}

}  // namespace
