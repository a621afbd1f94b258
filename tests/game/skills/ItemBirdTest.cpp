// The item bird's own flight on a plain headless scene: in from above the
// screen, swinging inside its bounds for its stay, out again and gone; sent
// off early while it still comes in or while it swings; frozen once caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/skills/ItemBird.h"
#include "tests/support/Harness.h"

namespace kk::testing {
namespace {

class ItemBirdTest : public ::testing::Test {
protected:
    void SetUp() override {
        Harness::Options options;
        options.resourceRoot = KK_RESOURCE_ROOT;
        harness_ = std::make_unique<Harness>(options);
        engine::FileUtils::instance().setSearchPaths({"res"});
        ASSERT_TRUE(
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("charas0.plist"));
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        harness_->stepFrames(1);
    }
    void TearDown() override {
        scene_.reset();
        harness_.reset();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
    }

    ItemBird* launch(int kind = ItemBird::kOrdinary) {
        auto bird = ItemBird::createItemBird(kind);
        EXPECT_NE(bird, nullptr);
        ItemBird* raw = bird.get();
        scene_->addChild(bird);
        return raw;
    }
    static bool shows(const ItemBird* bird, const char* frame) {
        return bird->getSpriteFrame() ==
               engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }
    static bool near(engine::Vec2 a, engine::Vec2 b) {
        return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
    }

    std::unique_ptr<Harness> harness_;
    engine::RefPtr<engine::Scene> scene_;
};

TEST_F(ItemBirdTest, FliesInSwingsInsideItsBoundsForItsStayAndLeaves) {
    ItemBird* bird = launch();
    EXPECT_EQ(bird->getPosition(), ItemBird::kHome);
    EXPECT_EQ(bird->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(shows(bird, "itembird_01.png"));
    EXPECT_GE(bird->stayTime, 10);
    EXPECT_LE(bird->stayTime, 19);

    // The entry: two seconds down to (200, 900), flapping on the way.
    harness_->stepSeconds(0.6);
    EXPECT_TRUE(shows(bird, "itembird_02.png")) << "the wings beat every 0.3 s";
    harness_->stepSeconds(1.4 + Harness::kFrame);
    EXPECT_TRUE(near(bird->getPosition(), ItemBird::kEntryEnd));
    EXPECT_TRUE(bird->flying);
    EXPECT_EQ(bird->direction, ItemBird::kFlyingLeft);

    // The stay: 3 px a frame between 100 and 540, bobbing 60 round y = 900,
    // the picture mirrored exactly while it flies right.
    std::set<int> directions;
    float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
    double flown = 0;
    while (bird->flying) {
        harness_->stepFrames(1);
        flown += Harness::kFrame;
        const engine::Vec2 at = bird->getPosition();
        if (!bird->flying) break;
        directions.insert(bird->direction);
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        ASSERT_LT(flown, 20) << "it never left";
    }
    EXPECT_NEAR(flown, bird->stayTime, 2 * Harness::kFrame);
    EXPECT_EQ(directions, (std::set<int>{ItemBird::kFlyingLeft, ItemBird::kFlyingRight}));
    EXPECT_GE(left, 100 - 3);
    EXPECT_LE(right, 540 + 3);
    EXPECT_GE(lowest, 900 - 60);
    EXPECT_LE(highest, 900 + 60);
    EXPECT_LT(lowest, 900 - 50);
    EXPECT_GT(highest, 900 + 50);

    // The exit: back to where it came from in two seconds, then gone.
    harness_->stepSeconds(1.9);
    EXPECT_FALSE(bird->gone);
    harness_->stepSeconds(0.2);
    EXPECT_TRUE(bird->gone);
    EXPECT_TRUE(near(bird->getPosition(), ItemBird::kHome));
}

TEST_F(ItemBirdTest, MirrorsItsPictureTheWayItFlies) {
    ItemBird* bird = launch();
    harness_->stepSeconds(2.1);
    ASSERT_TRUE(bird->flying);
    for (int frame = 0; frame < 60 * 8 && bird->flying; ++frame) {
        harness_->stepFrames(1);
        if (bird->flying && bird->getPositionX() > 110 && bird->getPositionX() < 530) {
            ASSERT_EQ(bird->isFlippedX(), bird->direction == ItemBird::kFlyingRight);
        }
    }
}

TEST_F(ItemBirdTest, SentAwayItTurnsToItsExitAtOnce) {
    struct Case {
        const char* what;
        double flownBefore;
    };
    const Case cases[] = {
        {"before its first frame", 0},
        {"while it still comes in", 0.5},
        {"while it swings", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemBird* bird = launch();
        harness_->stepSeconds(c.flownBefore);
        const engine::Vec2 sentFrom = bird->getPosition();
        bird->set_last();
        harness_->stepFrames(2);
        EXPECT_FALSE(bird->flying);
        // Up and right, never on to the swing.
        EXPECT_GE(bird->getPositionY(), sentFrom.y);
        harness_->stepSeconds(2.0);
        EXPECT_TRUE(bird->gone);
        EXPECT_TRUE(near(bird->getPosition(), ItemBird::kHome));
        bird->removeFromParent();
    }
}

TEST_F(ItemBirdTest, ALeavingBirdSentAwayAgainKeepsItsOneExit) {
    ItemBird* bird = launch();
    harness_->stepSeconds(0.5);
    bird->set_last();
    harness_->stepSeconds(1.0);
    bird->set_last();
    harness_->stepFrames(1);
    EXPECT_FALSE(bird->flying);
    harness_->stepSeconds(1.05);
    EXPECT_TRUE(bird->gone) << "a second exit flight would start the two seconds over";
}

TEST_F(ItemBirdTest, ACaughtBirdFreezesInItsHitFrame) {
    ItemBird* bird = launch();
    harness_->stepSeconds(3);
    const engine::Vec2 caughtAt = bird->getPosition();
    bird->attack();
    EXPECT_TRUE(shows(bird, "itembird_hit.png"));
    harness_->stepSeconds(1.0);
    EXPECT_TRUE(near(bird->getPosition(), caughtAt)) << "and leaves it where it was caught";
    EXPECT_TRUE(shows(bird, "itembird_hit.png")) << "no more wing beats";
    bird->set_last();
    harness_->stepSeconds(25);
    EXPECT_FALSE(bird->gone);
    EXPECT_TRUE(near(bird->getPosition(), caughtAt));
}

TEST_F(ItemBirdTest, EveryStayFromTenToNineteenSecondsComesUp) {
    std::set<int> stays;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::seed(seed);
        auto bird = ItemBird::createItemBird(ItemBird::kSpecial);
        ASSERT_NE(bird, nullptr);
        EXPECT_EQ(bird->kind, ItemBird::kSpecial);
        stays.insert(static_cast<int>(bird->stayTime));
    }
    EXPECT_EQ(stays.size(), 10u);
    EXPECT_EQ(*stays.begin(), 10);
    EXPECT_EQ(*stays.rbegin(), 19);
}

TEST_F(ItemBirdTest, WithoutItsPicturesNoBirdIsMade) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    EXPECT_EQ(ItemBird::createItemBird(ItemBird::kOrdinary), nullptr);
}

}  // namespace
}  // namespace kk::testing
