// The game scene's set-up, its event table and its restart, driven headless
// from prepared stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteBatchNode.h"
#include "game/app/EyeCatchScene.h"
#include "game/battle/Player.h"
#include "game/platform/ADFMovieReward.h"
#include "tests/game/battle/FieldFixture.h"

namespace kk::testing {
namespace {

// Checks how the game scene sets itself up from the store, which events it answers, and where a
// restart leads. The tests prepare and flush the store, start the field, then compare its nodes,
// the running scene and the disk with what is expected. Restarts go through restart_scene() and
// need the harness stepped past the fade before scene() gives the new field. Where a restart or
// the back key leaves the field, GameSceneRoutes is handed a replacement beforehand, so the test
// sees the hand-over without the real target.
class GameSceneTest : public FieldTest {};

TEST_F(GameSceneTest, FirstRunWritesTheDefaultsOnceAndStartsTheTutorialBehindTheBanner) {
    start();
    // Taken from the harness clock, which moves only when told to, so the saved stamp can be
    // compared exactly, here and again after the restart.
    const int64_t firstRun = harness_->clock().now();
    {
        engine::KeyValueStore disk = onDisk();
        EXPECT_TRUE(disk.getBool(keys::game_init));
        EXPECT_EQ(disk.getInt(keys::now_stage), 1);
        EXPECT_EQ(disk.getInt(KeyPattern::format(keys::player_level, 1)), 1);
        EXPECT_TRUE(disk.has(KeyPattern::format(keys::player_level, 2)));
        EXPECT_TRUE(disk.getBool(KeyPattern::format(keys::navbar_visible, 3)));
        // Where false is expected, the default passed is true, so a key that was never written
        // fails instead of passing by accident.
        EXPECT_FALSE(disk.getBool(KeyPattern::format(keys::navbar_visible, 1), true));
        EXPECT_TRUE(disk.has(KeyPattern::format(keys::artifact_lv, 20)));
        EXPECT_EQ(disk.getInt(keys::background_time), firstRun);
        // The set-up hands the tutorial on: it starts now and the banner waits for it.
        EXPECT_FALSE(disk.getBool(keys::tutorial_fg, true));
        EXPECT_TRUE(disk.getBool(keys::tutorial_tyu));
        EXPECT_FALSE(disk.getBool(keys::stage_title, true));
    }
    EXPECT_TRUE(scene()->tutorialRunning);
    EXPECT_TRUE(scene()->stageBannerHold);
    EXPECT_TRUE(scene()->stageBannerPending);
    EXPECT_NE(scene()->stageStartLayer, nullptr);

    // Progress made since, which a second first-run would wipe.
    store().setInt(KeyPattern::format(keys::player_level, 2), 4);
    store().setInt(keys::cooler_num, 7);
    store().setBool(KeyPattern::format(keys::navbar_visible, 1), true);
    store().setInt(KeyPattern::format(keys::artifact_lv, 3), 2);
    store().flush();
    // The hour makes a rewritten stamp visible: it would read firstRun + 3600 instead of firstRun.
    harness_->advanceClock(3600);
    restartProcess();
    start();

    engine::KeyValueStore disk = onDisk();
    EXPECT_EQ(disk.getInt(KeyPattern::format(keys::player_level, 2)), 4);
    EXPECT_EQ(disk.getInt(keys::cooler_num), 7);
    EXPECT_TRUE(disk.getBool(KeyPattern::format(keys::navbar_visible, 1)));
    EXPECT_EQ(disk.getInt(KeyPattern::format(keys::artifact_lv, 3)), 2);
    EXPECT_EQ(disk.getInt(keys::background_time), firstRun);
    // No new banner: the first one was used up.
    EXPECT_EQ(scene()->stageStartLayer, nullptr);
    // The level 4 saved above under player_level 2 is what puts the ninja on the field after the
    // restart.
    EXPECT_TRUE(scene()->ninja->isVisible());
}

TEST_F(GameSceneTest, FieldHoldsEveryNodeInItsDrawingOrder) {
    preparePastTutorial(3, 10, 1, 1);
    start();
    GameScene* s = scene();
    ASSERT_NE(s->mainLayout, nullptr);
    EXPECT_EQ(s->mainLayout->getName(), GameScene::kMainLayoutName);
    // Higher numbers are drawn in front, so this table fixes which part covers which: the
    // background lies lowest and the tab bar covers all the others listed.
    const std::pair<const char*, int> orders[] = {
        {"bg1", 1000},     {"Panel_enemy", 10000}, {"txt_bird", 20000},  {"topbar", 30000},
        {"btnget", 30000}, {"skil_banner", 35000}, {"btn_share", 49000}, {"navbar", 60000},
    };
    for (const auto& [name, order] : orders) {
        engine::Node* node = s->mainLayout->getChildByName(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->getLocalZOrder(), order) << name;
    }
    EXPECT_FALSE(s->mainLayout->getChildByName("bg2_1")->isVisible());
    EXPECT_FALSE(s->mainLayout->getChildByName("btnget")->isVisible());
    // Phones have no side decorations.
    EXPECT_EQ(s->mainLayout->getChildByName("Panel_isho"), nullptr);
    EXPECT_EQ(s->farScroller->getLocalZOrder(), 1001);
    EXPECT_EQ(s->nearScroller->getLocalZOrder(), 1002);
    // Each shadow lies one step behind its fighter, 30019 under the samurai at 30020 and 30029
    // under the ninja at 30030, and so in front of the fighter before.
    EXPECT_EQ(s->sohei->getLocalZOrder(), 30010);
    EXPECT_EQ(s->shadow1->getLocalZOrder(), 30019);
    EXPECT_EQ(s->samurai->getLocalZOrder(), 30020);
    EXPECT_EQ(s->shadow2->getLocalZOrder(), 30029);
    EXPECT_EQ(s->ninja->getLocalZOrder(), 30030);
    EXPECT_FALSE(s->shadow1->isVisible());
    EXPECT_FALSE(s->shadow2->isVisible());
}

TEST_F(GameSceneTest, TabletShiftsTheLayerAndKeepsItsSides) {
    preparePastTutorial(1);
    // The tablet flag is read while the field is built, so it is stored before start(). It moves
    // the whole layer sideways and keeps the side panel that the phone layout lacks.
    store().setBool(keys::device_ipad, true);
    store().flush();
    start();
    EXPECT_EQ(scene()->getPosition(), engine::Vec2(GameScene::kTabletShift, 0));
    EXPECT_NE(scene()->mainLayout->getChildByName("Panel_isho"), nullptr);
}

TEST_F(GameSceneTest, ScrollersLoopBackToTheirStart) {
    preparePastTutorial(2);
    start();
    GameScene* s = scene();
    // The near strip loops in 20 s, the far one in 40 s.
    harness_->stepSeconds(10);
    // Both strips travel 920 per loop: after 10 s the near one is halfway at -460 and the far one
    // a quarter along at -230. At 20.5 s the near strip is 0.5 s into its second loop, 46 a
    // second, hence -23.
    EXPECT_NEAR(s->nearScroller->getPositionX(), -460, 2);
    EXPECT_NEAR(s->farScroller->getPositionX(), -230, 2);
    harness_->stepSeconds(10.5);
    EXPECT_NEAR(s->nearScroller->getPositionX(), -23, 2);
}

// Every event of the table, by name, and which layer took it.
struct Delivery {
    // Used just to compare which layer answered; it does not keep the layer alive.
    GameScene* layer;
    std::string event;
};

// Each event of the table dispatched once; what its handler dispatches in
// turn (a defeat asks for the battlefield tab) is not counted as a delivery
// of its own.
std::vector<Delivery> dispatchEveryEvent() {
    std::vector<Delivery> deliveries;
    // Names the event being sent at this moment. It is set before each dispatch, and the observer
    // drops every other name, which is how events sent by a handler stay out of the list.
    const char* dispatched = nullptr;
    GameScene::setEventObserver(
        [&deliveries, &dispatched](GameScene& layer, std::string_view event) {
            if (dispatched && event == dispatched)
                deliveries.push_back({&layer, std::string(event)});
        });
    size_t count = 0;
    const char* const* names = GameScene::eventNames(count);
    for (size_t i = 0; i < count; ++i) {
        dispatched = names[i];
        engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(names[i]);
    }
    // The observer holds references to this function's locals, so it has to be removed before they
    // go out of scope.
    GameScene::setEventObserver(nullptr);
    return deliveries;
}

TEST_F(GameSceneTest, AfterARestartEachEventReachesOneHandlerOnTheNewLayer) {
    preparePastTutorial(2);
    start();
    // Holding the old layer keeps it in memory after the restart. Its address cannot be reused by
    // the new layer, and a listener it had left behind would still show up as a delivery.
    engine::RefPtr<GameScene> old(scene());
    size_t count = 0;
    GameScene::eventNames(count);
    // Adding an event to the table or removing one means changing this number too.
    ASSERT_EQ(count, 15u);

    old->restart_scene();
    harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + 0.1);
    GameScene* fresh = scene();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, old.get());

