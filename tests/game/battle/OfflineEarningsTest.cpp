// Offline earnings played headless: the payout check at a scene start and on
// the return from the background, and the chest's five flying heads.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/GameSceneRoutes.h"
#include "game/battle/Kubi.h"
#include "game/platform/PurchaseRecovery.h"
#include "game/rules/AwaySummary.h"
#include "game/rules/OssanController.h"
#include "game/rules/UnixStamp.h"
#include "game/ui/HeadsCheckpoint.h"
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
        if (tutorial) putTutorialUnderWay();
        store().setInt(keys::background_time, UnixStamp::of(harness_->clock().now() - away));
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
    // A player holding `held` heads, back to a chest of `waiting` heads, with
    // the head-bonus artifact at `bonusLevel`.
    void prepareChest(double held, int64_t waiting, int bonusLevel) {
        prepareAway(0);
        store().setDouble(keys::money, held);
        store().setInt(KeyPattern::format(keys::artifact_lv, 20), bonusLevel);
        store().flush();
        start();
        rules()->set_background_kubi(waiting);
        returnFromBackground(0);
        ASSERT_TRUE(chestShown());
    }
    // Steps until `landed` chest heads have reached the counter; the counter
    // shows each head's worth when it lands.
    void stepUntilLanded(double before, const std::vector<double>& worths, size_t landed) {
        double expected = before;
        for (size_t i = 0; i < landed; ++i) expected += worths[i];
        for (int frame = 0; frame < 200 && TopBarLayer::getInstance()->getMoney() < expected;
             ++frame)
            harness_->stepFrames(1);
        ASSERT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), expected);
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
        if (!c.tutorial) {
            ASSERT_GT(rules()->get_attack_per_sec(), 0);
        }
        const int64_t expected = c.pricedSeconds ? priced(c.share, c.pricedSeconds) : 0;
        EXPECT_EQ(rules()->get_background_kubi(), expected);
        EXPECT_EQ(chestShown(), expected > 0);
        // The stamp moves to now in every case, and is on disk.
        EXPECT_EQ(onDisk().getInt(keys::background_time), harness_->clock().now());
    }
}

// Stamps are kept in 32 bits; the clock runs on past 2038-01-19 03:14:07.
TEST_F(OfflineEarningsTest, AnAbsenceIsPricedTheSameAcrossTheYear2038) {
    constexpr int64_t kWrap = int64_t{1} << 31;
    struct Case {
        const char* what;
        int64_t now;
        int64_t away;
        float share;
    };
    const Case cases[] = {
        {"an hour, a second after the wrap", kWrap + 1, 3600, 0.05f},
        {"an hour ending just before the wrap", kWrap - 1, 3600, 0.05f},
        {"two hours, both times past the wrap", kWrap + 86400, 7200, 0.03f},
        {"six hours in 2100", 4'102'444'800, 21600, 0.02f},
        {"clock set back across the wrap", kWrap - 60, -7200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartProcess();
        harness_->clock().set(c.now);
        prepareAway(c.away);
        start();
        ASSERT_GT(rules()->get_attack_per_sec(), 0);
        EXPECT_EQ(rules()->get_background_kubi(), c.share > 0 ? priced(c.share, c.away) : 0);
        EXPECT_EQ(onDisk().getInt(keys::background_time), UnixStamp::of(c.now));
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
    // The away notice comes first and is read.
    harness_->stepSeconds(0.5);
    ASSERT_TRUE(harness_->tapNode("btn_ok"));
    harness_->stepSeconds(0.5);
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

// Each chest head's worth with the artifact-20 bonus at level 10 (75 %):
// 1003 leaves as 200 x 4 and 203, paying 200 + 150 and 203 + nearest(152.25).
const std::vector<double> kBonusWorths = {350, 350, 350, 350, 355};
constexpr double kBonusPayout = 1755;

// Whenever the process dies after the tap (a fresh process reading the disk),
// the store holds the old heads and the whole payout, bonus included, never
// more and never less; so does a heads save while the heads fly; the counter
// on screen still rises one head at a time.
TEST_F(OfflineEarningsTest, TheCollectedHeadsAreOnDiskFromTheTapWhileTheCounterRisesPerHead) {
    struct Case {
        const char* what;
        size_t landed;
    };
    const Case cases[] = {
        {"right after the tap", 0},
        {"halfway through the heads", 2},
        {"after the last head", 5},
    };
    constexpr double kHeld = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartProcess();
        prepareChest(kHeld, 1003, 10);
        ASSERT_TRUE(harness_->tapNode("btnget"));
        stepUntilLanded(kHeld, kBonusWorths, c.landed);

        const engine::KeyValueStore crashed = onDisk();
        EXPECT_DOUBLE_EQ(crashed.getDouble(keys::money, -1), kHeld + kBonusPayout);
        EXPECT_EQ(crashed.getDouble(keys::background_kubi, -1), 0);
        ASSERT_TRUE(HeadsCheckpoint::save());
        EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money, -1), kHeld + kBonusPayout);

        // The rest of the heads land; none pays a second time.
        harness_->stepSeconds(2.0);
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), kHeld + kBonusPayout);
        ASSERT_TRUE(HeadsCheckpoint::save());
        EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money, -1), kHeld + kBonusPayout);
    }
}

