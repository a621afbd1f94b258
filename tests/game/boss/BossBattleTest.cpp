// A boss battle from the spent ticket to its end, played through the real
// game scene: the intro, the start banner and the clock, a win, a defeat by
// the clock or by giving up, the tabs a battle refuses, the clean-up after a
// random boss, and a restart in the middle of a battle.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/game/boss/BossBattleFixture.h"

namespace kk::testing {
namespace {

TEST_F(BossBattleTest, ATicketSpentOnTheListPlaysTheIntroThenTheConversation) {
    prepare(1000, 1);
    setInt(keys::boss_ticket, 1, 1);
    store().flush();
    start();
    openTab(4);
    recordEvents();
    tap(entryButton(0));
    answer(bossList(), "btn_yes");

    ASSERT_TRUE(saw(events::boss_battle));
    EXPECT_TRUE(scene()->bossMode);
    EXPECT_FALSE(scene()->fightersActive);
    ASSERT_NE(scene()->boss, nullptr);
    EXPECT_FALSE(scene()->boss->isVisible()) << "the boss waits for the end of the intro";
    EXPECT_EQ(scene()->boss->hp, 400);
    EXPECT_FALSE(onDisk().getBool(keys::boss_battle_random, true));
    EXPECT_EQ(played.back(), "boss_scroll.mp3");

    harness_->stepSeconds(1.0);
    ASSERT_NE(overlay(BossBattle::kIntroName), nullptr);
    EXPECT_FALSE(saw(events::boss_kaiwa));
    harness_->stepSeconds(kIntroSeconds - 1.0 + 0.2);
    EXPECT_EQ(overlay(BossBattle::kIntroName), nullptr);
    EXPECT_TRUE(scene()->boss->isVisible());
    EXPECT_EQ(times(events::boss_kaiwa), 1);
    EXPECT_EQ(onDisk().getInt(keys::boss_kaiwa_pattern), 1);
    EXPECT_FALSE(scene()->bossFightRunning) << "the fight waits for the start";
}

TEST_F(BossBattleTest, TheNamesOfTheIntroAndThePanelShrinkByTheirLength) {
    struct Case {
        int boss;
        float introShrink, panelShrink;
        const char* label;
    };
    // 9, 6 and 5 characters; the panel only shrinks names above 7.
    const Case cases[] = {
        {1, 24, 8, "stage_boss"}, {14, 14, 0, "stage_boss"}, {10, 0, 0, "randam_boss"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boss);
        prepareBattle(c.boss);
        start();
        beginBattle();
        harness_->stepSeconds(1.0 + 0.3 + 1.0 + 0.1);
        auto* introName = dynamic_cast<engine::ui::Text*>(
            harness_->findNode("boss_name")->getChildByName("txt_name"));
        ASSERT_NE(introName, nullptr);
        EXPECT_EQ(introName->getFontSize(), 56 - c.introShrink);
        harness_->stepSeconds(3.0);
        if (!bannerShown() && !scene()->bossFightRunning) dispatch(events::boss_start);
        harness_->stepSeconds(kBannerSeconds + 0.05);
        auto* panelName = scene()->bossStatusLayer->getChildByName<engine::ui::Text>("txt_name");
        EXPECT_EQ(panelName->getFontSize(), 30 - c.panelShrink);
        for (const char* label : {"stage_boss", "randam_boss"})
            EXPECT_EQ(scene()->bossStatusLayer->getChildByName(label)->isVisible(),
                      std::string(label) == c.label);
        TearDown();
        SetUp();
    }
}

TEST_F(BossBattleTest, TheClockReadsAMinuteThenCountsDownEverySecond) {
    prepareBattle(2, 2);
    start();
    beginBattle();
    playIntro();
    EXPECT_EQ(played.back(), "boss_scroll_last.mp3");
    ASSERT_TRUE(bannerShown());
    EXPECT_EQ(scene()->bossStatusLayer, nullptr) << "the panel follows the banner";
    harness_->stepSeconds(kBannerSeconds + 0.05);
    EXPECT_FALSE(bannerShown());
    ASSERT_TRUE(scene()->bossFightRunning);
    EXPECT_TRUE(scene()->fightersActive);
    EXPECT_EQ(statusText("txt_jikan"), "剩余时间： 01:00");
    EXPECT_EQ(statusText("txt_hp"), "30000/30000");
    harness_->stepSeconds(1.0);
    EXPECT_EQ(statusText("txt_jikan"), "剩余时间： 00:59");
    harness_->stepSeconds(30.0);
    EXPECT_EQ(statusText("txt_jikan"), "剩余时间： 00:29");
}

TEST_F(BossBattleTest, TheBossKilledInTheLastMomentShowsTheRewardAndNoDefeat) {
    prepareBattle(1);
    start();
    beginBattle();
    reachFight();
    recordEvents();
    // The final tick is a frame away.
    scene()->bossElapsed = 59;
    scene()->bossTickTimer = 1.0 - 0.5 * Harness::kFrame;
    scene()->boss->hp = 1;
    tapField();
    EXPECT_FALSE(scene()->bossFightRunning);
    EXPECT_EQ(statusText("txt_hp"), "0/400");
    harness_->stepSeconds(6.0);
    EXPECT_TRUE(saw(events::boss_win));
    EXPECT_FALSE(saw(events::boss_lose));
    EXPECT_NE(rewardScreen(), nullptr);
    EXPECT_EQ(overlay(BossBattle::kLoseName), nullptr);
}

TEST_F(BossBattleTest, TheDefeatEndsTheBattleTheSameWayForTheClockAndForGivingUp) {
    for (bool givesUp : {false, true}) {
        SCOPED_TRACE(givesUp ? "giving up" : "the clock");
        seen.clear();
        prepareBattle(2, 2);
        setInt(keys::boss_ticket, 2, 0);
        start();
        beginBattle();
        reachFight();
        recordEvents();
        if (givesUp) {
            harness_->stepSeconds(5.0);
            tap(scene()->bossStatusLayer->getChildByName("btn_give"));
            EXPECT_EQ(openMessage(scene()), BossBattle::kGiveUpQuestion);
            answer(scene(), "btn_no");
            EXPECT_TRUE(scene()->bossFightRunning) << "no leaves the fight on";
            EXPECT_FALSE(saw(events::boss_lose));
            tap(scene()->bossStatusLayer->getChildByName("btn_give"));
            answer(scene(), "btn_yes");
        } else {
            harness_->stepSeconds(59.5);
            EXPECT_FALSE(saw(events::boss_lose));
            harness_->stepSeconds(0.6);
        }
        EXPECT_EQ(times(events::boss_lose), 1);
        EXPECT_TRUE(saw(events::tab_change));
        EXPECT_FALSE(scene()->bossFightRunning);
        ASSERT_NE(overlay(BossBattle::kLoseName), nullptr);
        EXPECT_TRUE(scene()->bossMode) << "the boss stays while the defeat shows";
        EXPECT_TRUE(onDisk().getBool(keys::boss_battle));

        harness_->stepSeconds(0.3 + 1.0 + 1.0 + 1.5 + 0.3 + 0.1);
        EXPECT_EQ(overlay(BossBattle::kLoseName), nullptr);
        EXPECT_EQ(overlay(BossBattle::kStatusName), nullptr);
        EXPECT_EQ(scene()->bossStatusLayer, nullptr);
        EXPECT_EQ(scene()->boss, nullptr);
        EXPECT_FALSE(scene()->bossMode);
        EXPECT_TRUE(scene()->fightersActive);
        EXPECT_FALSE(onDisk().getBool(keys::boss_battle, true));
        EXPECT_EQ(onDisk().getInt(KeyPattern::format(keys::boss_ticket, 2)), 0)
            << "the ticket stays spent";
        EXPECT_EQ(times(events::boss_lose), 1);
        TearDown();
        SetUp();
    }
}

TEST_F(BossBattleTest, AYesToGivingUpAfterTheBattleEndedChangesNothing) {
    struct Case {
        const char* what;
        bool bossKilled;
    };
    for (const Case c : {Case{"the boss fell", true}, Case{"the clock ran out", false}}) {
        SCOPED_TRACE(c.what);
        seen.clear();
        prepareBattle(1);
        start();
        beginBattle();
        reachFight();
        recordEvents();
        tap(scene()->bossStatusLayer->getChildByName("btn_give"));
        ASSERT_EQ(openMessage(scene()), BossBattle::kGiveUpQuestion);
        if (c.bossKilled) {
            scene()->boss->hp = 1;
            scene()->strikes.strikeBoss(1, false, false);
        } else {
            harness_->stepSeconds(61);
        }
        answer(scene(), "btn_yes");
        EXPECT_EQ(times(events::boss_lose), c.bossKilled ? 0 : 1);
        TearDown();
        SetUp();
    }
}

TEST_F(BossBattleTest, TheBossListItemsAndSettingsAreRefusedDuringTheBattle) {
    prepareBattle(1);
    start();
    beginBattle();
    reachFight();
    for (int tab : {4, 5, 6}) {
        SCOPED_TRACE(tab);
        openTab(tab);
        EXPECT_EQ(scene()->currentPanel, nullptr);
        EXPECT_EQ(openMessage(scene()), "现在专心与BOSS战斗！");
        answer(scene(), "btn_ok");
    }
    EXPECT_TRUE(scene()->bossFightRunning);
}

TEST_F(BossBattleTest, ARandomBossWonEndsBackOnTheField) {
    prepareBattle(10, 3);
    start();
    beginBattle();
    EXPECT_TRUE(onDisk().getBool(keys::boss_battle_random));
    reachFight();
    recordEvents();
    killBoss();
    ASSERT_NE(rewardScreen(), nullptr);
    // The fight's bar does not peek around the victory banner.
    harness_->stepSeconds(0.3);
    ASSERT_NE(overlay(BossBattle::kStatusName), nullptr);
    EXPECT_EQ(overlay(BossBattle::kStatusName)->getOpacity(), 0);
    tap(rewardScreen()->getPanel()->getChildByName("btn_next"));
    harness_->stepSeconds(0.7);
    EXPECT_TRUE(saw(events::boss_kaiwa));
    // The conversation after the fight hands on to the clean-up.
    if (!saw(events::boss_last)) dispatch(events::boss_last);
    harness_->stepSeconds(0.5);
    EXPECT_EQ(scene()->boss, nullptr);
    EXPECT_EQ(overlay(BossBattle::kStatusName), nullptr);
    EXPECT_FALSE(scene()->bossMode);
    EXPECT_TRUE(scene()->fightersActive);
    EXPECT_FALSE(onDisk().getBool(keys::boss_battle, true));
    EXPECT_EQ(onDisk().getInt(keys::tab_change), 3);
    EXPECT_EQ(onDisk().getInt(keys::now_stage), 3) << "a random boss keeps the stage";
    EXPECT_TRUE(saw(events::tab_change));
    harness_->stepSeconds(3.0);
    EXPECT_GT(OssanPool::current()->get_ochicnt(), 0) << "soldiers walk in again";
}

TEST_F(BossBattleTest, ARestartInTheMiddleOfABattleStartsAPlainField) {
    for (double after : {2.0, kIntroSeconds + kBannerSeconds + 10}) {
        SCOPED_TRACE(after);
        prepareBattle(2, 2);
        start();
        beginBattle();
        if (after > kIntroSeconds) {
            reachFight();
        } else {
            harness_->stepSeconds(after);
        }
        restartProcess();
        start();
        EXPECT_FALSE(scene()->bossMode);
        EXPECT_FALSE(scene()->bossFightRunning);
        EXPECT_TRUE(scene()->fightersActive);
        EXPECT_EQ(scene()->boss, nullptr);
        EXPECT_EQ(overlay(BossBattle::kStatusName), nullptr);
        EXPECT_FALSE(onDisk().getBool(keys::boss_battle, true));
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace kk::testing
