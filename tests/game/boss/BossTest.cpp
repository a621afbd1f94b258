// The boss on the battlefield, placed there as the boss battle leaves it and
// struck through the battlefield's own boss strike: its picture and place, the
// ten blood emitters taking turns, the shake, the slow-motion death and the
// game's speed afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "tests/game/boss/BossFixture.h"

namespace kk::testing {
namespace {

TEST_F(BossFieldTest, TheBossShowsItsRecordsPictureWhereTheFightIs) {
    struct Case {
        int id;
        const char* picture;
    };
    // An id with no record shows the file's last record.
    for (const Case& c : {Case{1, "boss_01.png"}, Case{21, "boss_21.png"}, Case{22, "boss_22.png"},
                          Case{99, "boss_22.png"}}) {
        auto boss = Boss::createBoss(c.id, 0, 1234);
        ASSERT_TRUE(boss) << c.id;
        EXPECT_EQ(boss->getTexture(), engine::TextureCache::getInstance()->addImage(c.picture))
            << c.id;
        EXPECT_EQ(boss->getId(), c.id);
        EXPECT_EQ(boss->getKind(), 0);
        EXPECT_EQ(boss->hp, 1234);
        EXPECT_EQ(boss->maxHp, 1234);
        EXPECT_EQ(boss->getAnchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_EQ(boss->getPosition(), engine::Vec2(300, 568));
        ASSERT_EQ(boss->getChildrenCount(), 10u);
        for (const auto& child : boss->getChildren()) EXPECT_EQ(child->getName(), "effect");
        EXPECT_TRUE(bursting(*boss).empty()) << "the emitters wait for the first hit";
        EXPECT_EQ(boss->getNextBlood(), 0);
    }
}

TEST_F(BossFieldTest, TenHitsBleedFromTheTenEmittersInTurnAndTheEleventhFromTheFirst) {
    Boss* boss = placeBoss(3, 1e9);
    for (int hit = 0; hit < 11; ++hit) {
        strike(1);
        EXPECT_EQ(boss->getNextBlood(), (hit + 1) % 10) << hit;
        harness_->stepSeconds(0.1);
        EXPECT_EQ(bursting(*boss), std::vector<int>{hit % 10}) << hit;
        EXPECT_GT(boss->getBlood(hit % 10)->getParticleCount(), 0u) << hit;
        harness_->stepSeconds(0.2);  // the burst is over before the next hit
    }
    // The blood falls and is gone; nothing bursts until the next hit.
    harness_->stepSeconds(2.0);
    EXPECT_TRUE(bursting(*boss).empty());
    for (int i = 0; i < Boss::kBloodEmitters; ++i)
        EXPECT_EQ(boss->getBlood(i)->getParticleCount(), 0u) << i;
}

// A blow every frame for five seconds, as fast taps and the fighters give:
// each hit shakes the boss out and back, and when they stop it stands where it
// stood, with nothing left running and no node added.
TEST_F(BossFieldTest, HitsShakeTheBossAndLeaveNothingBehind) {
    Boss* boss = placeBoss(3, 1e9);
    strike(1);
    harness_->stepFrames(2);  // an action shows its start in its first frame
    EXPECT_GT(boss->getPosition().x, 300) << "a hit pushes the boss back";
    for (int frame = 0; frame < 300; ++frame) {
        strike(1);
        harness_->stepFrames(1);
    }
    harness_->stepSeconds(2.0);
    EXPECT_EQ(boss->getPosition(), engine::Vec2(300, 568));
    EXPECT_EQ(boss->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(boss->getChildrenCount(), 10u);
    EXPECT_EQ(boss->hp, 1e9 - 301);
}

TEST_F(BossFieldTest, OnlyABlowThatLeavesNoHitPointsKillsTheBoss) {
    struct Case {
        double damage;
        bool dies;
    };
    for (const Case& c : {Case{99.5, false}, Case{100, true}, Case{250, true}}) {
        Boss* boss = placeBoss(3, 100);
        EXPECT_EQ(strike(c.damage), c.dies) << c.damage;
        EXPECT_EQ(boss->hp, c.dies ? 0 : 0.5) << c.damage;
        EXPECT_EQ(boss->isDying(), c.dies) << c.damage;
        EXPECT_EQ(timeScale(), c.dies ? 0.1f : 1.0f) << c.damage;
        boss->removeFromParent();
        scene()->boss = nullptr;
    }
}

// The death's 0.4 s run at a tenth of the speed: about 4 s of real time, in
// which the boss shakes to and fro and fades; then the game runs at normal
// speed again, and the 1.5 s wait for the win screen, slowed for its first
// 0.4 s, ends 1.1 s later.
TEST_F(BossFieldTest, TheBossDiesInSlowMotionAndTheGameGoesOnAtNormalSpeed) {
    Boss* boss = placeBoss(3, 100);
    ASSERT_TRUE(strike(100));
    EXPECT_EQ(timeScale(), 0.1f);
    EXPECT_NE(std::find(played.begin(), played.end(), "bossdeath1.mp3"), played.end());

    // About 0.1 s of the game: 50 to the right and nearly 100 back to the left.
    harness_->stepSeconds(1.0);
    EXPECT_LT(boss->getPosition().x, 260);
    EXPECT_GT(boss->getPosition().x, 250);
    EXPECT_EQ(boss->getOpacity(), 255);
    harness_->stepSeconds(2.8);
    EXPECT_EQ(timeScale(), 0.1f);
    EXPECT_TRUE(boss->isDying());
    EXPECT_LT(boss->getOpacity(), 255);

    harness_->stepSeconds(0.4);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(boss->isDying());
    EXPECT_EQ(boss->getOpacity(), 0);
    EXPECT_EQ(boss->getPosition(), engine::Vec2(300, 568));

    harness_->stepSeconds(0.8);  // 5.0 s in all
    EXPECT_EQ(wins, 0);
    harness_->stepSeconds(0.3);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(BossFieldTest, ABossTakenOffTheFieldMidDeathGivesTheGameItsSpeedBack) {
    Boss* boss = placeBoss(3, 100);
    ASSERT_TRUE(strike(100));
    harness_->stepSeconds(1.0);
    ASSERT_EQ(timeScale(), 0.1f);
    engine::RefPtr<Boss> kept(boss);
    boss->removeFromParent();
    scene()->boss = nullptr;
    EXPECT_EQ(timeScale(), 1.0f);
    harness_->stepSeconds(1.0);
    EXPECT_EQ(timeScale(), 1.0f);

    // A boss that is not dying leaves whatever speed the game runs at alone.
    Boss* living = placeBoss(4, 100);
    engine::Director::getInstance()->setTimeScale(0.5f);
    living->removeFromParent();
    EXPECT_EQ(timeScale(), 0.5f);
    engine::Director::getInstance()->setTimeScale(1.0f);
}

}  // namespace
}  // namespace kk::testing
