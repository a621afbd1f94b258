// The battle's effects: flying heads and what they pay, slashes, the blood
// spray, and the sprite sheet every battlefield picture comes from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/KeyValueStore.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/battle/Blood.h"
#include "game/battle/Charas.h"
#include "game/battle/Kougeki.h"
#include "game/battle/Kubi.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/TopBarLayer.h"
#include "tests/game/battle/BattleFixture.h"

namespace battle_testing {
namespace {

using Effects = BattleField;
using TexturePacker::Charas;

// 1.1 s at 60 frames a second is 66 frames. The tests below step a few frames past it before they
// look for a payment.
constexpr int kFramesToPay = 66;  // 1.1 s

// Heads of a stage-3 kill (25) with the artifact-20 bonus at a level.
struct PayCase {
    int artifactLevel;  // item.json: level 2 is 10 %, level 10 is 75 %
    // The whole payment, base heads plus the rounded bonus, not the bonus alone.
    double paid;
};

class HeadPay : public BattleField, public ::testing::WithParamInterface<PayCase> {};

TEST_P(HeadPay, AKillPaysItsHeadsWithTheBonusWhenItsHeadArrives) {
    // The artifact level goes into the store before the controller starts, so the kill is made
    // with the bonus already in place.
    harness.store().setInt(KeyPattern::format(keys::artifact_lv, 20), GetParam().artifactLevel);
    startController(3, 100);
    placeStandingSoldier({100, 100});
    // The frame is read before the strike, so the differences below count from the kill itself.
    const uint64_t killed = frame();
    ASSERT_EQ(strike(60), 1);

    // 65 frames pass with nothing paid, then 3 more bring the total to 68, which covers the
    // accepted window of 66 to 68 frames.
    stepFrames(kFramesToPay - 1);
    EXPECT_TRUE(payments.empty()) << "paid before the head arrived";
    stepFrames(3);
    // A fatal check, because the lines after it index payments[0].
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_DOUBLE_EQ(payments[0].heads, GetParam().paid);
    EXPECT_GE(payments[0].frame - killed, uint64_t(kFramesToPay));
    // The subtraction is unsigned: a payment stamped before the kill would wrap to a huge number
    // and fail here, although it passes the lower bound.
    EXPECT_LE(payments[0].frame - killed, uint64_t(kFramesToPay + 2));
}

INSTANTIATE_TEST_SUITE_P(Bonus, HeadPay,
                         ::testing::Values(PayCase{0, 25}, PayCase{2, 28},  // 25 + nearest(2.5)
                                           PayCase{10, 44}));               // 25 + nearest(18.75)

// Two separate payments of 5 are expected, so heads merged into a single payment of 10 would fail
// on the count.
TEST_F(Effects, TwoKillsInOneFrameSendTwoHeadsEachPayingItsOwn) {
    startController(2, 100);  // 10 hit points, 5 heads
    placeStandingSoldier({100, 0});
    placeStandingSoldier({200, 200});
    ASSERT_EQ(strike(20), 2);
    stepFrames(kFramesToPay + 3);
    ASSERT_EQ(payments.size(), 2u);
    EXPECT_EQ(payments[0].heads, 5);
    EXPECT_EQ(payments[1].heads, 5);
    // No child of the layout may still be a Kubi: a head leaves the tree once it has paid.
    for (auto& child : layout->getChildren()) EXPECT_EQ(dynamic_cast<Kubi*>(child.get()), nullptr);
}

TEST_F(Effects, WithoutAPayoutOfItsOwnAHeadPaysTheTopBar) {
    Kubi::setPayout(nullptr);
    // The top bar is a singleton, so it is dropped before the money is stored; the instance made
    // afterwards starts from 100.
    TopBarLayer::destroyInstance();
    harness.store().setDouble(keys::money, 100);
    startController(2, 100);
    placeStandingSoldier({100, 0});
    ASSERT_EQ(strike(10), 1);
    // Still 100 straight after the kill: the 5 heads are added when the head arrives, giving 105,
    // and not when the soldier dies.
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 100);
    stepFrames(kFramesToPay + 3);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 105);
    // Dropped again so that a bar holding 105 does not carry over into a later test.
    TopBarLayer::destroyInstance();
}

