// The battlefield of a running boss fight, with a boss placed on it as the
// boss battle leaves it and struck through the battlefield's own boss strike.
#pragma once

#include <vector>

#include "engine/core/Director.h"
#include "game/boss/Boss.h"
#include "tests/game/battle/FieldFixture.h"

namespace kk::testing {

// Where the boss battle puts the boss on the battlefield layout.
constexpr int kOrderBoss = 30000;

class BossFieldTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        beforeStart();
        preparePastTutorial(3, 0, 1, 1);
        start();
        engine::Director::getInstance()->getEventDispatcher().addCustomEventListener(
            events::boss_win, [this](engine::EventCustom*) { ++wins; });
    }

    // What must exist before the field is built (a renderer for its pictures).
    virtual void beforeStart() {}

    // A boss in a running fight; the fighters hold still so every blow is the test's.
    Boss* placeBoss(int id, double hp) {
        GameScene* s = scene();
        auto boss = Boss::createBoss(id, 0, hp);
        EXPECT_TRUE(boss);
        if (!boss) return nullptr;
        s->mainLayout->addChild(boss, kOrderBoss);
        s->boss = boss.get();
        s->bossMode = true;
        s->bossFightRunning = true;
        s->fightersActive = false;
        s->bossTick = 1.0;
        s->bossTimeLimit = 60;
        return boss.get();
    }

    bool strike(double damage) { return scene()->strikes.strikeBoss(damage, false, true); }
    static float timeScale() { return engine::Director::getInstance()->getTimeScale(); }

    // Indices of the emitters that are bursting now.
    static std::vector<int> bursting(const Boss& boss) {
        std::vector<int> on;
        for (int i = 0; i < Boss::kBloodEmitters; ++i)
            if (boss.getBlood(i)->isActive()) on.push_back(i);
        return on;
    }

    int wins = 0;
};

}  // namespace kk::testing
