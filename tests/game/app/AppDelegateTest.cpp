// Launch, going to the background and coming back.
#include <gtest/gtest.h>

#include <memory>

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