// The head is removed at frame 30, before its 66 are up, and the run goes on to frame 90, when a
// payment would have been due. The test still holds a reference to the head, so it is leaving the
// layout, not being destroyed, that must stop the payment.
TEST_F(Effects, AHeadTornDownInFlightPaysNothing) {
    startController(1, 100);
    auto head = Kubi::createKubi({300, 300}, kHeadCounter, Kubi::kKindA, 1);
    layout->addChild(head, OssanPool::kEffectOrder);
    stepFrames(30);
    layout->removeChild(head.get());
    stepFrames(60);
    EXPECT_TRUE(payments.empty());
}

TEST_F(Effects, AHeadFliesToTheCounterAndPicksItsPictureByKind) {
    startController(1, 100);
    auto* cache = engine::SpriteFrameCache::getInstance();
    auto a = Kubi::createKubi({300, 300}, kHeadCounter, Kubi::kKindA, 1);
    auto b = Kubi::createKubi({300, 300}, kHeadCounter, Kubi::kKindB, 1);
    // A kind that is neither A nor B still yields a head, but one without a picture.
    auto other = Kubi::createKubi({300, 300}, kHeadCounter, 3, 1);
    EXPECT_EQ(a->getSpriteFrame(), cache->getSpriteFrameByName("coin1.png"));
    EXPECT_EQ(b->getSpriteFrame(), cache->getSpriteFrameByName("coin2.png"));
    EXPECT_EQ(other->getSpriteFrame(), nullptr);

    layout->addChild(a, OssanPool::kEffectOrder);
    // 61 is also short of the 66 frames at which a head pays, so it can still be inspected at its
    // destination.
    stepFrames(61);  // the flight is over; the fade has begun
    EXPECT_NEAR(a->getPositionX(), kHeadCounter.x, 0.01);
    EXPECT_NEAR(a->getPositionY(), kHeadCounter.y, 0.01);
    EXPECT_FLOAT_EQ(a->getScaleX(), 0.5f);
    EXPECT_NE(a->getRotation(), 0);
}

TEST_F(Effects, ASlashPlaysOnceFadesAndGoes) {
    startController(1, 100);
    auto slash = Kougeki::createKougeki({200, 300}, {300, 200}, false);
    ASSERT_NE(slash->getSlashAnimation(), nullptr);
    EXPECT_FLOAT_EQ(slash->getSlashAnimation()->getDuration(), 4 * Kougeki::kSlashFrameDelay);
    layout->addChild(slash, OssanPool::kEffectOrder);
    // 0.16 s is 9.6 frames, rounded up to 10, and 0.1 s is 6, so 18 frames in all with the 2 for
    // the start. The local reference keeps the slash alive, so its parent can be read after it has
    // removed itself.
    stepFrames(2 + 10 + 6);  // start, 0.16 s of slash, 0.1 s of fade
    EXPECT_EQ(slash->getParent(), nullptr);
}

TEST_F(Effects, ACriticalSlashIsTheCriticalOneAndSlower) {
    startController(1, 100);
    auto* cache = engine::SpriteFrameCache::getInstance();
    // This slash is never added to the layout; only the action it was built with is examined.
    auto slash = Kougeki::createKougeki({200, 300}, {300, 200}, true);
    ASSERT_NE(slash->getSlashAnimation(), nullptr);
    const auto& frames = slash->getSlashAnimation()->getAnimation()->getFrames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].get(), cache->getSpriteFrameByName("critslash_01.png"));
    EXPECT_FLOAT_EQ(slash->getSlashAnimation()->getDuration(), 4 * Kougeki::kCriticalFrameDelay);
}

TEST_F(Effects, TheBloodSprayHasItsFixedSettingsAndTheBuiltInDroplet) {
    // With the texture cache emptied first, the droplet found below must have been put there by
    // blood::create() and not by an earlier user.
    engine::TextureCache::destroyInstance();
    auto spray = blood::create();
    ASSERT_NE(spray, nullptr);
    EXPECT_EQ(spray->getName(), "blood");
    const engine::ParticleSettings& s = spray->getSettings();
    EXPECT_EQ(s.totalParticles, 456);
    EXPECT_FLOAT_EQ(s.duration, 0.7f);
    // An infinite rate puts no limit on births per frame, so the particle total is what bounds the
    // spray.
    EXPECT_TRUE(std::isinf(s.emissionRate));
    EXPECT_EQ(s.gravity, engine::Vec2(0, -1539.47f));
    EXPECT_FLOAT_EQ(s.speed, 453.95f);
    EXPECT_FLOAT_EQ(s.angle, 90);
    EXPECT_FLOAT_EQ(s.angleVar, 7.4f);
    EXPECT_FLOAT_EQ(s.lifeVar, 0.7776107f);
    EXPECT_FLOAT_EQ(s.startSize, 12.347826f);
    EXPECT_FLOAT_EQ(s.startColor.g, 0.14913142f);
    EXPECT_EQ(s.startColor, s.endColor);
    EXPECT_EQ(s.blendDestination, 771);
    ASSERT_NE(spray->getTexture(), nullptr);
    EXPECT_EQ(spray->getTexture()->getPixelsWide(), 16);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(blood::kTextureKey),
              spray->getTexture());
    // A second spray reuses the cached droplet.
    EXPECT_EQ(blood::create()->getTexture(), spray->getTexture());
}

