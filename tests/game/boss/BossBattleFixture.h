// A boss battle played on the real battlefield with the menu panels, the
// boss maker and the reward screen installed as the application installs
// them, and helpers to bring a battle to its fight and to read its screens.
#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "game/battle/BossTarget.h"
#include "game/boss/BossBattle.h"
#include "tests/game/boss/BossListFixture.h"

namespace kk::testing {

class BossBattleTest : public BossListTest {
protected:
    static constexpr double kIntroSeconds = 1.0 + 0.3 + 1.0 + 0.5 + 2.5;
    static constexpr double kBannerSeconds = 0.5 + 1.0 + 0.2;

    void TearDown() override {
        BossListTest::TearDown();
        BossBattle::setBossMaker(nullptr);
    }

    // A player past the tutorial whose boss list already wrote the battle's marks.
    void prepareBattle(int bossId, int stage = 1) {
        prepare(1000, 1);
        store().setInt(keys::now_stage, stage);
        store().setInt(keys::boss_id, bossId);
        store().flush();
    }
    void beginBattle() {
        store().setBool(keys::boss_battle, true);
        store().setInt(keys::tab_change, 3);
        store().flush();
        dispatch(events::tab_change);
        dispatch(events::boss_battle);
    }
    // The intro played out; the conversation before the fight (when it is
    // there) or the test hands on to the start banner.
    void playIntro() {
        harness_->stepSeconds(kIntroSeconds + 0.05);
        if (!bannerShown() && !scene()->bossFightRunning) dispatch(events::boss_start);
    }
    void reachFight() {
        playIntro();
        harness_->stepSeconds(kBannerSeconds + 0.05);
        ASSERT_TRUE(scene()->bossFightRunning);
    }
    bool bannerShown() const {
        return scene()->mainLayout->getChildByName(BossBattle::kBannerName) != nullptr;
    }
    engine::Node* overlay(const char* name) const {
        return scene()->mainLayout->getChildByName(name);
    }
    std::string statusText(const char* name) const {
        return textOf(scene()->bossStatusLayer, name);
    }
    // One hit from a finger on the field, which the boss takes while the fight runs.
    void tapField() {
        harness_->tap({320, 500});
        harness_->stepFrames(1);
    }
    bool saw(const char* event) const {
        for (const auto& name : seen)
            if (name == event) return true;
        return false;
    }
    int times(const char* event) const {
        int n = 0;
        for (const auto& name : seen) n += name == event;
        return n;
    }
    // The boss killed: its slow-motion death and the delay before the reward.
    void killBoss() {
        scene()->boss->hp = 1;
        tapField();
        harness_->stepSeconds(6.0);
    }
};

}  // namespace kk::testing
