// The frame loop, the strike loop, the taps and the paid-pack recovery,
// driven headless from prepared stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "game/battle/Ossan.h"
#include "game/battle/Player.h"
#include "game/platform/PurchaseRecovery.h"
#include "game/battle/TapInput.h"
#include "game/skills/ItemBird.h"
#include "tests/game/battle/FieldFixture.h"

namespace kk::testing {
namespace {

class FrameLoopTest : public FieldTest {
protected:
    static std::vector<Ossan*> soldiers(bool (*which)(const Ossan&)) {
        std::vector<Ossan*> found;
        OssanPool* pool = OssanPool::current();
        for (int slot = 0; slot < OssanPool::kSoldiers; ++slot)
            if (which(*pool->soldier(slot))) found.push_back(pool->soldier(slot));
        return found;
    }
    static bool inReach(const Ossan& o) {
        return o.isActive() && !o.isDead() && o.getPositionX() < OssanPool::kAttackZoneRight - 100;
    }
    static bool dead(const Ossan& o) { return o.isActive() && o.isDead(); }
    static bool active(const Ossan& o) { return o.isActive(); }

    // Steps until at least n soldiers stand in reach of a blow.
    void waitForSoldiersInReach(size_t n) {
        for (int frame = 0; frame < 60 * 20 && soldiers(inReach).size() < n; ++frame)
            harness_->stepFrames(1);
        ASSERT_GE(soldiers(inReach).size(), n);
    }

    size_t count(const std::string& effect) const {
        return static_cast<size_t>(std::count(played.begin(), played.end(), effect));
    }

