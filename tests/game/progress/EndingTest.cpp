// The ending, played headless through the real game scene's restart and the
// real ending scene: the music fading out, the picture's steps, the scroll,
// buttons that wait for the whole sequence, the way back through the
// eye-catch into a new field, the host's review page, silence with music off
// and a damaged layout that still leads on into the game.
#include <gtest/gtest.h>

#include "game/rules/SavedKeys.h"
#include "tests/game/progress/EndingFixture.h"
#include "tests/game/ui/DamagedLayouts.h"

namespace kk::testing {
namespace {

constexpr double kWholeSequence = EndingScene::kStartSeconds +
                                  EndingScene::kPictureSteps * EndingScene::kPictureStepSeconds +
                                  EndingScene::kScrollSeconds + EndingScene::kButtonsFadeSeconds;

class EndingSceneTest : public EndingTest {
protected:
    void SetUp() override {
        EndingTest::SetUp();
        preparePastTutorial(1);
        start();
    }
    // The ending on its own, entered at once, so its clock starts at 0.
    void showEnding() {
        auto ending = EndingScene::createScene();
        ASSERT_TRUE(ending);
        engine::Director::getInstance()->replaceScene(ending);
        harness_->stepFrames(1, 0.0f);
        ASSERT_EQ(runningName(), EndingScene::kSceneName);
        shownAtFrame_ = harness_->framesStepped();
    }
    // Steps on to that many seconds after the ending came in, taps included.
    void stepTo(double seconds) {
        const auto target = shownAtFrame_ + static_cast<uint64_t>(seconds / Harness::kFrame + 0.5);
        if (target > harness_->framesStepped())
            harness_->stepFrames(static_cast<int>(target - harness_->framesStepped()));
    }
    // Whether a tap on the review button acts now, reaching the host.
    bool reviewTakesATap() {
        const int before = reviews;
        EXPECT_TRUE(harness_->tapNode("btn_review") || !endingNode("Panel_ui")->isVisible());
        return reviews > before;
    }