    std::vector<Delivery> deliveries = dispatchEveryEvent();
    // Checked before the loop indexes the list. An event with two handlers would make the list
    // longer than the table, one with none would make it shorter.
    ASSERT_EQ(deliveries.size(), count);
    const char* const* names = GameScene::eventNames(count);
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(deliveries[i].layer, fresh) << names[i];
        EXPECT_EQ(deliveries[i].event, names[i]);
    }
}

TEST_F(GameSceneTest, RestartFadesThroughBlackForTwoSeconds) {
    preparePastTutorial(1);
    start();
    scene()->restart_scene();
    // Two frames are enough for the transition to become the running scene while the fade is still
    // far from done.
    harness_->stepFrames(2);
    auto* fade =
        dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->kind(), engine::TransitionScene::Kind::FadeThroughColor);
    EXPECT_FLOAT_EQ(fade->duration(), 2.0f);
    EXPECT_EQ(fade->incoming()->getName(), GameScene::kSceneName);
    // The old controller went with the old field; the new field built its own.
    EXPECT_EQ(OssanController::getInstance()->poolStage(), 1);
}

TEST_F(GameSceneTest, RestartAfterAPrestigeGoesToTheEyeCatchScene) {
    GameSceneRoutes::setEyeCatchScene([] { return EyeCatchScene::createScene(); });
    preparePastTutorial(4);
    store().setBool(keys::restart_prestage, true);
    store().flush();
    start();
    scene()->restart_scene();
    // The flag is already lowered on disk when restart_scene() returns, before the fade, so the
    // detour is taken once even if the game stops on the way.
    EXPECT_FALSE(onDisk().getBool(keys::restart_prestage, true));
    harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + 0.1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getName(),
              EyeCatchScene::kSceneName);
    // The eye-catch scene hands over to a new field after its five seconds.
    harness_->stepSeconds(EyeCatchScene::kShowSeconds + 1.0);
    EXPECT_NE(scene(), nullptr);
}