    static constexpr engine::Vec2 kField{400, 600};
};

TEST_F(FrameLoopTest, OneBudgetCutsThroughSeveralSoldiersInOneFrame) {
    preparePastTutorial(5, 20);
    start();
    waitForSoldiersInReach(5);
    const int hp = soldiers(inReach).front()->getMaxHp();
    ASSERT_GT(hp, 1);

    // Three soldiers' worth and half of a fourth.
    scene()->strikes.strikeSoldiers(3.0 * hp + hp / 2, false);

    EXPECT_EQ(soldiers(dead).size(), 3u);
    std::vector<Ossan*> wounded = soldiers(
        [](const Ossan& o) { return o.isActive() && !o.isDead() && o.getHp() < o.getMaxHp(); });
    ASSERT_EQ(wounded.size(), 1u);
    EXPECT_EQ(wounded.front()->getHp(), hp - hp / 2);
    // Each kill threw its head and sprayed its blood in front of the field.
    size_t blood = 0;
    for (auto& child : scene()->mainLayout->getChildren())
        if (child->getName() == "blood") ++blood;
    EXPECT_EQ(blood, 3u);
}

TEST_F(FrameLoopTest, BloodStaysOffWhenTheSprayIsSwitchedOff) {
    preparePastTutorial(1, 20);
    store().setBool(keys::tisibuki_off, true);
    start();
    waitForSoldiersInReach(2);
    scene()->strikes.strikeSoldiers(1000, false);
    EXPECT_GE(soldiers(dead).size(), 2u);
    for (auto& child : scene()->mainLayout->getChildren()) EXPECT_NE(child->getName(), "blood");
}

TEST_F(FrameLoopTest, ATapStrikesWithTheSamuraiAndASecondFingerIsRefused) {
    preparePastTutorial(1, 20);
    start();
    waitForSoldiersInReach(1);
    TapInput& taps = scene()->tapInput;

    harness_->touchDown(kField, 0);
    EXPECT_EQ(taps.trackedTouchId, 0);
    EXPECT_TRUE(scene()->samurai->isStriking());
    EXPECT_EQ(count("katana-slash2.mp3"), 1u);
    const size_t killsOfFirstFinger = soldiers(dead).size();
    EXPECT_GE(killsOfFirstFinger, 1u);

    harness_->stepSeconds(0.5);
    waitForSoldiersInReach(1);
    harness_->touchDown(kField, 1);
    EXPECT_EQ(taps.trackedTouchId, 0);
    EXPECT_EQ(taps.rejectedTouches, 1);
    EXPECT_FALSE(scene()->samurai->isStriking());
    harness_->touchUp(kField, 1);
    EXPECT_EQ(taps.trackedTouchId, 0);

    // Lifting the first finger and tapping again works.
    harness_->touchUp(kField, 0);
    EXPECT_EQ(taps.trackedTouchId, TapInput::kNoTouch);
    harness_->touchDown(kField, 2);
    EXPECT_EQ(taps.trackedTouchId, 2);
    EXPECT_TRUE(scene()->samurai->isStriking());
}

TEST_F(FrameLoopTest, AfterALostTouchTheSeventhTapIsAccepted) {
    preparePastTutorial(1, 0);
    start();
    TapInput& taps = scene()->tapInput;
    harness_->touchDown(kField, 0);
    // The system cancels the touch: nothing ends it.
    engine::Director::getInstance()->getEventDispatcher().touchCancelled(0, kField);
    harness_->stepSeconds(0.5);
    ASSERT_EQ(taps.trackedTouchId, 0);

    for (int tap = 1; tap <= 6; ++tap) {
        harness_->touchDown(kField, tap);
        EXPECT_FALSE(scene()->samurai->isStriking()) << "tap " << tap;
        harness_->touchUp(kField, tap);
    }
    EXPECT_EQ(taps.trackedTouchId, TapInput::kNoTouch);
    harness_->touchDown(kField, 7);
    EXPECT_EQ(taps.trackedTouchId, 7);
    EXPECT_TRUE(scene()->samurai->isStriking());
}

TEST_F(FrameLoopTest, ATapOnTheBirdCatchesItInsteadOfStriking) {
    preparePastTutorial(1, 0);
    start();
    GameScene* s = scene();
    auto bird = ItemBird::createItemBird(ItemBird::kOrdinary);
    ASSERT_NE(bird, nullptr);
    bird->setPosition(320, 800);
    s->itemBird = bird.get();
    s->mainLayout->addChild(bird, GameScene::kOrderItemBird);
    s->birdTimer = 12;

    harness_->tap({320, 800}, 0);
    EXPECT_TRUE(s->birdHit);
    EXPECT_EQ(count("itembird.mp3"), 1u);
    EXPECT_FALSE(s->samurai->isStriking());
    ASSERT_NE(s->itemBox, nullptr);
    EXPECT_EQ(s->itemBox->getPosition(), engine::Vec2(320 - 49, 800 - 26));
    // A second tap on the caught bird is an ordinary stroke.
    harness_->stepSeconds(0.3);
    harness_->tap({320, 800}, 1);
    EXPECT_EQ(count("itembird.mp3"), 1u);
    EXPECT_EQ(count("katana-slash2.mp3"), 1u);

    harness_->stepSeconds(1.4);
    EXPECT_EQ(s->itemBird, nullptr);
    EXPECT_EQ(s->itemBox, nullptr);
    EXPECT_LT(s->birdTimer, 1.0);
}

TEST_F(FrameLoopTest, LockedTapsAreFollowedButStrikeNothing) {
    preparePastTutorial(1, 0);
    start();
    scene()->tapLocked = true;
    harness_->touchDown(kField, 3);
    EXPECT_EQ(scene()->tapInput.trackedTouchId, 3);
    EXPECT_FALSE(scene()->samurai->isStriking());
    EXPECT_EQ(count("katana-slash2.mp3"), 0u);
    harness_->touchUp(kField, 3);
    EXPECT_EQ(scene()->tapInput.trackedTouchId, TapInput::kNoTouch);
}

TEST_F(FrameLoopTest, ManyStrikesInOneFrameSoundOneSlash) {
    preparePastTutorial(1, 0);
    start();
    for (int i = 0; i < 5; ++i) scene()->slashSound.play();
    EXPECT_EQ(count("katana-slash2.mp3"), 1u);
    harness_->stepSeconds(0.05);
    scene()->slashSound.play();
    EXPECT_EQ(count("katana-slash2.mp3"), 1u);
    harness_->stepSeconds(0.1);
    scene()->slashSound.play();
    EXPECT_EQ(count("katana-slash2.mp3"), 2u);
}

TEST_F(FrameLoopTest, TheNinjaAndTheMonkStrikeOnTheirOwnRhythm) {
    preparePastTutorial(1, 20, 1, 1);
    start();
    harness_->stepSeconds(6);
    // No tap came, yet heads were paid.
    EXPECT_GT(TopBarLayer::getInstance()->getMoney(), 0);
    EXPECT_GE(count("katana-slash2.mp3"), 2u);
}

TEST_F(FrameLoopTest, TheStageBannerHoldsTheFieldUntilItHasPlayed) {
    preparePastTutorial(2, 20, 1, 1);
    store().setBool(keys::stage_title, true);
    store().flush();
    start();
    ASSERT_NE(scene()->stageStartLayer, nullptr);
    EXPECT_FALSE(onDisk().getBool(keys::stage_title, true));

    harness_->stepSeconds(2.4);
    EXPECT_TRUE(scene()->stageBannerPending);
    EXPECT_TRUE(soldiers(active).empty());
    harness_->stepSeconds(0.2);
    EXPECT_FALSE(scene()->stageBannerPending);
    EXPECT_EQ(count("stage_start.mp3"), 0u);
    harness_->stepSeconds(0.3);
    EXPECT_EQ(count("stage_start.mp3"), 1u);
    // Bars part, the name swings in, waits, swings out, the layer fades.
    harness_->stepSeconds(3.4);
    EXPECT_TRUE(scene()->stageBannerHold);
    EXPECT_TRUE(soldiers(active).empty());
    EXPECT_EQ(count("katana-slash2.mp3"), 0u);
    harness_->stepSeconds(0.5);
    EXPECT_FALSE(scene()->stageBannerHold);
    EXPECT_EQ(scene()->stageStartLayer, nullptr);
    EXPECT_EQ(scene()->getChildByName("StageStartLayer"), nullptr);
    harness_->stepSeconds(1.0);
    EXPECT_FALSE(soldiers(active).empty());
}

TEST_F(FrameLoopTest, BirdTickerAnnouncesTheBirdInItsLastTwentySeconds) {
    preparePastTutorial(1, 0);
    start();
    engine::Node* ticker = scene()->birdTicker;
    const engine::Vec2 home = ticker->getPosition();
    harness_->stepSeconds(39.5);
    EXPECT_FALSE(scene()->birdTickerMoving);
    harness_->stepSeconds(1.0);
    EXPECT_TRUE(scene()->birdTickerMoving);
    harness_->stepSeconds(10);
    EXPECT_LT(ticker->getPositionX(), home.x - 400);
    harness_->stepSeconds(10);
    EXPECT_FALSE(scene()->birdTickerMoving);
    EXPECT_EQ(ticker->getPosition(), engine::Vec2(648, 1030));
}

TEST_F(FrameLoopTest, APromoCodeWaitingDuringTheTutorialShowsTheNoticeOnce) {
    preparePastTutorial(1, 0);
    putTutorialUnderWay();
    store().setBool(keys::tokuten_code_flg, true);
    store().setString(keys::tokuten_code, "SAMURAI");
    store().flush();
    start();
    EXPECT_TRUE(scene()->promoChecked);
    engine::Node* notice = scene()->getChildByName("InfoLayer");
    ASSERT_NE(notice, nullptr);
    engine::Node* panel = notice->getChildByName("Panel_bg");
    const float top = panel->getPositionY();
    harness_->stepSeconds(1.6);
    EXPECT_NEAR(panel->getPositionY(), top - 100, 0.5);
    harness_->stepSeconds(3.0);
    EXPECT_EQ(scene()->getChildByName("InfoLayer"), nullptr);
    // The code stays for the end of the tutorial.
    EXPECT_EQ(store().getString(keys::tokuten_code), "SAMURAI");
    EXPECT_TRUE(store().getBool(keys::tokuten_code_flg));
}

// Paid packs whose grant never ran: credited 5 s after the scene starts,
// heads before elixirs, one pack per scene start.
TEST_F(FrameLoopTest, APaidPackIsCreditedFiveSecondsAfterTheStartHeadsFirst) {
    preparePastTutorial(1, 0);
    store().setDouble(keys::money, 100);
    store().setBool(keys::purchase_kubi, true);
    store().setBool(keys::purchase_cooler, true);
    store().setInt(keys::cooler_num, 2);
    store().flush();
    start();

    harness_->stepSeconds(4.9);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 100);
    harness_->stepSeconds(0.2);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 100 + PurchaseRecovery::kHeadsPerPack);
    engine::KeyValueStore disk = onDisk();
    EXPECT_DOUBLE_EQ(disk.getDouble(keys::money), 100 + PurchaseRecovery::kHeadsPerPack);
    EXPECT_FALSE(disk.getBool(keys::purchase_kubi, true));
    EXPECT_TRUE(disk.getBool(keys::purchase_cooler));
    EXPECT_EQ(disk.getInt(keys::cooler_num), 2);