    uint64_t shownAtFrame_ = 0;
};

TEST_F(EndingSceneTest, PictureStepsScrollAndButtonsComeInTheirOrder) {
    showEnding();
    const float height = messageHeight();
    EXPECT_GT(height, 1136.0f) << "the message is longer than the screen";
    EXPECT_FLOAT_EQ(messageY(), -height);
    EXPECT_FALSE(endingNode("Panel_ui")->isVisible());

    struct Checkpoint {
        double at;  // seconds since the ending came in
        int pictureOpacity;
        float scrolled;  // share of the message's height moved up
        bool buttonsShown;
        bool buttonsTakeTaps;
    } checkpoints[] = {
        {0.9, 0, 0, false, false},
        {1.1, 0, 0, false, false},
        {1.9, 51, 0, false, false},
        {2.7, 102, 0, false, false},
        {3.5, 153, 0, false, false},
        {4.3, 204, 0, false, false},
        {5.1, 255, 0.1f / 130, false, false},
        {5.0 + 65, 255, 0.5f, false, false},
        {5.0 + 129.9, 255, 129.9f / 130, false, false},
        // Shown and fading in, but not yet to be pressed.
        {135.2, 255, 1, true, false},
        {kWholeSequence - 0.1, 255, 1, true, false},
        {kWholeSequence + 0.1, 255, 1, true, true},
    };
    for (const Checkpoint& c : checkpoints) {
        stepTo(c.at);
        SCOPED_TRACE(::testing::Message() << "at " << c.at << " s");
        EXPECT_EQ(endingNode("Panel_bg/bg")->getOpacity(), c.pictureOpacity);
        EXPECT_NEAR(messageY(), -height * (1 - c.scrolled), 0.5f + height / 130 / 30);
        EXPECT_EQ(endingNode("Panel_ui")->isVisible(), c.buttonsShown);
        EXPECT_EQ(reviewTakesATap(), c.buttonsTakeTaps);
        ASSERT_EQ(runningName(), EndingScene::kSceneName) << "the ending stays";
    }
    EXPECT_EQ(endingNode("Panel_ui")->getOpacity(), 255);
    // The message's x never moved.
    EXPECT_FLOAT_EQ(endingNode("Panel_main/Panel_msg")->getPositionX(), 0);
    EXPECT_EQ(reviews, 1);
    // A second review is taken as well: the ending stays with its buttons.
    EXPECT_TRUE(reviewTakesATap());
}

TEST_F(EndingSceneTest, TheEndingMusicStartsAfterASecondOnceAtFullVolume) {
    audio().setBackgroundMusicVolume(0.0f);  // where the restart's fade left it
    showEnding();
    harness_->stepSeconds(0.95);
    EXPECT_TRUE(music.empty());
    harness_->stepSeconds(0.1);
    EXPECT_EQ(music, (std::vector<MusicStart>{{EndingScene::kEndingMusic, false}}));
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    harness_->stepSeconds(kWholeSequence);
    EXPECT_EQ(music.size(), 1u) << "played once";
}

// The last screen is not silent: when the ending's music has rung out, the closing loop plays
// on under the buttons; with music off nothing plays.
TEST_F(EndingSceneTest, TheLastScreenLoopsItsOwnMusicOnceTheEndingsHasRungOut) {
    for (bool musicOff : {false, true}) {
        SCOPED_TRACE(musicOff ? "music off" : "music on");
        store().setBool(keys::bgm_off, musicOff);
        store().flush();
        music.clear();
        showEnding();
        stepTo(kWholeSequence + 1);
        EXPECT_EQ(music.size(), musicOff ? 0u : 1u) << "nothing but the ending's music yet";
        musicDevice->endMusic();
        harness_->stepSeconds(1.0);
        const std::vector<MusicStart> expected =
            musicOff ? std::vector<MusicStart>{}
                     : std::vector<MusicStart>{{EndingScene::kEndingMusic, false},
                                               {EndingScene::kClosingLoop, true}};
        EXPECT_EQ(music, expected);
    }
}

TEST_F(EndingSceneTest, RestartGoesThroughTheEyeCatchIntoANewField) {
    store().setBool(keys::restart_prestage, true);
    store().flush();
    showEnding();
    harness_->stepSeconds(kWholeSequence + 0.1);
    ASSERT_TRUE(harness_->tapNode("btn_restart"));
    harness_->stepFrames(1);
    EXPECT_FALSE(onDisk().getBool(keys::restart_prestage, true)) << "cleared and flushed";
    EXPECT_EQ(music.back(), (MusicStart{EndingScene::kMainTheme, true}));
    // The button is done: a second tap during the fade starts nothing more.
    const size_t tracks = music.size();
    harness_->tapNode("btn_restart");
    EXPECT_EQ(music.size(), tracks);

    EXPECT_EQ(runningName(), "<transition>");
    harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + 0.05);
    EXPECT_EQ(runningName(), EyeCatchScene::kSceneName);
    harness_->stepSeconds(EyeCatchScene::kShowSeconds + 1.0);
    EXPECT_EQ(runningName(), "GameScene");
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(music.size(), tracks) << "the eye-catch and the field leave the music alone";
}

TEST_F(EndingSceneTest, OnATabletTheEndingSitsFurtherRight) {
    struct Case {
        bool tablet;
        float x;
    } cases[] = {{false, 0}, {true, EndingScene::kTabletShift}};
    for (const Case& c : cases) {
        store().setBool(keys::device_ipad, c.tablet);
        auto ending = EndingScene::createScene();
        ASSERT_TRUE(ending);
        EXPECT_EQ(ending->getChildren().front()->getPosition(), engine::Vec2(c.x, 0)) << c.tablet;
    }
}

// The restart with the ending marked, with music on and off: the fade's steps
// on the playing theme, the ending's own music, and the restart's theme.
TEST_F(EndingSceneTest, TheRestartFadesTheMusicIntoTheEndingOrStaysSilent) {
    struct Case {
        bool musicOff;
        std::vector<MusicStart> tracks;
    } cases[] = {
        {false, {{EndingScene::kEndingMusic, false}, {EndingScene::kMainTheme, true}}},
        {true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.musicOff ? "music off" : "music on");
        store().setBool(keys::bgm_off, c.musicOff);
        store().flush();
        if (!c.musicOff) audio().playBackgroundMusic(EndingScene::kMainTheme, true);
        audio().setBackgroundMusicVolume(1.0f);
        music.clear();

        restartIntoTheEnding();
        EXPECT_FALSE(onDisk().getBool(keys::ending_flg, true)) << "cleared and flushed";
        harness_->stepFrames(1, 0.0f);
        harness_->stepSeconds(0.25);
        EXPECT_NEAR(audio().getBackgroundMusicVolume(), 0.5f, 0.02f);
        EXPECT_FALSE(audio().isBackgroundMusicPaused());
        harness_->stepSeconds(0.27);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
        EXPECT_EQ(audio().isBackgroundMusicPaused(), !c.musicOff) << "paused at the end";
        EXPECT_EQ(runningName(), "<transition>");
        finishTransition();
        ASSERT_EQ(runningName(), EndingScene::kSceneName);

        harness_->stepSeconds(kWholeSequence);
        // Music off: nothing sounds, but the volume is back for music turned on later.
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), !c.musicOff);
        ASSERT_TRUE(harness_->tapNode("btn_restart"));
        harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + EyeCatchScene::kShowSeconds + 1.0);
        ASSERT_EQ(runningName(), "GameScene");
        EXPECT_EQ(music, c.tracks);
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), !c.musicOff);
        audio().stopBackgroundMusic();
    }
}

// Damaged game files must not strand the player on a black screen after the
// reset: the restart says what is wrong and goes on into a new field.
TEST_F(EndingSceneTest, ADamagedEndingLayoutLeadsStraightIntoTheGame) {
    layouttest::LayoutOverrides overrides;
    overrides.writeRenamed(EndingScene::kLayout, "Panel_ui/btn_review");
    ::testing::internal::CaptureStderr();
    restartIntoTheEnding();
    harness_->stepSeconds(0.6);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("EndingScene.csb: missing node \"Panel_ui/btn_review\""), std::string::npos)
        << said;
    finishTransition();
    EXPECT_EQ(runningName(), "GameScene");
    EXPECT_FALSE(store().getBool(keys::ending_flg, true));
}

}  // namespace
}  // namespace kk::testing
