// What a fighter's level makes of him (attack and strike interval) and what
// one blow is worth, with its critical roll. Player::setStatus, getAtack and
// getCritical are thin callers of these.
#pragma once

#include <cstdint>

namespace engine {
class KeyValueStore;
}
class GameRules;

struct FighterStatus {
    // 64 bits: the helpers' top levels have attacks beyond the int range.
    int64_t attack = 0;
    // Seconds between automatic strikes (unused for the samurai, who strikes on taps).
    float interval = 0.0f;
};

struct BlowFlags {
    bool special = false;     // the samurai's special move
    bool critAllowed = true;  // the blow may roll a critical
    bool forceCrit = false;   // the blow is critical whatever the roll
};

struct Blow {
    double value = 0.0;
    bool critical = false;
};

// Inputs of one fighter's critical roll, from its skills and artifacts.
struct CriticalOdds {
    float chancePercent = 0.0f;  // skill chance + critical-chance artifacts
    int multiplier = 2;          // 5 x critical-damage level, or 2
    int extra = 0;               // critical-damage artifacts' addition to the multiplier
};

class FighterBlow {
public:
    FighterBlow(const GameRules& rules, int fighter) : rules_(rules), fighter_(fighter) {}

    // Fighter 1 samurai, 2 ninja, 3 warrior monk; level read from the store, at least 1.
    FighterStatus status() const;
    // The blow before the critical roll: attack, the monk's first skill, the attack artifacts.
    double plainBlow(int64_t attack) const;
    CriticalOdds criticalOdds() const;
    // One blow; draws from the random seam when a critical is possible or forced.
    Blow blow(int64_t attack, BlowFlags flags) const;
    // A roll of 0..10000 is critical when it is at most truncate(chance x 100).
    static bool isCriticalRoll(uint32_t roll, float chancePercent);

private:
    int skillLevel(int skill) const;

    const GameRules& rules_;
    int fighter_;
};