    // The next scene start grants the elixirs, and the heads not again.
    restartProcess();
    start();
    harness_->stepSeconds(5.1);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 100 + PurchaseRecovery::kHeadsPerPack);
    disk = onDisk();
    EXPECT_FALSE(disk.getBool(keys::purchase_cooler, true));
    EXPECT_EQ(disk.getInt(keys::cooler_num), 2 + PurchaseRecovery::kElixirsPerPack);
    EXPECT_DOUBLE_EQ(disk.getDouble(keys::money), 100 + PurchaseRecovery::kHeadsPerPack);
}

// A crash at any frame of the start-up leaves the pack pending with the old
// heads, or granted with the new heads: never both, never neither.
TEST_F(FrameLoopTest, ACrashAroundTheGrantNeitherLosesNorDoublesThePack) {
    const double kHeld = 250;
    for (double crashAt : {4.0, 4.95, 5.05, 6.0}) {
        SCOPED_TRACE(crashAt);
        preparePastTutorial(1, 0);
        store().setDouble(keys::money, kHeld);
        store().setBool(keys::purchase_kubi, true);
        store().flush();
        start();
        harness_->stepSeconds(crashAt);
        restartProcess();  // the crash: memory is gone, the disk stays

        bool pending = store().getBool(keys::purchase_kubi, false);
        double heads = store().getDouble(keys::money, 0);
        if (pending)
            EXPECT_DOUBLE_EQ(heads, kHeld);
        else
            EXPECT_DOUBLE_EQ(heads, kHeld + PurchaseRecovery::kHeadsPerPack);
        EXPECT_EQ(pending, crashAt < 5.0);

        // Whatever state survived, the next start settles it exactly once.
        start();
        harness_->stepSeconds(5.2);
        restartProcess();
        EXPECT_FALSE(store().getBool(keys::purchase_kubi, true));
        EXPECT_DOUBLE_EQ(store().getDouble(keys::money, 0),
                         kHeld + PurchaseRecovery::kHeadsPerPack);
    }
}

}  // namespace
}  // namespace kk::testing
