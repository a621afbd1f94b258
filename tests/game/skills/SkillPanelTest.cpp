// The skill panel played headless: buttons drawn from the stored timers,
// presses with their countdowns and timers, cooldowns that run out with the
// wall clock (also across a scene restart and a restart of the process), the
// shadows and the ninja's and monk's effects, and the panel's slides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/battle/GameSceneRoutes.h"
#include "game/battle/Kubi.h"
#include "game/battle/Player.h"
#include "game/battle/SkillCutIn.h"
#include "tests/game/skills/SkillFieldFixture.h"

namespace kk::testing {
namespace {

class SkillPanelTest : public SkillFieldTest {
protected:
    struct Look {
        bool touchable, bright, barShown, timeShown;
        const char* time;  // only read while shown
    };
    void expectLook(int slot, const Look& look) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_EQ(skillButton(slot)->isTouchEnabled(), look.touchable);
        EXPECT_EQ(skillButton(slot)->isBright(), look.bright);
        EXPECT_EQ(bar(slot)->isVisible(), look.barShown);
        EXPECT_EQ(countdown(slot)->isVisible(), look.timeShown);
        if (look.timeShown) {
            EXPECT_EQ(countdown(slot)->getString(), look.time);
        }
    }
    size_t headsOnField() const {
        size_t heads = 0;
        for (const auto& child : scene()->mainLayout->getChildren())
            heads += dynamic_cast<Kubi*>(child.get()) != nullptr;
        return heads;
    }

