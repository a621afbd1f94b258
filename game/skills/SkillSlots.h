// The five skill slots as plain rules: which fighter's skill a slot fires
// (its level key), how long its effect runs at a level, which phase it is in
// at a moment of the wall clock, and the countdown its button shows. Timers
// are absolute UNIX seconds, so phases carry on while the game is closed.
#pragma once

#include <cstdint>
#include <string>

enum class SkillPhase {
    NotLearned,  // level 0, whatever timers are stored
    Active,      // now < power end: the effect runs
    Cooling,     // power end <= now < cooldown end
    Ready,
};

class SkillSlots {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 5;
    static constexpr int kCooldownSeconds = 600;

    // The samurai's special move, his shadow, the ninja's heads from taps, the
    // ninja's shadow and the monk's every-blow-critical.
    enum Slot { kSpecialMove = 1, kSamuraiShadow, kTapHeads, kNinjaShadow, kAllCritical };

    // The fighter (1..3) and skill number of the slot's level key
    // `player%d_skil%d_level`; slot 1..5.
    static int fighterOf(int slot);
    static int skillOf(int slot);
    // Seconds the slot's effect runs at that skill level.
    static int activeSeconds(int slot, int level);
    static SkillPhase phase(int level, int64_t now, int64_t powerEnd, int64_t cooldownEnd);
    // "%02d:%02d": whole minutes, then the seconds left over.
    static std::string countdown(int64_t secondsLeft);
};
