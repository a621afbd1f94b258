// The skill slots' rules: level keys, active times, phases and countdowns.
#include <gtest/gtest.h>

#include "game/skills/SkillSlots.h"

namespace {

// Each test walks a table of cases through SkillSlots' static functions, passing every level and
// time in as an argument, so no scene, store or clock is involved. The first test maps a slot and
// level to a fighter, a skill and an active time, the second maps a level and two end times to a
// phase, and the third turns seconds into text.
TEST(SkillSlotsTest, EachSlotFiresItsFightersSkillForItsActiveTime) {
    struct Case {
        int slot, fighter, skill, level, activeSeconds;
    };
    for (const Case& c : {
             Case{1, 1, 1, 5, 2},    // the special move, whatever its level
             Case{2, 1, 3, 4, 17},   // 3 x 4 + 5
             Case{2, 1, 3, 1, 8},    //
             Case{3, 2, 3, 20, 30},  // heads from taps
             Case{4, 2, 4, 2, 11},   // 3 x 2 + 5
             Case{5, 3, 3, 1, 11},   // 1 + 10
             Case{5, 3, 3, 20, 30},  //
         }) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(SkillSlots::fighterOf(c.slot), c.fighter);
        EXPECT_EQ(SkillSlots::skillOf(c.slot), c.skill);
        EXPECT_EQ(SkillSlots::activeSeconds(c.slot, c.level), c.activeSeconds);
    }
}

TEST(SkillSlotsTest, PhaseFollowsTheLevelAndBothEnds) {
    // A fixed instant stands in for the clock, so each row is an offset from it and gives the same
    // result on any day.
    constexpr int64_t kNow = 1'700'000'000;
    struct Case {
        int level;
        int64_t powerEnd, cooldownEnd;
        SkillPhase phase;
    };
    // Level 0 wins over running timers. Both ends are exclusive: a power end of now + 1 is still
    // Active, while one equal to now already counts as Cooling.
    for (const Case& c : {
             Case{0, kNow + 5, kNow + 605, SkillPhase::NotLearned},  // timers of a level 0 slot
             Case{0, 0, 0, SkillPhase::NotLearned},
             Case{1, 0, 0, SkillPhase::Ready},                   // never pressed
             Case{1, kNow + 1, kNow + 601, SkillPhase::Active},  //
             Case{1, kNow, kNow + 600, SkillPhase::Cooling},     // the power ends this second
             Case{1, kNow - 599, kNow + 1, SkillPhase::Cooling},
             Case{1, kNow - 600, kNow, SkillPhase::Ready},  // the cooldown ends this second
             Case{3, kNow - 9000, kNow - 8400, SkillPhase::Ready},
         }) {
        EXPECT_EQ(SkillSlots::phase(c.level, kNow, c.powerEnd, c.cooldownEnd), c.phase)
            << c.level << " " << c.powerEnd - kNow << " " << c.cooldownEnd - kNow;
    }
}

TEST(SkillSlotsTest, CountdownShowsMinutesAndTheSecondsLeftOver) {
    struct Case {
        int64_t left;
        const char* text;
    };
    // Minutes are padded to two digits but never carried into hours: 617 is 10 x 60 + 17, and 6000
    // gives 100 minutes.
    for (const Case& c :
         {Case{600, "10:00"}, Case{59, "00:59"}, Case{617, "10:17"}, Case{17, "00:17"},
          Case{2, "00:02"}, Case{0, "00:00"}, Case{61, "01:01"}, Case{6000, "100:00"}})
        EXPECT_EQ(SkillSlots::countdown(c.left), c.text) << c.left;
}

}  // namespace