// The credited heads and the emptied chest reach the disk in the tap's one
// flush: no moment on disk has the chest emptied and the heads not paid.
TEST_F(OfflineEarningsTest, TheTapWritesTheHeadsAndTheEmptyChestInOneFlush) {
    prepareChest(40, 1003, 10);
    std::vector<engine::KeyValueStore> written;
    store().setFlushObserver([&](const engine::KeyValueStore&, bool saved) {
        ASSERT_TRUE(saved);
        written.push_back(onDisk());
    });
    ASSERT_TRUE(harness_->tapNode("btnget"));
    store().setFlushObserver(nullptr);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_DOUBLE_EQ(written[0].getDouble(keys::money, -1), 40 + kBonusPayout);
    EXPECT_EQ(written[0].getDouble(keys::background_kubi, -1), 0);
}

// A process that dies while the heads fly starts again with them counted,
// and nothing from the chest arrives twice.
TEST_F(OfflineEarningsTest, ACrashWhileTheHeadsFlyKeepsThemAndPaysNoneTwice) {
    prepareChest(1000, 1003, 10);
    ASSERT_TRUE(harness_->tapNode("btnget"));
    harness_->stepSeconds(1.2);
    ASSERT_LT(TopBarLayer::getInstance()->getMoney(), 1000 + kBonusPayout);

    restartProcess();
    start();
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 1000 + kBonusPayout);
    harness_->stepSeconds(31);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 1000 + kBonusPayout);
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money, -1), 1000 + kBonusPayout);
}

// Heads that never land because the field went (a scene restart while they
// fly, or before the last were thrown) are still the player's, on disk and on
// the counter of the next field.
TEST_F(OfflineEarningsTest, HeadsTornDownWithTheFieldStayCountedOnTheNextField) {
    struct Case {
        const char* what;
        double secondsBeforeRestart;
    };
    for (const Case& c : {Case{"before any head is thrown", 0.0}, Case{"with two thrown", 0.12},
                          Case{"with some landed", 1.2}}) {
        SCOPED_TRACE(c.what);
        restartProcess();
        prepareChest(1000, 1003, 10);
        ASSERT_TRUE(harness_->tapNode("btnget"));
        harness_->stepSeconds(c.secondsBeforeRestart);
        scene()->restart_scene();
        harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + 2);
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 1000 + kBonusPayout);
        ASSERT_TRUE(HeadsCheckpoint::save());
        EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money, -1), 1000 + kBonusPayout);
    }
}

