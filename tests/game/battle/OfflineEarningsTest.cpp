// Offline earnings played headless: the payout check at a scene start and on
// the return from the background, and the chest's five flying heads.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "game/battle/GameSceneRoutes.h"
#include "game/battle/Kubi.h"
#include "game/rules/OssanController.h"
#include "tests/game/battle/FieldFixture.h"

namespace kk::testing {
namespace {

class OfflineEarningsTest : public FieldTest {
protected:
    void TearDown() override {
        Kubi::setPayout(nullptr);
        FieldTest::TearDown();
    }
    // A player who was last seen `away` seconds ago.
    void prepareAway(int64_t away, bool tutorial = false) {
        preparePastTutorial(1, 0, 1, 1);
        store().setInt(keys::background_time, static_cast<int>(harness_->clock().now() - away));
        store().setBool(keys::tutorial_tyu, tutorial);
        store().flush();
    }
    static OssanController* rules() { return OssanController::getInstance(); }
    static bool chestShown() {
        return scene()->offlineButton->isVisible() && scene()->offlineButton->isTouchEnabled();
    }
    void returnFromBackground(int64_t after) {
        harness_->advanceClock(after);
        engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
            events::will_enter_foreground);
    }
    // (share x rate) x e, truncated: what an absence of e seconds pays.
    static int64_t priced(float share, int64_t seconds) {
        return static_cast<int64_t>((static_cast<double>(share) * rules()->get_attack_per_sec()) *
                                    static_cast<double>(seconds));
    }
    std::vector<engine::Node*> headsOnField() const {
        std::vector<engine::Node*> heads;
        for (const auto& child : scene()->mainLayout->getChildren())
            if (dynamic_cast<Kubi*>(child.get())) heads.push_back(child.get());
        return heads;
    }
};

TEST_F(OfflineEarningsTest, TheStartPricesTheAbsenceSinceTheLastStamp) {
    struct Case {
        const char* what;
        int64_t away;
        bool tutorial;
        float share;
        int64_t pricedSeconds;
    };
    const Case cases[] = {
        {"just back", 0, false, 0, 0},
        {"ten minutes exactly", 600, false, 0, 0},
        {"ten minutes and a second", 601, false, 0.05f, 601},
        {"an hour", 3600, false, 0.05f, 3600},
        {"two hours", 7200, false, 0.03f, 7200},
        {"six hours", 21600, false, 0.02f, 21600},
        {"three days, paid as twelve hours", 3 * 86400, false, 0.01f, 43200},
        {"clock set backwards", -7200, false, 0, 0},
        {"during the tutorial", 7200, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartProcess();
        prepareAway(c.away, c.tutorial);
        start();
        if (!c.tutorial) ASSERT_GT(rules()->get_attack_per_sec(), 0);
        const int64_t expected = c.pricedSeconds ? priced(c.share, c.pricedSeconds) : 0;
        EXPECT_EQ(rules()->get_background_kubi(), expected);
        EXPECT_EQ(chestShown(), expected > 0);
        // The stamp moves to now in every case, and is on disk.
        EXPECT_EQ(onDisk().getInt(keys::background_time), harness_->clock().now());
    }
}

TEST_F(OfflineEarningsTest, AReturnPaysAgainAndAShortOneKeepsWhatIsWaiting) {
    prepareAway(0);
    start();
    EXPECT_FALSE(chestShown());

    returnFromBackground(7200);
    const int64_t twoHours = priced(0.03f, 7200);
    EXPECT_TRUE(chestShown());
    EXPECT_EQ(rules()->get_background_kubi(), twoHours);

    returnFromBackground(300);
    EXPECT_EQ(rules()->get_background_kubi(), twoHours);
    EXPECT_EQ(onDisk().getInt(keys::background_time), harness_->clock().now());

    returnFromBackground(1000);  // replaces, does not add
    EXPECT_EQ(rules()->get_background_kubi(), priced(0.05f, 1000));
}

TEST_F(OfflineEarningsTest, TheChestSendsFiveHeadsThatAddUpToTheAmount) {
    struct Paid {
        double heads;
        uint64_t frame;
    };
    std::vector<Paid> paid;
    Kubi::setPayout([&](double heads) { paid.push_back({heads, harness_->framesStepped()}); });
    prepareAway(0);
    start();
    rules()->set_background_kubi(3);
    returnFromBackground(0);
    ASSERT_TRUE(chestShown());

    ASSERT_TRUE(harness_->tapNode("btnget"));
    EXPECT_FALSE(scene()->offlineButton->isVisible());
    EXPECT_FALSE(scene()->offlineButton->isTouchEnabled());
    EXPECT_EQ(rules()->get_background_kubi(), 0);
    EXPECT_EQ(onDisk().getDouble(keys::background_kubi, -1), 0);

    // One head 0.01 s after the tap, then one every 0.08 s, from the chest.
    struct Step {
        int frames;
        size_t heads;
    };
    for (const Step& step :
         {Step{3, 1}, Step{2, 1}, Step{3, 2}, Step{5, 3}, Step{4, 4}, Step{5, 5}}) {
        harness_->stepFrames(step.frames);
        EXPECT_EQ(headsOnField().size(), step.heads) << harness_->framesStepped();
    }
    EXPECT_EQ(headsOnField().front()->getLocalZOrder(), GameScene::kOrderEffects);

    harness_->stepSeconds(1.5);
    ASSERT_EQ(paid.size(), 5u);
    const double amounts[] = {0, 0, 0, 0, 3};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(paid[i].heads, amounts[i]) << i;
}

TEST_F(OfflineEarningsTest, CollectedHeadsReachTheCounter) {
    prepareAway(3600);
    start();
    const int64_t waiting = rules()->get_background_kubi();
    ASSERT_GT(waiting, 5);
    const double before = TopBarLayer::getInstance()->getMoney();
    ASSERT_TRUE(harness_->tapNode("btnget"));
    harness_->stepSeconds(2.0);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), before + static_cast<double>(waiting));
}

TEST_F(OfflineEarningsTest, ARestartDropsWhatWasNotCollectedAndPricesOnlyTheTimeSince) {
    prepareAway(7200);
    start();
    ASSERT_TRUE(chestShown());

    harness_->advanceClock(100);
    scene()->restart_scene();
    harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + 0.1);
    EXPECT_FALSE(chestShown());
    EXPECT_EQ(rules()->get_background_kubi(), 0);

    harness_->advanceClock(700);
    scene()->restart_scene();
    harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + 0.1);
    EXPECT_TRUE(chestShown());
    EXPECT_EQ(rules()->get_background_kubi(), priced(0.05f, 700));
}

}  // namespace
}  // namespace kk::testing