    static constexpr Look kReady{true, true, false, false, ""};
};

// Each slot as the first refresh of a new field draws it from what is stored.
TEST_F(SkillPanelTest, AFreshFieldDrawsEverySlotFromItsLevelAndTimers) {
    struct Case {
        const char* what;
        int level;
        bool timers;
        int powerEnd, cooldownEnd;
        Look look;
    };
    const Case cases[] = {
        {"not learned, old timers", 0, true, 5, 605, {false, false, false, false, ""}},
        {"not learned", 0, false, 0, 0, {false, false, false, false, ""}},
        {"learned, never used", 1, false, 0, 0, kReady},
        {"active", 4, true, 17, 617, {false, true, true, true, "00:17"}},
        {"cooling ten minutes", 1, true, 0, 600, {false, false, true, true, "10:00"}},
        {"cooling 59 s", 1, true, -541, 59, {false, false, true, true, "00:59"}},
        {"cooldown ends now", 1, true, -600, 0, kReady},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartProcess();
        prepareSkills();
        setLevel(2, c.level);
        if (c.timers)
            setTimers(2, c.powerEnd, c.cooldownEnd);
        else
            clearTimers(2);
        startField();
        expectLook(2, c.look);
    }
}

// The timed refresh first comes a second after the field is built: the
// buttons must not wait for it.
TEST_F(SkillPanelTest, NoSlotThatIsNotReadyCanBePressedInTheFieldsFirstSecond) {
    prepareSkills();
    setLevel(1, 1);
    setTimers(1, -10, 590);
    setLevel(3, 0);
    start();
    ASSERT_TRUE(harness_->tapNode("btn_open"));
    harness_->stepSeconds(SkillPanel::kSlideSeconds);
    const int cooldownEnd = stored(keys::skil_time, 1);
    press(1);
    press(3);
    EXPECT_EQ(stored(keys::skil_time, 1), cooldownEnd);
    EXPECT_EQ(stored(keys::skil_time, 3), 0);
    EXPECT_EQ(scene()->mainLayout->getChildByName("HissatuEnsyutuLayer"), nullptr);
    EXPECT_EQ(timesPlayed("select.mp3"), 1u);  // the slide only
}

TEST_F(SkillPanelTest, AShadowPressCountsDownAndItsCooldownRunsOutWithTheClock) {
    prepareSkills();
    setLevel(2, 4);
    startWithPanelOpen();
    const int pressedAt = now();
    expectLook(2, kReady);
    EXPECT_FALSE(scene()->shadow1->isVisible());

    press(2);
    EXPECT_EQ(played.back(), "select.mp3");
    expectLook(2, {false, true, true, true, "00:17"});
    EXPECT_EQ(stored(keys::skil_power_time, 2), pressedAt + 17);
    EXPECT_EQ(stored(keys::skil_time, 2), pressedAt + 617);
    EXPECT_EQ(store().getInt(keys::shadow_time_1), pressedAt + 17);
    EXPECT_TRUE(scene()->shadow1->isVisible());
    EXPECT_DOUBLE_EQ(scene()->shadowStrikeInterval, 0.25);

    passSeconds(5);
    expectLook(2, {false, true, true, true, "00:12"});
    passSeconds(12);
    expectLook(2, {false, false, true, true, "10:00"});
    EXPECT_FALSE(scene()->shadow1->isVisible());
    passSeconds(541);
    expectLook(2, {false, false, true, true, "00:59"});
    passSeconds(59);
    expectLook(2, kReady);
    // The ninja's slot beside it never moved.
    EXPECT_FALSE(skillButton(4)->isTouchEnabled());
}

// A press writes every timer it sets in one flush at the press: a process
// that dies right after it (a fresh process on the disk) finds the slot's
// active and cooldown ends and the shadow's end, so the skill is not ready
// again; the save during play keeps them as they are.
TEST_F(SkillPanelTest, APressFlushesAllItsTimersAtOnceSoACrashKeepsTheSkillUsed) {
    struct Case {
        int slot;
        int level;
        int active;
        const char* shadowKey;  // null: no shadow
    };
    const Case cases[] = {
        {1, 1, 2, nullptr},  {2, 4, 17, keys::shadow_time_1},
        {3, 1, 30, nullptr}, {4, 1, 8, keys::shadow_time_2},
        {5, 1, 11, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        restartProcess();
        prepareSkills();
        setLevel(c.slot, c.level);
        startWithPanelOpen();
        std::vector<engine::KeyValueStore> flushed;
        store().setFlushObserver([&](const engine::KeyValueStore&, bool saved) {
            ASSERT_TRUE(saved);
            flushed.push_back(onDisk());
        });
        const int pressedAt = now();
        press(c.slot);
        store().setFlushObserver(nullptr);

        ASSERT_EQ(flushed.size(), 1u);
        const engine::KeyValueStore& disk = flushed[0];
        EXPECT_EQ(disk.getInt(KeyPattern::format(keys::skil_power_time, c.slot)),
                  pressedAt + c.active);
        EXPECT_EQ(disk.getInt(KeyPattern::format(keys::skil_time, c.slot)),
                  pressedAt + c.active + 600);
        if (c.shadowKey) {
            EXPECT_EQ(disk.getInt(c.shadowKey), pressedAt + c.active);
        }

        restartProcessAfter(0);
        startField();
        EXPECT_FALSE(skillButton(c.slot)->isTouchEnabled());
        EXPECT_TRUE(bar(c.slot)->isVisible());
        harness_->stepSeconds(30);  // the save during play
        EXPECT_EQ(onDisk().getInt(KeyPattern::format(keys::skil_time, c.slot)),
                  pressedAt + c.active + 600);
    }
}

// The ninja's and the monk's effect ends, written when their cut-in ends,
// are on disk at that moment.
TEST_F(SkillPanelTest, AnEffectEndIsOnDiskWhenItsCutInEnds) {
    struct Case {
        int slot;
        const char* endKey;
        int seconds;
    };
    for (const Case& c :
         {Case{3, keys::skil_yuko_time_2_3, 30}, Case{5, keys::skil_yuko_time_3_3, 11}}) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        restartProcess();
        prepareSkills();
        setLevel(c.slot, 1);
        startWithPanelOpen();
        press(c.slot);
        EXPECT_EQ(onDisk().getInt(c.endKey), 0) << "before the cut-in ends";
        harness_->advanceClock(1);
        const int endedAt = now();
        harness_->stepSeconds(1.1);
        EXPECT_EQ(onDisk().getInt(c.endKey), endedAt + c.seconds);
    }
}

TEST_F(SkillPanelTest, ACooldownCarriesOnAcrossASceneRestartAndAProcessRestart) {
    prepareSkills();
    setLevel(1, 1);
    startWithPanelOpen();
    press(1);
    harness_->stepSeconds(30);  // the save during play
    passSeconds(100);
    expectLook(1, {false, false, true, true, "08:22"});  // 602 - 100

    scene()->restart_scene();
    harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + 0.1);
    passSeconds(2);
    expectLook(1, {false, false, true, true, "08:20"});

    restartProcessAfter(200);
    startField();
    expectLook(1, {false, false, true, true, "05:00"});
    passSeconds(300);
    expectLook(1, kReady);
}

TEST_F(SkillPanelTest, HeadsFromTapsStartAfterTheCutInAndEndWithTheirTimeOrARestart) {
    prepareSkills(2, 0);
    setLevel(3, 2);  // 7 / 100 x 65 = 4.55: a head of 5
    startWithPanelOpen();
    const int pressedAt = now();
    press(3);
    harness_->tap({400, 600});
    EXPECT_EQ(headsOnField(), 0u) << "a tap during the cut-in pays no head";

    harness_->advanceClock(1);  // the cut-in's second passes on the wall clock too
    harness_->stepSeconds(1.0);
    ASSERT_TRUE(scene()->tapHeadsOn);
    EXPECT_EQ(stored(keys::skil_power_time, 3), pressedAt + 30);
    EXPECT_EQ(store().getInt(keys::skil_yuko_time_2_3), pressedAt + 31);
    harness_->tap({400, 600});
    ASSERT_EQ(headsOnField(), 1u);
    for (const auto& child : scene()->mainLayout->getChildren())
        if (auto* head = dynamic_cast<Kubi*>(child.get())) {
            EXPECT_EQ(head->getHeads(), 5);
            EXPECT_EQ(head->getLocalZOrder(), GameScene::kOrderEffects);
        }

    // A new process: the countdown carries on, the taps pay nothing.
    harness_->stepSeconds(30);
    restartProcessAfter(10);
    startWithPanelOpen();
    EXPECT_FALSE(scene()->tapHeadsOn);
    expectLook(3, {false, true, true, true, "00:19"});
    harness_->tap({400, 600});
    EXPECT_EQ(headsOnField(), 0u);
}

