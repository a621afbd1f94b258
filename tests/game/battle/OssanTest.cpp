// One soldier: its walk and queue, its gauge, its fall and its re-arming.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteFrameCache.h"
#include "tests/game/battle/BattleFixture.h"

namespace battle_testing {
namespace {

using Soldier = BattleField;

constexpr int kStep = 14;

TEST_F(Soldier, WalksStepPixelsAFrameAndStopsShortOfTheLeftEdge) {
    startController(1, 100);
    Ossan* soldier = placeSoldier({900, 0});
    float lowest = soldier->getPositionX();
    float previous = lowest;
    for (int i = 0; i < 100; ++i) {
        stepFrames(1);
        const float x = soldier->getPositionX();
        EXPECT_TRUE(x == previous - kStep || x == previous) << "frame " << i;
        previous = x;
        lowest = std::min(lowest, x);
    }
    EXPECT_GT(lowest, 0);
    EXPECT_EQ(lowest, 900 - kStep * 64) << "the last step that keeps x above 0";
}

// A soldier standing near the left edge, and one walking up behind it.
struct QueueCase {
    const char* what;
    float aheadY;
    bool blocks;
};

class QueueTest : public BattleField, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueTest, ABlockedSoldierWaitsTenFramesBeforeItTriesAgain) {
    startController(1, 100);
    Ossan* ahead = placeStandingSoldier({10, GetParam().aheadY});
    Ossan* walker = placeSoldier({200, 100});

    if (!GetParam().blocks) {
        stepFrames(30);
        EXPECT_LT(walker->getPositionX(), ahead->getPositionX() + Ossan::kFootWidth)
            << GetParam().what << ": walked past";
        return;
    }
    int blockedAt = -1;
    float blockedX = 0;
    for (int i = 0; i < 30 && blockedAt < 0; ++i) {
        const float before = walker->getPositionX();
        stepFrames(1);
        if (walker->getPositionX() == before) {
            blockedAt = i;
            blockedX = before;
        }
    }
    ASSERT_GE(blockedAt, 0) << GetParam().what;
    // Its feet box, moved one step and a pixel, would touch the feet ahead.
    EXPECT_LE(blockedX - kStep - 1, ahead->getPositionX() + Ossan::kFootWidth);

    // Clear the way at once: the walker must still wait out its 10 frames.
    ahead->leaveField();
    for (int i = 0; i < 10; ++i) {
        stepFrames(1);
        ASSERT_EQ(walker->getPositionX(), blockedX) << "moved after " << i + 1 << " frames";
    }
    stepFrames(1);
    EXPECT_EQ(walker->getPositionX(), blockedX - kStep);
}

INSTANTIATE_TEST_SUITE_P(Lanes, QueueTest,
                         ::testing::Values(QueueCase{"same lane", 100, true},
                                           QueueCase{"lane below, touching", 80, true},
                                           QueueCase{"lane above, touching", 120, true},
                                           QueueCase{"two lanes away", 140, false}));

TEST_F(Soldier, SoldiersPileUpAgainstTheLeftEdgeWithoutReachingIt) {
    startController(1, 100);
    std::vector<Ossan*> soldiers;
    for (int i = 0; i < 12; ++i)
        soldiers.push_back(placeSoldier({900 + 120.f * float(i % 4), 20.f * float(i / 4)}));
    for (int frame = 0; frame < 400; ++frame) {
        stepFrames(1);
        for (Ossan* soldier : soldiers) ASSERT_GT(soldier->getPositionX(), 0) << "frame " << frame;
    }
    // The first in each lane has reached the edge: the last step that keeps x above 0.
    int atTheEdge = 0;
    for (Ossan* soldier : soldiers) atTheEdge += soldier->getPositionX() <= kStep ? 1 : 0;
    EXPECT_GE(atTheEdge, 1);
}

TEST_F(Soldier, AWoundedSoldierWalksOnWithItsGaugeShowingWhatIsLeft) {
    startController(2, 100);  // 10 hit points
    Ossan* soldier = placeSoldier({500, 100});
    ASSERT_EQ(soldier->getMaxHp(), 10);
    EXPECT_FALSE(soldier->getGauge()->isVisible());

    EXPECT_FALSE(soldier->attack(3));
    stepFrames(8);  // the gauge takes 0.1 s; the flinch is over after 0.3 s
    EXPECT_TRUE(soldier->getGauge()->isVisible());
    EXPECT_FLOAT_EQ(soldier->getGaugeFill()->getScaleX(), 0.7f);
    EXPECT_FALSE(soldier->isTargeted());
    EXPECT_TRUE(soldier->isWalking());
    stepFrames(20);
    EXPECT_TRUE(soldier->isVisible()) << "the flinch's blink gives the soldier back";
    const float x = soldier->getPositionX();
    stepFrames(1);
    EXPECT_EQ(soldier->getPositionX(), x - kStep);

    EXPECT_TRUE(soldier->attack(7));
    EXPECT_TRUE(soldier->isDead());
    EXPECT_TRUE(soldier->isFallen());
    EXPECT_FALSE(soldier->isWalking());
    EXPECT_EQ(soldier->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                  soldier->getKind() == Ossan::kKindB ? "ochiB_dead.png" : "ochiA_dead.png"));
    stepFrames(10);
    EXPECT_FLOAT_EQ(soldier->getGaugeFill()->getScaleX(), 0.0f);
}

