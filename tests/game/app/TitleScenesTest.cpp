// The logo at launch and the eye-catch after a prestige, both handing over
// to a new game scene.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Label.h"
#include "game/app/AppDelegate.h"
#include "game/app/EyeCatchScene.h"
#include "game/app/LogoScene.h"
#include "game/app/TitleArtwork.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/WaitingMark.h"
#include "tests/game/ui/DamagedLayouts.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

class TitleScenesTest : public shelltest::ShellTest {
protected:
    TitleScenesTest() { DesktopServices::install(); }
    ~TitleScenesTest() override { DesktopServices::install(); }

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

// The eye-catch's five seconds are timed, not a hang: its mark runs the whole time, a different
// dot lit at each step, and the logo breathes.
TEST_F(TitleScenesTest, TheEyeCatchIsAliveThroughItsWait) {
    engine::Director::getInstance()->replaceScene(EyeCatchScene::createScene());
    harness.stepFrames(1);
    engine::Node* layer = running()->getChildren().front().get();
    engine::Node* mark = layer->getChildByName(WaitingMark::kName);
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->getChildrenCount(), 3u);
    auto brightest = [mark] {
        size_t lit = 0;
        for (size_t i = 1; i < 3; ++i)
            if (mark->getChildren()[i]->getOpacity() > mark->getChildren()[lit]->getOpacity())
                lit = i;
        return lit;
    };
    std::set<size_t> litDots;
    std::set<float> logoScales;
    engine::Node* logo =
        layer->getChildren().front()->getChildByName("Panel_bg")->getChildByName("logo");
    ASSERT_NE(logo, nullptr);
    harness.stepSeconds(WaitingMark::kStepSeconds / 2);  // a dot at its brightest
    for (int step = 0; step < 12; ++step) {
        harness.stepSeconds(WaitingMark::kStepSeconds);
        litDots.insert(brightest());
        logoScales.insert(logo->getScaleX());
    }
    EXPECT_EQ(litDots.size(), 3u) << "the mark does not run";
    EXPECT_GT(logoScales.size(), 3u) << "the logo stands still";
    EXPECT_FALSE(inTransition()) << "the wait keeps its five seconds";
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

// With a field that cannot be built, either title scene stays, silent, and
// tells the player the game files are damaged; it does not try again.
TEST_F(TitleScenesTest, ATitleSceneStaysWithTheNoticeWhenTheFieldCannotBeBuilt) {
    struct Case {
        const char* scene;
        engine::RefPtr<engine::Scene> (*make)();
        double handOver;
    } cases[] = {
        {"logo", &LogoScene::createScene, LogoScene::kShowSeconds},
        {"eye-catch", &EyeCatchScene::createScene, EyeCatchScene::kShowSeconds},
    };
    layouttest::LayoutOverrides overrides;
    overrides.writeRenamed("GameScene.csb", "skil_banner/btn_skil3/bar");
    for (const Case& c : cases) {
        auto title = c.make();
        engine::Director::getInstance()->replaceScene(title);
        ::testing::internal::CaptureStderr();
        harness.stepSeconds(c.handOver + 1.0);
        harness.stepSeconds(10.0);
        const std::string said = ::testing::internal::GetCapturedStderr();
        const std::string complaint = "GameScene.csb: missing node \"skil_banner/btn_skil3/bar\"";
        const size_t first = said.find(complaint);
        EXPECT_NE(first, std::string::npos) << c.scene << " said: " << said;
        EXPECT_EQ(said.find(complaint, first + 1), std::string::npos) << c.scene << ": tried again";

        EXPECT_EQ(running(), title.get()) << c.scene;
        EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying()) << c.scene;
        auto* notice = dynamic_cast<engine::Label*>(harness.findNode(TitleArtwork::kNoticeName));
        ASSERT_NE(notice, nullptr) << c.scene;
        EXPECT_EQ(notice->getString(), TitleArtwork::kDamagedNotice);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_GT(notice->getContentSize().width, 200) << "the text is drawn";
    }
}

}  // namespace
