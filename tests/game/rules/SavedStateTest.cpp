#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "RulesFixture.h"
#include "game/rules/SavedRanges.h"
#include "game/rules/SavedState.h"

namespace {

TEST(KeyPatternTest, NumbersAreWrittenWithoutLeadingZeros) {
    struct Case {
        std::string made;
        const char* expected;
    };
    for (const Case& c :
         {Case{KeyPattern::format(keys::player_skil_level, 3, 2), "player3_skil2_level"},
          Case{KeyPattern::format(keys::boss_ticket, 21), "boss_ticket_21"},
          Case{KeyPattern::format(keys::artifact_lv, 7), "artifact_lv_7"},
          Case{KeyPattern::format(keys::navbar_visible, 0), "navbar0_visible"},
          Case{KeyPattern::format(keys::skil_time, -1), "skil_time_-1"},
          Case{KeyPattern::format(keys::player_skil_level, 1), "player1_skil%d_level"},
          Case{KeyPattern::format(keys::money, 5), "money"}})
        EXPECT_EQ(c.made, c.expected);
}

class SavedStateTest : public RulesFixture {};

TEST_F(SavedStateTest, FirstRunDefaults) {
    EXPECT_FALSE(SavedState::isInitialised(store()));
    SavedState::writeFirstRunDefaults(store(), 1700000123);
    EXPECT_TRUE(SavedState::isInitialised(store()));
    EXPECT_EQ(store().getInt(keys::background_time), 1700000123);
    EXPECT_EQ(store().getInt(keys::now_stage, 0), 1);
    EXPECT_EQ(store().getInt("player1_level", 0), 1);
    EXPECT_TRUE(store().has("player2_level"));
    EXPECT_EQ(store().getInt("player3_level", 9), 0);
    EXPECT_TRUE(store().getBool(keys::tutorial_fg));
    const bool navbar[] = {false, false, true, false, false};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(store().getBool(KeyPattern::format(keys::navbar_visible, i), !navbar[i - 1]),
                  navbar[i - 1]);
    EXPECT_TRUE(store().has(keys::cooler_num));
    EXPECT_TRUE(store().has("artifact_lv_20"));
    EXPECT_FALSE(store().has("artifact_lv_21"));
    EXPECT_TRUE(store().getBool(keys::stage_title));
    EXPECT_TRUE(store().getBool(keys::tutorial_kaiwa_tyu));
    EXPECT_EQ(store().getInt(keys::tutorial_kaiwa_tyu_id), 1);
}

TEST_F(SavedStateTest, PrestigeResetsTheRunAndKeepsTheTreasures) {
    SavedState::writeFirstRunDefaults(store(), 0);
    for (int f = 1; f <= 3; ++f) {
        setInt(keys::player_level, f, 50);
        for (int s = 1; s <= 5; ++s) setInt(keys::player_skil_level, f, s, 7);
    }
    for (int id = 1; id <= 22; ++id) setInt(keys::boss_ticket, id, 3);
    setInt(keys::artifact_lv, 7, 4);
    setInt(keys::artifact_lv, 21, 1);
    store().setInt(keys::boss_9_level, 6);
    store().setInt(keys::now_stage, 6);
    store().setInt(keys::cooler_num, 5);
    store().setInt(keys::tensei_kaisuu, 2);
    store().setBool(keys::open_skil_panel, true);
    store().setBool("boss_battle_4", true);
    store().setBool(keys::stage_title, false);
    rules->set_enemy_cnt(100);
    rules->set_speed_step(30);

    SavedState::applyPrestigeReset(store(), *rules, 3000000);

    EXPECT_EQ(store().getInt(keys::tensei_kaisuu), 3);
    EXPECT_EQ(store().getInt("player1_level"), 1);
    EXPECT_EQ(store().getInt("player2_level", 9), 0);
    EXPECT_EQ(store().getInt("player3_level", 9), 0);
    for (int f = 1; f <= 3; ++f) {
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(store().getInt(KeyPattern::format(keys::player_skil_level, f, s), 9), 0);
        EXPECT_EQ(store().getInt(KeyPattern::format(keys::player_skil_level, f, 5)), 7);
    }
    for (int id = 1; id <= 22; ++id)
        EXPECT_EQ(store().getInt(KeyPattern::format(keys::boss_ticket, id), 9), 0);
    EXPECT_EQ(store().getInt(keys::boss_9_level), 1);
    EXPECT_TRUE(store().getBool(keys::stage_title));
    EXPECT_EQ(store().getInt(keys::enemy_balance_cnt), 20);
    EXPECT_EQ(store().getInt(keys::enemy_speed_step), 14);
    EXPECT_EQ(rules->get_enemy_cnt(), 20);
    EXPECT_EQ(rules->get_speed_step(), 14);
    EXPECT_EQ(store().getInt(keys::now_stage), 1);
    EXPECT_EQ(store().getDouble(keys::money), 3000000.0);
    EXPECT_EQ(store().getInt(keys::tab_change), 3);
    // What carries over.
    EXPECT_EQ(store().getInt("artifact_lv_7"), 4);
    EXPECT_EQ(store().getInt("artifact_lv_21"), 1);
    EXPECT_EQ(store().getInt(keys::cooler_num), 5);
    EXPECT_TRUE(store().getBool(keys::open_skil_panel));
    EXPECT_TRUE(store().getBool("boss_battle_4"));
}

TEST_F(SavedStateTest, PrestigeBonusReadsTheSamuraiWithDefaultOne) {
    EXPECT_EQ(SavedState::prestigeBonus(store(), 5, false), -19000000.0 + 2500000.0);
    setInt(keys::player_level, 1, 40);
    EXPECT_EQ(SavedState::prestigeBonus(store(), 5, false), 3000000.0);
    setInt(keys::player_level, 1, 10);
    EXPECT_EQ(SavedState::prestigeBonus(store(), 9, true), 4500000.0);
    setInt(keys::player_level, 2, 3);
    setInt(keys::player_level, 3, 2);
    EXPECT_EQ(SavedState::prestigeBonus(store(), 9, true), 4600000.0);
}

}  // namespace

