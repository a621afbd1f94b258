// Blows on a boss and the boss clock, with a stand-in boss on the field that
// counts its hits and its death.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/ui/Text.h"
#include "game/battle/BossTarget.h"
#include "game/battle/Player.h"
#include "game/rules/JsonReader.h"
#include "tests/game/battle/FieldFixture.h"

namespace kk::testing {
namespace {

// The hooks only count their calls and leave hp alone, so every change of hp comes from the
// field's code or from the test itself.
class StandInBoss : public BossTarget {
public:
    void atack() override { ++hits; }
    void dead() override { ++deaths; }
    int hits = 0;
    int deaths = 0;
};

class BossStrikeTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        preparePastTutorial(3, 0, 1, 1);
        start();
        GameScene* s = scene();

        // Builds just the parts of the status panel needed here. The field's code finds them by
        // name, so the names must match the real layout.
        auto status = engine::Node::create();
        for (const char* name : {"txt_hp", "txt_jikan"}) {
            auto text = engine::ui::Text::create();
            text->setName(name);
            status->addChild(text);
        }
        auto gauge = engine::Node::create();
        gauge->setName("hp_gage");
        auto bar = engine::Node::create();
        bar->setName("bar");
        gauge->addChild(bar);
        status->addChild(gauge);
        statusPanel = status.get();
        s->mainLayout->addChild(status, GameScene::kOrderTopBar);
        s->bossStatusLayer = statusPanel;

        // The layout keeps the boss alive once it is added; standIn and the scene's boss are plain
        // pointers to it.
        auto boss = engine::makeRef<StandInBoss>();
        boss->maxHp = boss->hp = 100;
        boss->setPosition(300, 568);
        standIn = boss.get();
        s->mainLayout->addChild(boss, 30000);
        s->boss = standIn;
        s->bossMode = true;
        s->bossFightRunning = true;
        // A full second lies ahead before the first count, so the clock shows 00:59 after one
        // second and not at once.
        s->bossTick = 1.0;
        s->bossTimeLimit = 60;

        // Both outcomes go into one list, so comparing the whole list also shows that the other
        // event was not sent.
        for (const char* name : {events::boss_win, events::boss_lose})
            engine::Director::getInstance()->getEventDispatcher().addCustomEventListener(
                name, [this](engine::EventCustom* e) { sent.push_back(e->name); });
    }

    // The cast is unchecked, so this works only for the two text nodes made in SetUp.
    std::string text(const char* name) const {
        return static_cast<engine::ui::Text*>(statusPanel->getChildByName(name))->getString();
    }

    StandInBoss* standIn = nullptr;
    engine::Node* statusPanel = nullptr;
    std::vector<std::string> sent;
};

// The blows take 100 to 60 and then to exactly 0. Only the second returns true, and it ends the
// fight and stops the fighters at once, while the win event follows later.
TEST_F(BossStrikeTest, ABlowToExactlyZeroKillsTheBossAndSendsTheWinLater) {
    scene()->fightersActive = false;  // only this blow
    EXPECT_FALSE(scene()->strikes.strikeBoss(40, false, true));
    EXPECT_EQ(text("txt_hp"), "60/100");
    EXPECT_TRUE(scene()->strikes.strikeBoss(60, true, true));
    EXPECT_EQ(standIn->hp, 0);
    EXPECT_EQ(text("txt_hp"), "0/100");
    EXPECT_EQ(standIn->hits, 2);
    EXPECT_EQ(standIn->deaths, 1);
    EXPECT_FALSE(scene()->bossFightRunning);
    EXPECT_FALSE(scene()->fightersActive);
    engine::Node* explosion = scene()->mainLayout->getChildByName("effect_explosion");
    ASSERT_NE(explosion, nullptr);
    // The explosion sits off the boss's own position: (300, 568) plus (250, -100).
    EXPECT_EQ(explosion->getPosition(), engine::Vec2(550, 468));
    EXPECT_EQ(explosion->getLocalZOrder(), GameScene::kOrderEffects);

    // Nothing has been sent after 1.4 seconds and the win is there after 1.6, exactly once.
    harness_->stepSeconds(1.4);
    EXPECT_TRUE(sent.empty());
    harness_->stepSeconds(0.2);
    EXPECT_EQ(sent, std::vector<std::string>{events::boss_win});
}

