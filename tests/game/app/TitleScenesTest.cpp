// The logo at launch and the eye-catch after a prestige, both handing over
// to a new game scene.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "game/app/EyeCatchScene.h"
#include "game/app/LogoScene.h"
#include "game/platform/HostServices.h"
#include "game/rules/SavedKeys.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

class TitleScenesTest : public shelltest::ShellTest {
protected:
    TitleScenesTest() { HostServices::resetToDesktop(); }
    ~TitleScenesTest() override { HostServices::resetToDesktop(); }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static bool inTransition() { return running() && running()->isTransition(); }
    static bool gameRuns() { return running() && running()->getName() == "GameScene"; }
};

TEST_F(TitleScenesTest, LogoHandsOverToTheGameAfterOneAndAHalfSeconds) {
    ASSERT_TRUE(harness.start(std::make_unique<AppDelegate>()));
    harness.stepSeconds(1.4);
    EXPECT_FALSE(inTransition());
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    harness.stepSeconds(0.2);
    EXPECT_TRUE(inTransition());
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    harness.stepSeconds(0.6);
    EXPECT_TRUE(gameRuns());
}

TEST_F(TitleScenesTest, OneLongFrameHandsOverOnceAndLaterFramesDoNothing) {
    engine::Director::getInstance()->replaceScene(LogoScene::createScene());
    harness.stepFrames(1);
    harness.stepFrames(1, 2.0f);
    harness.stepFrames(1);
    ASSERT_TRUE(inTransition());
    auto* transition = static_cast<engine::TransitionScene*>(running());
    engine::Scene* game = transition->incoming();
    harness.stepFrames(1, 2.0f);
    harness.stepFrames(3);
    EXPECT_EQ(running(), game) << "no second game scene";
}

TEST_F(TitleScenesTest, WithMusicOffTheLogoHandsOverInSilence) {
    harness.store().setBool(keys::bgm_off, true);
    engine::Director::getInstance()->replaceScene(LogoScene::createScene());
    harness.stepSeconds(2.5);
    EXPECT_TRUE(gameRuns());
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
}

TEST_F(TitleScenesTest, EyeCatchShowsFiveSecondsAndLeavesTheMusicAlone) {
    engine::Director::getInstance()->replaceScene(EyeCatchScene::createScene());
    harness.stepFrames(1);
    EXPECT_EQ(running()->getName(), EyeCatchScene::kSceneName);
    harness.stepSeconds(4.8);
    EXPECT_FALSE(inTransition());
    harness.stepSeconds(0.3);
    EXPECT_TRUE(inTransition());
    harness.stepSeconds(0.6);
    EXPECT_TRUE(gameRuns());
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
}

TEST_F(TitleScenesTest, OnATabletBothScenesSitFurtherRight) {
    struct Case {
        bool tablet;
        float x;
    } cases[] = {{false, 0}, {true, 106}};
    for (const Case& c : cases) {
        harness.store().setBool(keys::device_ipad, c.tablet);
        auto logo = LogoScene::createScene();
        auto eyeCatch = EyeCatchScene::createScene();
        EXPECT_EQ(logo->getChildren().front()->getPositionX(), c.x);
        EXPECT_EQ(eyeCatch->getChildren().front()->getPositionX(), c.x);
        EXPECT_EQ(logo->getChildren().front()->getPositionY(), 0);
    }
}

}  // namespace