namespace {

// Every value read back from a saved game is one the game can reach; what
// is in range, and what the check does not cover (UNIX times), stays.
TEST(SavedRangesTest, OutOfRangeValuesAreBroughtIntoRangeAndTheRestKept) {
    using Value = engine::KeyValueStore::Value;
    const std::string level1 = KeyPattern::format(keys::player_level, 1);
    const std::string level2 = KeyPattern::format(keys::player_level, 2);
    const std::string ticket3 = KeyPattern::format(keys::boss_ticket, 3);
    const struct {
        std::string key;
        Value stored;
        Value read;
    } cases[] = {
        {keys::money, -1e6, 0.0},
        {keys::money, std::nan(""), 0.0},
        {keys::money, std::numeric_limits<double>::infinity(), SavedRanges::kMostHeads},
        {keys::money, -std::numeric_limits<double>::infinity(), 0.0},
        {keys::money, 1e308, SavedRanges::kMostHeads},
        {keys::money, 12345.0, 12345.0},
        {level1, int32_t{-100}, int32_t{1}},
        {level1, int32_t{0}, int32_t{1}},
        {level2, int32_t{0}, int32_t{0}},
        {level2, int32_t{150}, int32_t{99}},
        {ticket3, int32_t{-2}, int32_t{0}},
        {ticket3, int32_t{7}, int32_t{7}},
        {KeyPattern::format(keys::artifact_lv, 21), int32_t{11}, int32_t{10}},
        {KeyPattern::format(keys::player_skil_level, 3, 5), int32_t{-1}, int32_t{0}},
        {keys::now_stage, int32_t{12}, int32_t{9}},
        {keys::now_stage, 0.5, 1.0},
        {keys::enemy_speed_step, int32_t{-5}, int32_t{14}},
        {keys::cooler_num, int32_t{-3}, int32_t{0}},
        {keys::background_time, int32_t{-5}, int32_t{-5}},
        {keys::tokuten_code, std::string("-5"), std::string("-5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        engine::KeyValueStore store;
        store.replaceAll({{c.key, c.stored}, {"unrelated", int32_t{-7}}});
        const bool outOfRange = !(c.stored == c.read);
        EXPECT_EQ(SavedRanges::outOfRange(store.values()).size(), outOfRange ? 1u : 0u);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(SavedRanges::bringIntoRange(store), outOfRange ? 1 : 0);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.values().at(c.key), c.read);
        EXPECT_EQ(store.getInt("unrelated"), -7);
        EXPECT_EQ(said.empty(), !outOfRange) << said;
    }
}

}  // namespace
