// The battlefield with its skill panel, headless, from a prepared store: the
// panel unlocked, skill levels and stored timers as a scenario needs them,
// and the player's way of using it (slide the panel in, tap a button).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/skills/SkillPanel.h"
#include "tests/game/battle/FieldFixture.h"

namespace kk::testing {

class SkillFieldTest : public FieldTest {
protected:
    // Slot -> its level key, as the status screen writes it.
    static const std::string& levelKey(int slot) {
        static const int keysOf[][2] = {{1, 1}, {1, 3}, {2, 3}, {2, 4}, {3, 3}};
        return KeyPattern::format(keys::player_skil_level, keysOf[slot - 1][0],
                                  keysOf[slot - 1][1]);
    }

    // A player past the tutorial with the panel unlocked; every fighter hired.
    void prepareSkills(int stage = 1, int soldiers = 0) {
        preparePastTutorial(stage, soldiers, 1, 1);
        store().setBool(keys::open_skil_panel, true);
        store().flush();
    }
    void setLevel(int slot, int level) {
        store().setInt(levelKey(slot), level);
        store().flush();
    }
    // Stored ends relative to the wall clock now.
    void setTimers(int slot, int powerEnd, int cooldownEnd) {
        const int now = static_cast<int>(harness_->clock().now());
        store().setInt(KeyPattern::format(keys::skil_power_time, slot), now + powerEnd);
        store().setInt(KeyPattern::format(keys::skil_time, slot), now + cooldownEnd);
        store().flush();
    }

    void clearTimers(int slot) {
        store().setInt(KeyPattern::format(keys::skil_power_time, slot), 0);
        store().setInt(KeyPattern::format(keys::skil_time, slot), 0);
        store().flush();
    }
    // A process started later on the same data folder, `seconds` after now.
    void restartProcessAfter(int64_t seconds) {
        const int64_t at = harness_->clock().now() + seconds;
        restartProcess();
        harness_->clock().set(at);
    }

    // Starts the field and lets the panel's first refresh draw it.
    void startField() {
        start();
        harness_->stepFrames(2);
    }
    // Starts the field and slides the panel in, as a player would.
    void startWithPanelOpen() {
        startField();
        ASSERT_TRUE(harness_->tapNode("btn_open"));
        harness_->stepSeconds(SkillPanel::kSlideSeconds + 0.1);
    }

    static engine::ui::Button* skillButton(int slot) {
        return scene()->skillPanel->getChildByName<engine::ui::Button>("btn_skil" +
                                                                       std::to_string(slot));
    }
    static engine::Node* bar(int slot) { return skillButton(slot)->getChildByName("bar"); }
    static engine::ui::TextBMFont* countdown(int slot) {
        return skillButton(slot)->getChildByName<engine::ui::TextBMFont>("txt_time");
    }
    static engine::ui::Button* elixirButton() {
        return scene()->skillPanel->getChildByName<engine::ui::Button>("btn_cooler");
    }
    static std::string elixirCount() {
        return elixirButton()->getChildByName<engine::ui::TextBMFont>("txt_num")->getString();
    }
    void press(int slot) { harness_->tapNode("btn_skil" + std::to_string(slot)); }
    // One refresh of the panel after the wall clock moved.
    void passSeconds(int64_t seconds) {
        harness_->advanceClock(seconds);
        harness_->stepSeconds(1.0);
    }
    int stored(const char* pattern, int slot) {
        return store().getInt(KeyPattern::format(pattern, slot), 0);
    }
    int now() const { return static_cast<int>(harness_->clock().now()); }
    size_t timesPlayed(const std::string& effect) const {
        return static_cast<size_t>(std::count(played.begin(), played.end(), effect));
    }
};

}  // namespace kk::testing