// The hp is set to 0 by hand, so no kill is processed and the fight still counts as running. The
// second tap is therefore refused because of the boss's hp, not because the fight has ended.
TEST_F(BossStrikeTest, TapsHitTheRunningFightOnlyWhileTheBossLives) {
    scene()->fightersActive = false;
    harness_->tap({320, 600}, 0);
    EXPECT_EQ(standIn->hits, 1);
    EXPECT_LT(standIn->hp, 100);
    // The bird cannot be caught in a boss battle, and a dead boss takes no more blows.
    standIn->hp = 0;
    harness_->stepSeconds(0.3);
    harness_->tap({320, 600}, 1);
    EXPECT_EQ(standIn->hits, 1);
}

// The steps add up to 1, 59 and 60 seconds. Unlike the win, the loss is already recorded when the
// clock reaches 00:00.
TEST_F(BossStrikeTest, TheClockCountsDownAndLosesTheFightAtSixtySeconds) {
    scene()->fightersActive = false;
    harness_->stepSeconds(1.0);
    EXPECT_EQ(text("txt_jikan"), "剩余时间： 00:59");
    harness_->stepSeconds(58.0);
    EXPECT_EQ(text("txt_jikan"), "剩余时间： 00:01");
    EXPECT_TRUE(sent.empty());
    harness_->stepSeconds(1.0);
    EXPECT_EQ(text("txt_jikan"), "剩余时间： 00:00");
    EXPECT_EQ(sent, std::vector<std::string>{events::boss_lose});
    EXPECT_FALSE(scene()->bossFightRunning);
    EXPECT_FALSE(scene()->fightersActive);
}

// The huge hp and the long time limit keep both a kill and the clock from ending the fight while
// strikes are counted.
TEST_F(BossStrikeTest, FightersStrikeTheBossOnTheirRhythm) {
    standIn->maxHp = standIn->hp = 1e12;
    scene()->bossTimeLimit = 1000;
    const double interval =
        std::max(scene()->ninja->getStrikeInterval(), scene()->sohei->getStrikeInterval());
    // Twice the longer interval gives both fighters time for two strikes each; asking for three
    // leaves room for one that comes late.
    harness_->stepSeconds(2 * interval + 0.5);
    EXPECT_GE(standIn->hits, 3);
    EXPECT_LT(standIn->hp, 1e12);
}

// A shadow's artifact bonus counts in whole percent, as every bonus does:
// 12.7 percent of a blow of 100 adds 12, not 13.
TEST_F(BossStrikeTest, AShadowsArtifactBonusCountsInWholePercent) {
    GameScene* s = scene();
    s->fightersActive = false;
    MasterData& data = OssanController::getInstance()->data();
    // Emptying the master data leaves the attack of 100 and artifact 8 as the only figures loaded,
    // so the damage can be worked out exactly.
    data = MasterData{};
    data.loadFighterLevels(1, JsonReader::parse(R"([{"attack": 100}])"));
    data.loadArtifacts(JsonReader::parse(R"([{"id": 8, "name": "a", "lv1": 12.7}])"));
    store().setInt(KeyPattern::format(keys::artifact_lv, 8), 1);
    // Called after the data and the artifact level are in place, so the samurai's values are
    // worked out from them.
    s->samurai->setStatus();
    standIn->maxHp = standIn->hp = 1000;
    s->shadow1->setVisible(true);
    // Steps one frame at a time and stops at the first hit, so hp shows a single blow: 100 plus 12
    // leaves 888. The limit of 60 frames keeps a shadow that never strikes from looping forever.
    for (int frame = 0; frame < 60 && standIn->hits == 0; ++frame) harness_->stepFrames(1);
    ASSERT_EQ(standIn->hits, 1);
    EXPECT_EQ(standIn->hp, 1000 - 112);
}

}  // namespace
}  // namespace kk::testing
