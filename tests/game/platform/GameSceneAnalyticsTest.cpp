// The game scene reports its screen name to the host's analytics once its
// set-up is complete.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/platform/NativeHost.h"
#include "game/platform/NativeSupport.h"
#include "tests/game/battle/FieldFixture.h"

namespace kk::testing {
namespace {

class ScreenRecordingHost : public NativeHost {
public:
    explicit ScreenRecordingHost(std::vector<std::string>& screens) : screens_(screens) {}
    void openShare(const std::string&, const std::string&) override {}
    bool checkSharePermission() override { return false; }
    void grantPermission() override {}
    void openReview() override {}
    void sendAnalyticsScreen(const std::string& screenName) override {
        screens_.push_back(screenName);
    }

private:
    std::vector<std::string>& screens_;
};

class GameSceneAnalyticsTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        NativeSupport::installHost(std::make_unique<ScreenRecordingHost>(screens));
    }

    std::vector<std::string> screens;
};

TEST_F(GameSceneAnalyticsTest, EachSetUpReportsTheSceneOnce) {
    using Strings = std::vector<std::string>;
    start();  // a first run, with the tutorial
    EXPECT_EQ(screens, Strings{"GameScene"});

    restartProcess();
    preparePastTutorial(4);
    start();
    harness_->stepSeconds(6.0);
    EXPECT_EQ(screens, (Strings{"GameScene", "GameScene"}));
}

}  // namespace
}  // namespace kk::testing