TEST_F(GameSceneTest, RestartIntoTheEndingFadesTheMusicOutFirst) {
    bool endingMade = false;
    GameSceneRoutes::setEndingScene([&endingMade] {
        // Records when the ending is built, which lets the test prove that it waits for the music.
        endingMade = true;
        auto ending = engine::Scene::create();
        ending->setName("EndingScene");
        return ending;
    });
    preparePastTutorial(9);
    store().setBool(keys::ending_flg, true);
    store().flush();
    start();
    engine::AudioEngine::instance().playBackgroundMusic("maintheme.mp3", true);
    scene()->restart_scene();
    EXPECT_FALSE(onDisk().getBool(keys::ending_flg, true));
    // At 0.25 s the volume is about half and the ending has not been built; at 0.55 s the music is
    // paused and the ending exists. The scene fade comes on top of that.
    harness_->stepSeconds(0.25);
    EXPECT_NEAR(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.5f, 0.05f);
    EXPECT_FALSE(endingMade);
    harness_->stepSeconds(0.3);
    EXPECT_TRUE(endingMade);
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPaused());
    harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + 0.1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getName(), "EndingScene");
}

TEST_F(GameSceneTest, BackKeySavesTheHeadsAndEndsTheApplication) {
    bool ended = false;
    // The replacement only notes the request, so the test process keeps running and can look at
    // the disk afterwards.
    GameSceneRoutes::setQuit([&ended] { ended = true; });
    preparePastTutorial(1);
    start();
    // Set on the counter alone and not in the store, so finding 1234 on disk shows that the back
    // key saved it.
    TopBarLayer::getInstance()->setMoney(1234);
    harness_->pressBack();
    EXPECT_TRUE(ended);
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), 1234);
}

TEST_F(GameSceneTest, TheFieldListensToTheVideoKitOnlyWhileItLives) {
    const char* kAppId = "00112233445566778899aabb";
    // Set on the class before the field is built; the same id is then the key under which the
    // listening layer is looked up.
    GameScene::setRewardedVideoAppId(kAppId);
    preparePastTutorial(1);
    start();
    EXPECT_EQ(Adfurikun::ADFMovieReward::delegateFor(kAppId), scene());
    scene()->restart_scene();
    harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + 0.1);
    // The new field took over; the old one is gone and forgotten.
    EXPECT_EQ(Adfurikun::ADFMovieReward::delegateFor(kAppId), scene());
    // Tearing down the director takes the running field with it, and the kit must then hold no
    // listener for this id.
    engine::Director::destroyInstance();
    EXPECT_EQ(Adfurikun::ADFMovieReward::delegateFor(kAppId), nullptr);
    GameScene::setRewardedVideoAppId("");
}

TEST_F(GameSceneTest, PlayerStatusShowsTheHiredFighters) {
    preparePastTutorial(1);
    start();
    EXPECT_FALSE(scene()->ninja->isVisible());
    EXPECT_FALSE(scene()->sohei->isVisible());
    // Level 3's key belongs to the monk. The ninja's key is left alone, so he has to stay hidden
    // when the event makes the field read the levels again without a restart.
    store().setInt(KeyPattern::format(keys::player_level, 3), 1);
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
        events::player_status);
    EXPECT_FALSE(scene()->ninja->isVisible());
    EXPECT_TRUE(scene()->sohei->isVisible());
    EXPECT_GT(scene()->sohei->getAttack(), 0);
}

}  // namespace
}  // namespace kk::testing
