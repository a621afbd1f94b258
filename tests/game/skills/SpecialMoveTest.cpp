// The samurai's special move: after the cut-in and his swing, one strike of
// his special-move damage through every soldier in front, or on the boss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/ui/Text.h"
#include "game/battle/BossTarget.h"
#include "game/battle/Ossan.h"
#include "game/battle/OssanPool.h"
#include "game/battle/Player.h"
#include "tests/game/skills/SkillFieldFixture.h"

namespace kk::testing {
namespace {

constexpr const char* kStrikeSound = "hissatu_kogeki.mp3";

class StandInBoss : public BossTarget {
public:
    void atack() override { ++hits; }
    void dead() override { ++deaths; }
    int hits = 0;
    int deaths = 0;
};

class SpecialMoveTest : public SkillFieldTest {
protected:
    static int soldiersInFront() {
        int count = 0;
        OssanPool* pool = OssanPool::current();
        for (int slot = 0; slot < OssanPool::kSoldiers; ++slot) {
            const Ossan& o = *pool->soldier(slot);
            count += o.isActive() && !o.isDead() && !o.isTargeted() &&
                     o.getPositionX() < OssanPool::kAttackZoneRight - 100;
        }
        return count;
    }
    static int deadSoldiers() {
        int count = 0;
        OssanPool* pool = OssanPool::current();
        for (int slot = 0; slot < OssanPool::kSoldiers; ++slot)
            count += pool->soldier(slot)->isActive() && pool->soldier(slot)->isDead();
        return count;
    }
    // Steps frame by frame until the strike sounds; the frames it took.
    int stepUntilTheStrike(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            harness_->stepFrames(1);
            if (timesPlayed(kStrikeSound) > 0) return frame;
        }
        return -1;
    }

    // A boss fight with a stand-in boss and its status panel.
    void enterBossFight(double hp, double maxHp) {
        GameScene* s = scene();
        auto status = engine::Node::create();
        auto text = engine::ui::Text::create();
        text->setName("txt_hp");
        status->addChild(text);
        statusPanel = status.get();
        s->mainLayout->addChild(status, GameScene::kOrderTopBar);
        s->bossStatusLayer = statusPanel;

        auto boss = engine::makeRef<StandInBoss>();
        boss->maxHp = maxHp;
        boss->hp = hp;
        boss->setPosition(300, 568);
        standIn = boss.get();
        s->mainLayout->addChild(boss, 30000);
        s->boss = standIn;
        s->bossMode = true;
        s->bossFightRunning = true;
        s->fightersActive = false;  // only the special move strikes
        s->bossTick = 1.0;
        s->bossTimeLimit = 600;
        engine::Director::getInstance()->getEventDispatcher().addCustomEventListener(
            events::boss_win, [this](engine::EventCustom*) { ++wins; });
    }
    std::string hpText() const {
        return statusPanel->getChildByName<engine::ui::Text>("txt_hp")->getString();
    }

    StandInBoss* standIn = nullptr;
    engine::Node* statusPanel = nullptr;
    int wins = 0;
};

TEST_F(SpecialMoveTest, OneStrikeCutsDownEverySoldierInFrontAndTheRestIsLost) {
    prepareSkills(1, 20);
    setLevel(1, 1);
    store().setInt(KeyPattern::format(keys::player_level, 2), 0);
    store().setInt(KeyPattern::format(keys::player_level, 3), 0);
    store().flush();
    startWithPanelOpen();
    harness_->stepSeconds(6);  // soldiers walk into reach
    const double budget = scene()->samurai->getAtack(true, false, false);

    press(1);
    harness_->stepSeconds(1.7);
    EXPECT_EQ(timesPlayed(kStrikeSound), 0u) << "the strike comes 1.8 s after the press";
    const int inFront = soldiersInFront();
    ASSERT_GE(inFront, 3);
    ASSERT_GT(budget, inFront) << "stage-1 soldiers fall to one point each";
    ASSERT_EQ(deadSoldiers(), 0);

    ASSERT_GT(stepUntilTheStrike(12), 0);
    EXPECT_EQ(OssanPool::current()->getFrontOssan(scene()->enemyPanel), nullptr);
    EXPECT_GE(deadSoldiers(), inFront);
    EXPECT_EQ(timesPlayed(kStrikeSound), 1u);
    // The samurai swung his special move; the fighters did not strike.
    EXPECT_EQ(timesPlayed("katana-slash2.mp3"), 0u);
}

TEST_F(SpecialMoveTest, ABossBroughtToExactlyZeroIsKilledOnce) {
    prepareSkills();
    setLevel(1, 2);
    startWithPanelOpen();
    const double damage = scene()->samurai->getAtack(true, false, false);
    enterBossFight(damage, 2 * damage);

    press(1);
    ASSERT_GT(stepUntilTheStrike(2 * 60), 0);
    EXPECT_EQ(standIn->hp, 0);
    EXPECT_EQ(standIn->hits, 1);
    EXPECT_EQ(standIn->deaths, 1);
    char text[64];
    std::snprintf(text, sizeof text, "0/%.0lf", 2 * damage);
    EXPECT_EQ(hpText(), text);
    EXPECT_FALSE(scene()->bossFightRunning);
    EXPECT_FALSE(scene()->fightersActive);
    EXPECT_NE(scene()->mainLayout->getChildByName("effect_explosion"), nullptr);
    harness_->stepSeconds(1.6);
    EXPECT_EQ(wins, 1);
}

// What the strike finds when it comes: the fight and the boss as they are
// at the end of the cut-in, and again 0.8 s later.
TEST_F(SpecialMoveTest, TheBossStrikeComesOnlyIntoARunningFightOnALivingBoss) {
    struct Case {
        const char* what;
        bool runningAtCutInEnd;
        bool killedMeanwhile;  // a tap kills the boss while the samurai swings
        int hits, deaths, wins;
    };
    for (const Case& c : {Case{"fight running", true, false, 1, 1, 1},
                          Case{"fight not started", false, false, 0, 0, 0},
                          Case{"boss killed during the swing", true, true, 1, 1, 1}}) {
        SCOPED_TRACE(c.what);
        restartProcess();
        wins = 0;
        played.clear();
        prepareSkills();
        setLevel(1, 1);
        clearTimers(1);  // the last case's press is on disk
        startWithPanelOpen();
        const double damage = scene()->samurai->getAtack(true, false, false);
        enterBossFight(damage, damage);
        scene()->bossFightRunning = c.runningAtCutInEnd;

        press(1);
        harness_->stepSeconds(1.1);  // the cut-in is over
        if (c.killedMeanwhile) scene()->strikes.strikeBoss(damage, false, false);
        harness_->stepSeconds(1.0);
        EXPECT_EQ(timesPlayed(kStrikeSound), c.killedMeanwhile ? 0u : size_t(c.hits));
        harness_->stepSeconds(2.0);
        EXPECT_EQ(standIn->hits, c.hits);
        EXPECT_EQ(standIn->deaths, c.deaths);
        EXPECT_EQ(wins, c.wins);
    }
}

}  // namespace
}  // namespace kk::testing
