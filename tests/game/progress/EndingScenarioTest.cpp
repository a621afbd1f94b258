// The player's road through the ending: boss 8 beaten in its stage battle,
// its last words played, yes to the question, the stage clear, the music
// fading into the ending, the whole ending, and the game starting over at
// stage 1 with the reward, one more prestige and what a prestige keeps.
#include <gtest/gtest.h>

#include "tests/game/boss/BossConversationsFixture.h"
#include "tests/game/progress/EndingFixture.h"

namespace kk::testing {
namespace {

class EndingScenarioTest : public BossConversationsTest {
protected:
    void beforeStart() override {
        GameSceneRoutes::setEyeCatchScene(EyeCatchScene::createScene);
        GameSceneRoutes::setEndingScene(EndingScene::createScene);
        engine::AudioEngine::instance().setDevice(
            std::make_unique<MusicRecordingDevice>(played, music));
    }
    static std::string runningName() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return "<none>";
        return scene->isTransition() ? "<transition>" : scene->getName();
    }
    // Steps until that scene runs (at most `seconds`); the seconds it took.
    double stepUntil(const std::string& name, double seconds) {
        double waited = 0;
        for (; waited < seconds && runningName() != name; waited += Harness::kFrame)
            harness_->stepFrames(1);
        return waited;
    }

    std::vector<MusicStart> music;
};

TEST_F(EndingScenarioTest, YesAfterBoss8PlaysTheEndingAndTheGameStartsOverAtStage1) {
    // A player at stage 8 with the samurai below level 39, whose term the ending never counts.
    store().setInt(keys::now_stage, 8);
    setInt(keys::player_level, 1, 30);
    setInt(keys::player_level, 2, 20);
    setInt(keys::player_level, 3, 10);
    store().setInt(KeyPattern::format(keys::player_skil_level, 1, 2), 5);
    setInt(keys::artifact_lv, 3, 2);
    setInt(keys::boss_ticket, 8, 2);
    store().setInt(keys::cooler_num, 3);
    store().setDouble(keys::money, 123456);
    store().setBool(keys::boss_battle, true);
    store().flush();
    TopBarLayer::getInstance()->reset();
    engine::AudioEngine::instance().playBackgroundMusic(EndingScene::kMainTheme, true);
    music.clear();

    openConversation(8, kAfter);
    EXPECT_EQ(playToEnd().size(), 4u) << "the demon king's last words";
    harness_->stepSeconds(0.5);
    ASSERT_EQ(openMessage(scene()), "要怎么办？");
    answer(scene(), "btn_yes");

    // The reset is on the disk, with the ending marked, before the stage clear plays.
    const double bonus = 0 + 8 * 500000.0 + (20 + 10) * 20000.0;
    {
        engine::KeyValueStore disk = onDisk();
        EXPECT_TRUE(disk.getBool(keys::ending_flg, false));
        EXPECT_EQ(disk.getInt(keys::tensei_kaisuu, 0), 1);
        EXPECT_EQ(disk.getInt(keys::now_stage, 0), 1);
        EXPECT_DOUBLE_EQ(disk.getDouble(keys::money, 0), bonus);
    }
    EXPECT_EQ(handedOn(), std::vector<std::string>{events::next_stage});
    EXPECT_NE(scene()->getChildByName("stage_clear_layer"), nullptr);
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());

    // The stage clear's scene restart fades the theme out and goes into the ending.
    EXPECT_LT(stepUntil("<transition>", 5.0), 5.0);
    EXPECT_FALSE(onDisk().getBool(keys::ending_flg, true)) << "shown once";
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.0f);
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPaused());
    EXPECT_LT(stepUntil(EndingScene::kSceneName, 3.0), 3.0);

    // The whole ending to its buttons; its clock started with the fade into it.
    const double wholeEnding = EndingScene::kStartSeconds +
                               EndingScene::kPictureSteps * EndingScene::kPictureStepSeconds +
                               EndingScene::kScrollSeconds + EndingScene::kButtonsFadeSeconds;
    harness_->stepSeconds(wholeEnding - GameSceneRoutes::kFadeSeconds + 0.2);
    EXPECT_EQ(music, (std::vector<MusicStart>{{EndingScene::kEndingMusic, false}}));
    ASSERT_TRUE(harness_->tapNode("btn_restart"));
    EXPECT_LT(stepUntil(EyeCatchScene::kSceneName, 3.0), 3.0);
    EXPECT_LT(stepUntil("GameScene", 7.0), 7.0);

    // A new game at stage 1: the reward as heads, its banner to come, the theme again.
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(TopBarLayer::getInstance()->getStage(), 1);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), bonus);
    EXPECT_TRUE(scene()->stageBannerPending);
    EXPECT_EQ(music.back(), (MusicStart{EndingScene::kMainTheme, true}));
    engine::KeyValueStore disk = onDisk();
    EXPECT_EQ(disk.getInt(keys::tensei_kaisuu, 0), 1);
    EXPECT_FALSE(disk.getBool(keys::restart_prestage, true));
    EXPECT_FALSE(disk.getBool(keys::ending_flg, true));
    EXPECT_EQ(disk.getInt(KeyPattern::format(keys::player_level, 1), 0), 1);
    EXPECT_EQ(disk.getInt(KeyPattern::format(keys::player_level, 2), -1), 0);
    EXPECT_EQ(disk.getInt(KeyPattern::format(keys::player_skil_level, 1, 2), -1), 0);
    EXPECT_EQ(disk.getInt(KeyPattern::format(keys::boss_ticket, 8), -1), 0);
    // What a prestige keeps.
    EXPECT_EQ(disk.getInt(KeyPattern::format(keys::artifact_lv, 3), 0), 2);
    EXPECT_EQ(disk.getInt(keys::cooler_num, 0), 3);
}

}  // namespace
}  // namespace kk::testing
