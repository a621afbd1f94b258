// Launch, going to the background and coming back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "game/app/LogoScene.h"
#include "game/platform/ADFMovieReward.h"
#include "game/platform/BuildSettings.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/TopBarLayer.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

class AppDelegateTest : public shelltest::ShellTest {
protected:
    AppDelegateTest() { DesktopServices::install(); }
    ~AppDelegateTest() override { DesktopServices::install(); }

    void launch() {
        ASSERT_TRUE(harness.start(std::make_unique<AppDelegate>()));
        harness.stepFrames(1);
    }
    engine::KeyValueStore& store() { return harness.store(); }
};

TEST_F(AppDelegateTest, LaunchSetsTheSearchPathsStartsTheServicesAndShowsTheLogo) {
    launch();
    EXPECT_EQ(engine::FileUtils::instance().searchPaths(),
              (std::vector<std::string>{"res", "res/scene", "res/layer", "res/json", "res/font",
                                        "res/sound", "res/Sprites"}));
    EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(Adfurikun::ADFMovieReward::isPrepared(build_settings::adfurikun_app_id));
    auto* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_TRUE(running);
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_TRUE(dynamic_cast<LogoScene*>(running->getChildren().front().get()));
}

// A saved game edited by hand, or left by a faulty build: the launch reads
// it through the range check before anything shows it, and says so once.
TEST_F(AppDelegateTest, LaunchBringsSavedValuesIntoWhatTheGameCanReach) {
    store().setDouble(keys::money, -1e6);
    store().setInt(KeyPattern::format(keys::player_level, 1), -100);
    store().setInt(KeyPattern::format(keys::boss_ticket, 3), 4);
    TopBarLayer::destroyInstance();
    ::testing::internal::CaptureStderr();
    launch();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(TopBarLayer::getInstance()->moneyText(), "0k");
    EXPECT_EQ(store().getDouble(keys::money, -1), 0);
    EXPECT_EQ(store().getInt(KeyPattern::format(keys::player_level, 1)), 1);
    EXPECT_EQ(store().getInt(KeyPattern::format(keys::boss_ticket, 3)), 4);
    EXPECT_NE(said.find("money = -1000000"), std::string::npos) << said;
    EXPECT_NE(said.find("player1_level = -100"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "said once: " << said;
}

TEST_F(AppDelegateTest, SuspendSavesHeadsAndTheTimeInOneFlush) {
    launch();
    TopBarLayer::getInstance()->setMoney(777);
    engine::AudioEngine::instance().playBackgroundMusic("maintheme.mp3", true);
    uint64_t before = store().generation();

    harness.sendToBackground();
    EXPECT_EQ(store().generation(), before + 1);
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPaused());
    harness.reloadStore();
    EXPECT_EQ(store().getDouble(keys::money, 0), 777);
    EXPECT_EQ(store().getInt(keys::background_time, 0), 1'700'000'000);
}

TEST_F(AppDelegateTest, ResumeRaisesWillEnterForegroundAndEachSuspendStampsAnew) {
    launch();
    int* resumes = countEvents(events::will_enter_foreground);
    engine::AudioEngine::instance().playBackgroundMusic("maintheme.mp3", true);

    harness.sendToBackground();
    harness.advanceClock(600);
    harness.bringToForeground();
    EXPECT_EQ(*resumes, 1);
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());

    harness.advanceClock(30);
    harness.sendToBackground();
    harness.bringToForeground();
    EXPECT_EQ(*resumes, 2);
    harness.reloadStore();
    EXPECT_EQ(store().getInt(keys::background_time, 0), 1'700'000'630);
}

TEST_F(AppDelegateTest, NoFrameRunsWhileSuspended) {
    launch();
    uint64_t frames = engine::Director::getInstance()->getTotalFrames();
    harness.sendToBackground();
    harness.stepFrames(10);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames);
    harness.bringToForeground();
    harness.stepFrames(10);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames + 10);
}

}  // namespace