TEST_F(SkillPanelTest, TheRefreshEndsTheNinjasAndTheMonksEffectsAtTheirStoredEnd) {
    prepareSkills();
    setLevel(3, 1);
    setLevel(5, 1);
    startWithPanelOpen();
    const int pressedAt = now();
    press(3);
    press(5);
    harness_->advanceClock(1);
    harness_->stepSeconds(1.1);
    ASSERT_TRUE(scene()->tapHeadsOn);
    ASSERT_TRUE(scene()->allCriticalOn);
    // The monk's 11 seconds count from the end of his cut-in.
    EXPECT_EQ(stored(keys::skil_power_time, 5), pressedAt + 11);
    EXPECT_EQ(store().getInt(keys::skil_yuko_time_3_3), pressedAt + 12);

    passSeconds(10);  // pressedAt + 11: the slot cools, the blows stay critical
    expectLook(5, {false, false, true, true, "10:00"});
    EXPECT_TRUE(scene()->allCriticalOn);
    passSeconds(1);
    EXPECT_FALSE(scene()->allCriticalOn);
    EXPECT_TRUE(scene()->tapHeadsOn);
    passSeconds(19);
    EXPECT_FALSE(scene()->tapHeadsOn);
}

TEST_F(SkillPanelTest, EachCutInShowsItsFighterForOneSecond) {
    struct Case {
        int slot;
        const char* picture;
    };
    for (const Case& c : {Case{1, "hissatueffect_samurai.png"}, Case{3, "hissatueffect_ninja.png"},
                          Case{5, "hissatueffect_sohei.png"}}) {
        SCOPED_TRACE(c.slot);
        restartProcess();
        prepareSkills();
        setLevel(c.slot, 1);
        startWithPanelOpen();
        played.clear();
        press(c.slot);
        engine::Node* cutIn = scene()->mainLayout->getChildByName("HissatuEnsyutuLayer");
        ASSERT_NE(cutIn, nullptr);
        EXPECT_EQ(cutIn->getLocalZOrder(), SkillCutIn::kOrder);
        engine::Node* panel = cutIn->getChildByName("Panel_bg");
        auto* fighter = panel->getChildByName<engine::Sprite>("boss_sprite");
        const float startX = fighter->getPositionX();

        harness_->stepSeconds(0.7);
        EXPECT_FLOAT_EQ(panel->getChildByName("obiwan")->getScaleY(), 0.64f);
        EXPECT_EQ(timesPlayed("shakin1.mp3"), 1u);
        EXPECT_EQ(fighter->getTexture(), engine::TextureCache::getInstance()->addImage(c.picture));
        EXPECT_FLOAT_EQ(fighter->getPositionX(), startX + 480);
        EXPECT_LT(panel->getChildByName("Panel_tubudai")->getPositionX(),
                  panel->getChildByName("Panel_tubusyo")->getPositionX());

        harness_->stepSeconds(0.35);
        EXPECT_EQ(scene()->mainLayout->getChildByName("HissatuEnsyutuLayer"), nullptr);
    }
}

TEST_F(SkillPanelTest, ThePanelAppearsWhenUnlockedAndSlidesBothWays) {
    preparePastTutorial(1, 0);
    start();
    engine::Node* panel = scene()->skillPanel;
    EXPECT_FALSE(panel->isVisible());
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
        events::skil_panel_open);
    EXPECT_TRUE(panel->isVisible());

    const engine::Vec2 home = panel->getPosition();
    ASSERT_TRUE(harness_->tapNode("btn_open"));
    harness_->stepSeconds(0.6);
    EXPECT_NEAR(panel->getPositionX(), home.x - 640, 0.01);
    ASSERT_TRUE(harness_->tapNode("btn_close"));
    harness_->stepSeconds(0.6);
    EXPECT_NEAR(panel->getPositionX(), home.x, 0.01);
    EXPECT_EQ(panel->getPositionY(), home.y);
    EXPECT_EQ(timesPlayed("select.mp3"), 2u);
}

TEST_F(SkillPanelTest, WithSoundOffEverySkillStillRuns) {
    prepareSkills();
    store().setBool(keys::se_off, true);
    setLevel(5, 3);
    startWithPanelOpen();
    press(5);
    harness_->stepSeconds(1.1);
    EXPECT_TRUE(scene()->allCriticalOn);
    EXPECT_EQ(stored(keys::skil_power_time, 5), now() + 13);
    EXPECT_TRUE(played.empty());
}

}  // namespace
}  // namespace kk::testing