// The flinch's push runs beside the walk: it moves the soldier 20 px right
// and back over 0.1 s while the walk carries on underneath.
TEST_F(Soldier, AWoundedSoldierIsPushedWithoutStoppingItsWalk) {
    struct Case {
        const char* what;
        bool walking;
        float movedIn10Frames;
    };
    const Case cases[] = {
        {"a walking soldier", true, -10 * kStep},
        {"a standing soldier", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startController(2, 100);  // 10 hit points
        Ossan* soldier =
            c.walking ? placeSoldier({800, 100}) : placeStandingSoldier({800, 100});
        stepFrames(1);
        const float before = soldier->getPositionX();
        ASSERT_FALSE(soldier->attack(3));
        float furthestRight = before;
        for (int frame = 0; frame < 10; ++frame) {
            stepFrames(1);
            furthestRight = std::max(furthestRight, soldier->getPositionX() + kStep * (frame + 1) *
                                                                                 (c.walking ? 1 : 0));
        }
        EXPECT_FLOAT_EQ(soldier->getPositionX() - before, c.movedIn10Frames);
        EXPECT_NEAR(furthestRight - before, 20, 1) << "the push reaches its 20 px";
    }
}

TEST_F(Soldier, ABlowBeyondTheHitPointsLeftStillKills) {
    startController(2, 100);
    Ossan* soldier = placeStandingSoldier({300, 100});
    EXPECT_TRUE(soldier->attack(12));
    EXPECT_EQ(soldier->getHp(), 0);
    EXPECT_TRUE(soldier->isDead());
    stepFrames(10);
    EXPECT_FLOAT_EQ(soldier->getGaugeFill()->getScaleX(), 0.0f);
}

TEST_F(Soldier, BlowsInQuickSuccessionNeitherHideNorPushTheSoldier) {
    startController(5, 100);  // 2100 hit points: every blow is survived
    Ossan* soldier = placeStandingSoldier({300, 100});
    for (int i = 0; i < 20; ++i) {
        soldier->attack(1);
        stepFrames(1);
    }
    stepFrames(30);
    EXPECT_TRUE(soldier->isVisible());
    EXPECT_EQ(soldier->getPositionX(), 300);
}

TEST_F(Soldier, AReArmedSoldierHasFullHitPointsAndNoGauge) {
    startController(2, 100);
    Ossan* soldier = placeSoldier({500, 100});
    soldier->attack(4);
    stepFrames(10);
    ASSERT_TRUE(soldier->getGauge()->isVisible());
    pool().attackEnemy(soldier, centreOf(*soldier), kHeadCounter, layout, 6, false);
    stepFrames(40);  // fallen, faded, freed
    ASSERT_FALSE(soldier->isActive());

    Ossan* again = placeSoldier({900, 200});
    ASSERT_EQ(again, soldier) << "the lowest free slot is the one just freed";
    EXPECT_EQ(again->getHp(), again->getMaxHp());
    EXPECT_FALSE(again->getGauge()->isVisible());
    EXPECT_FALSE(again->isDead());
    EXPECT_FALSE(again->isTargeted());
    EXPECT_EQ(again->getOpacity(), 255);
    stepFrames(10);
    EXPECT_FLOAT_EQ(again->getGaugeFill()->getScaleX(), 1.0f);
    EXPECT_LT(again->getPositionX(), 900) << "walking again";
}

}  // namespace
}  // namespace battle_testing