TEST_F(Effects, TheSprayFillsAtOnceEndsAfterItsDurationAndRemovesItself) {
    auto spray = blood::create();
    spray->setAutoRemoveOnFinish(true);
    spray->setPosition(320, 500);
    layout->addChild(spray, OssanPool::kEffectOrder);
    stepFrames(1);
    // Droplets drawn with a life of 0 die in the frame they are born.
    EXPECT_GT(spray->getParticleCount(), 100u);
    EXPECT_LE(spray->getParticleCount(), 456u);
    // 51 frames are 0.85 s, past the 0.7 s of emission but short of the 1.48 s that the last
    // droplets can reach. The 50 after them end at about 1.68 s, when none can be left.
    stepFrames(50);
    EXPECT_FALSE(spray->isActive()) << "the emission ends after 0.7 s";
    EXPECT_EQ(spray->getParent(), layout) << "its last droplets are still falling";
    stepFrames(50);  // droplets live at most 0.78 s
    EXPECT_EQ(spray->getParent(), nullptr);
}

// Where a droplet can be, from the spray's own settings: it leaves within the
// position spread at up to speed + variance inside the angle's cone, falls
// with gravity and lives at most life + variance. Reversed gravity, a flipped
// y axis, angles taken as radians or droplets left behind where the spray was
// created would all carry droplets outside it.
struct SprayReach {
    // Distances from the spray's position, all positive: down is a depth, so the test negates it.
    // lowestApex is the height that even the slowest droplet reaches if it lives long enough.
    float up, down, side, lowestApex;
};

SprayReach reachOf(const engine::ParticleSettings& s) {
    constexpr float kRadians = 3.14159265f / 180.0f;
    // Gravity points down the y axis and is negative in the settings; g is its positive size.
    const float g = -s.gravity.y;
    const float lifeMax = s.life + s.lifeVar;
    const float fastest = s.speed + s.speedVar;
    // The cone is centred on straight up (90 degrees), so angleVar is measured from the vertical:
    // cosine gives the upward share of the speed and sine, further down, the sideways share.
    const float slowestUp = (s.speed - s.speedVar) * std::cos(s.angleVar * kRadians);
    // The test measures the corners of the drawn quads, not their centres, so half of the largest
    // size is added to each limit.
    const float halfSize = (s.startSize + s.startSizeVar) / 2;
    // Frame-by-frame integration may overshoot the smooth path by one frame's travel.
    const float step = (fastest + g * lifeMax) / 60.0f;
    SprayReach r;
    // The apex of a throw is v * v / (2 * g). With 453.95 and 1539.47 that is about 67, before the
    // speed variance, spread, size and step are added.
    r.up = s.positionVar.y + fastest * fastest / (2 * g) + halfSize + step;
    // The fall after time t is g * t * t / 2 - v * t, so the deepest droplet combines the longest
    // life with the slowest start.
    r.down = s.positionVar.y + g * lifeMax * lifeMax / 2 - slowestUp * lifeMax + halfSize + step;
    r.side =
        s.positionVar.x + fastest * std::sin(s.angleVar * kRadians) * lifeMax + halfSize + step;
    // Spread is subtracted here, and size and step are left out, so this stays a cautious minimum
    // where the other three are generous maximums.
    r.lowestApex = slowestUp * slowestUp / (2 * g) - s.positionVar.y;
    return r;
}

