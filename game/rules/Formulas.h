// The plain arithmetic of battle and economy: rounding rules, the soldiers'
// toughness and drop per stage, the estimates behind the income rate, heads
// per tap of the ninja's skill, item-box heads, the offline payout and the
// prestige bonus. No state; everything that reads the store or the master
// data is in GameRules.
#pragma once

#include <cstdint>

class Formulas {
public:
    static constexpr int kStages = 9;

    // Nearest integer, halves away from zero.
    static double nearest(double x);
    static float nearest(float x);
    // Drops the fraction toward zero, saturating at the int range (NaN -> 0).
    static int truncate(double x);
    // The same in 64 bits, for amounts that outgrow the int range (attack at
    // the top levels, offline heads at a high income rate).
    static int64_t truncateWide(double x);

    // Soldier hit points and heads dropped at a stage (1..9; clamped).
    static int soldierHitPoints(int stage);
    static int soldierHeads(int stage);

    // nearest(4.7^(s-1) * s), 1 at stage 1: the income rate's toughness estimate.
    static double toughnessEstimate(int stage);
    // nearest(3.6^(s-1) * s), 1 at stage 1: heads per kill estimate.
    static double headsEstimate(int stage);

    // Heads of one tap while the ninja's third skill runs, before the flying
    // head's own artifact bonus.
    static double tapHeads(int stage, int ninjaSkill3Level);
    // Heads of an item-box heads prize.
    static double itemBoxHeads(int stage);

    // Share of the income rate paid for an absence of e seconds (after the cap).
    static double offlineShare(int64_t elapsedSeconds);
    // Heads waiting after an absence: truncate((share * rate) * e), e capped at 12 h.
    static int64_t offlinePayout(double ratePerSecond, int64_t elapsedSeconds);

    // (L1 - 39) * 500000 + stage * 500000 + (L2 + L3) * 20000; the ending's
    // variant takes the first term as 0 when it is negative.
    static double prestigeBonus(int samuraiLevel, int ninjaLevel, int monkLevel, int stage,
                                bool clampLevelTerm);
};