// A paid pack granted while the chest's heads fly is saved on top of them:
// the store keeps the old heads, the chest and the pack together.
TEST_F(OfflineEarningsTest, APackGrantedWhileTheHeadsFlyKeepsThemInTheStore) {
    prepareChest(1000, 1003, 10);
    store().setBool(keys::purchase_kubi, true);
    store().flush();
    harness_->stepSeconds(4.5);
    ASSERT_TRUE(harness_->tapNode("btnget"));
    harness_->stepSeconds(0.6);  // the pack's grant comes 5 s into the field
    ASSERT_FALSE(onDisk().getBool(keys::purchase_kubi, true));
    ASSERT_LT(TopBarLayer::getInstance()->getMoney(),
              1000 + kBonusPayout + PurchaseRecovery::kHeadsPerPack);
    const double total = 1000 + kBonusPayout + PurchaseRecovery::kHeadsPerPack;
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money, -1), total);

    harness_->stepSeconds(2.0);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), total);
    ASSERT_TRUE(HeadsCheckpoint::save());
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money, -1), total);
}

}  // namespace
}  // namespace kk::testing

namespace kk::testing {
namespace {

// The open notice's text over the field, or empty.
std::string noticeOver(engine::Node* parent) {
    for (const auto& child : parent->getChildren()) {
        engine::Node* panel = child->getChildByName("Panel_bg");
        engine::Node* dialog = panel ? panel->getChildByName("dialog") : nullptr;
        if (!dialog) continue;
        if (auto* text = dynamic_cast<engine::ui::Text*>(dialog->getChildByName("msg")))
            return text->getString();
    }
    return {};
}

TEST_F(OfflineEarningsTest, AReturnSaysHowLongThePlayerWasAwayAndWhatTheChestHolds) {
    prepareAway(0);
    start();
    EXPECT_EQ(noticeOver(scene()), "") << "no notice after no absence";

    returnFromBackground(3 * 3600 + 25 * 60);
    harness_->stepSeconds(0.5);
    const int64_t waiting = rules()->get_background_kubi();
    ASSERT_GT(waiting, 0);
    EXPECT_EQ(noticeOver(scene()), AwaySummary::text(3 * 3600 + 25 * 60, waiting));
    EXPECT_NE(noticeOver(scene()).find("3小时25分钟"), std::string::npos);

    // The chest waits under the notice and is collected after it.
    const double before = TopBarLayer::getInstance()->getMoney();
    ASSERT_TRUE(harness_->tapNode("btn_ok"));
    harness_->stepSeconds(0.5);
    EXPECT_EQ(noticeOver(scene()), "");
    EXPECT_TRUE(chestShown());
    harness_->tap(scene()->offlineButton->convertToWorldSpace(
        {scene()->offlineButton->getContentSize().width / 2,
         scene()->offlineButton->getContentSize().height / 2}));
    harness_->stepSeconds(3);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), before + waiting);
}

TEST_F(OfflineEarningsTest, AReturnBeforeTheLastNoticeWasReadReplacesIt) {
    prepareAway(0);
    start();
    for (int64_t away : {3600, 7200, 5400}) {
        returnFromBackground(away);
        harness_->stepSeconds(0.5);
    }
    int notices = 0;
    for (const auto& child : scene()->getChildren())
        if (child->getChildByName("Panel_bg") &&
            child->getChildByName("Panel_bg")->getChildByName("dialog"))
            ++notices;
    EXPECT_EQ(notices, 1) << "one away notice, not one per return";
    EXPECT_EQ(noticeOver(scene()), AwaySummary::text(5400, rules()->get_background_kubi()));
}

TEST(AwaySummaryTest, SaysTheTwoLargestUnitsAndTheTwelveHourLimit) {
    const struct {
        int64_t seconds;
        const char* duration;
    } cases[] = {{30, "1分钟"},   {601, "10分钟"},
                 {3600, "1小时"}, {3 * 3600 + 25 * 60, "3小时25分钟"},
                 {86400, "1天"},  {2 * 86400 + 3 * 3600 + 59, "2天3小时"}};
    for (const auto& c : cases)
        EXPECT_EQ(AwaySummary::duration(c.seconds), c.duration) << c.seconds;
    EXPECT_EQ(AwaySummary::text(3600, 1234567),
              "你离开了1小时。\n宝箱里有1,234,567个首级，点宝箱收下吧。");
    EXPECT_NE(AwaySummary::text(13 * 3600, 5).find("最初的12小时"), std::string::npos);
    EXPECT_EQ(AwaySummary::text(12 * 3600, 5).find("最初的12小时"), std::string::npos);
}

}  // namespace
}  // namespace kk::testing