TEST_F(Effects, SprayDropletsRiseAndFallNoFurtherThanTheirSpeedGravityAndLifeAllow) {
    const engine::Vec2 at{320, 500};
    const SprayReach reach = reachOf(blood::spraySettings());
    // The final check is only as strong as this height: were it near zero, droplets that hardly
    // rise would pass.
    ASSERT_GT(reach.lowestApex, 40) << "the settings themselves changed";
    auto spray = blood::create();
    spray->setPosition(at);
    layout->addChild(spray, OssanPool::kEffectOrder);
    float highest = 0;
    // Past the emission (0.7 s) and the longest life after it (0.78 s).
    for (int frame = 0; frame < 100; ++frame) {
        stepFrames(1);
        // A new recorder for each frame, so the corners checked belong to that frame alone.
        engine::DrawRecorder drawn;
        // The whole scene is drawn and every quad is held to the spray's limits, so nothing else
        // visible may be added to this test. That is why no controller is started and no soldier
        // placed.
        scene->visit(drawn, engine::AffineTransform{}, 255, {255, 255, 255});
        for (const auto& quad : drawn.commands()) {
            for (const auto& corner : quad.quad) {
                const engine::Vec2 d = corner.position - at;
                ASSERT_LE(d.y, reach.up) << "frame " << frame;
                ASSERT_GE(d.y, -reach.down) << "frame " << frame;
                ASSERT_LE(std::abs(d.x), reach.side) << "frame " << frame;
                highest = std::max(highest, d.y);
            }
        }
    }
    // The limits above would also pass if nothing were drawn. This check needs at least one
    // droplet to have really risen.
    EXPECT_GE(highest, reach.lowestApex) << "the droplets never rose as their speed lets them";
}

TEST_F(Effects, EveryFrameOfTheSheetHasItsMaker) {
    using Maker = engine::RefPtr<engine::Sprite> (*)();
    const Maker makers[] = {
        Charas::createCoin1Sprite,
        Charas::createCrit_effectSprite,
        Charas::createCritslash_04Sprite,
        Charas::createItembird_hitSprite,
        Charas::createOchiA_deadSprite,
        Charas::createOchiB_02Sprite,
        Charas::createSamurai_shadow_02Sprite,
        Charas::createSlash03_04Sprite,
        Charas::createSohei_wait02Sprite,
        Charas::createZako_hp_gageSprite,
        Charas::createZako_hp_gageinSprite,
    };
    for (Maker make : makers) EXPECT_NE(make(), nullptr);
    // Walks the sheet's own name list, so a name added there is checked without touching this
    // test.
    for (const char* name : Charas::kFrameNames)
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name), nullptr)
            << name;
    EXPECT_EQ(Charas::createOchiA_deadSprite()->getContentSize(), engine::Size(100, 110));
}

struct AnimationCase {
    // Used only to say which animation failed.
    const char* name;
    Charas::FrameList (*frames)();
    size_t count;
};

class SheetAnimation : public BattleField, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(SheetAnimation, HasItsFramesInOrder) {
    // Compares the number of frames, not which pictures they are.
    EXPECT_EQ(GetParam().frames().size(), GetParam().count) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, SheetAnimation,
    ::testing::Values(AnimationCase{"Coin", Charas::getCoinAnimationFrames, 2},
                      AnimationCase{"Critslash", Charas::getCritslashAnimationFrames, 4},
                      AnimationCase{"Itembird", Charas::getItembirdAnimationFrames, 2},
                      AnimationCase{"OchiB", Charas::getOchiBAnimationFrames, 2},
                      AnimationCase{"Samurai_shadow", Charas::getSamurai_shadowAnimationFrames, 2},
                      AnimationCase{"Slash02", Charas::getSlash02AnimationFrames, 4},
                      AnimationCase{"Sohei_attack", Charas::getSohei_attackAnimationFrames, 2}));

TEST_F(Effects, AnAnimationActionLastsItsFramesTimesItsLoops) {
    auto walk = Charas::createOchiAAnimateAction(0.3f, 2);
    ASSERT_NE(walk, nullptr);
    // 0.3 s a frame, 2 frames and 2 loops make 1.2 s.
    EXPECT_FLOAT_EQ(walk->getDuration(), 1.2f);
    const auto& frames = walk->getAnimation()->getFrames();
    EXPECT_EQ(frames[0].get(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ochiA_01.png"));
}

TEST_F(Effects, RegistrationWithoutTheSecondSheetSucceedsAndCanBeUndone) {
    // Starting from an empty cache makes the frame count below exact: it must equal the sheet's
    // own names, with nothing left from the fixture.
    engine::SpriteFrameCache::destroyInstance();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Charas::addSpriteFramesToCache());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->frameCount(), Charas::kFrameNames.size());
    Charas::removeSpriteFramesFromCache();
    // Once the frames are gone, the makers return null instead of an empty sprite or action.
    EXPECT_EQ(Charas::createCoin1Sprite(), nullptr);
    EXPECT_EQ(Charas::createCoinAnimateAction(0.1f, 1), nullptr);
}

}  // namespace
}  // namespace battle_testing
