/*
 * Stateless arithmetic for stage values, offline pay and prestige. Soldier figures come from
 * tables read through a clamped index, while the estimates grow as a power of the stage. Doubles
 * become integers through the saturating truncations, because casting an out-of-range double is
 * undefined behaviour in C++.
 */
#include "game/rules/Formulas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr std::array<int, Formulas::kStages> kSoldierHitPoints = {
    1, 10, 60, 360, 2100, 16400, 92000, 560000, 3200000};
constexpr std::array<int, Formulas::kStages> kSoldierHeads = {1,    5,     25,    125,    640,
                                                              2400, 10000, 40000, 1000000};

// Stages outside the table use its nearest end: 0 reads the first entry, 12 the last.
int stageIndex(int stage) { return std::clamp(stage, 1, Formulas::kStages) - 1; }

double growth(double factor, int stage) {
    // Stage 0 would otherwise give 0, and the income rate divides by this estimate.
    if (stage <= 1) return 1.0;
    // Factor 3.6 at stage 3: 12.96 * 3 = 38.88, so 39.
    return Formulas::nearest(std::pow(factor, stage - 1) * stage);
}

}  // namespace

double Formulas::nearest(double x) { return std::round(x); }

float Formulas::nearest(float x) { return std::round(x); }

int Formulas::truncate(double x) {
    // NaN compares false with both bounds and would otherwise reach the cast.
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

int64_t Formulas::truncateWide(double x) {
    if (std::isnan(x)) return 0;
    // 2^63 is exact in a double; the largest int64 is not.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (x >= kTwoTo63) return std::numeric_limits<int64_t>::max();
    if (x <= -kTwoTo63) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

int Formulas::soldierHitPoints(int stage) { return kSoldierHitPoints[stageIndex(stage)]; }

int Formulas::soldierHeads(int stage) { return kSoldierHeads[stageIndex(stage)]; }

double Formulas::toughnessEstimate(int stage) { return growth(4.7, stage); }

double Formulas::headsEstimate(int stage) { return growth(3.6, stage); }

double Formulas::tapHeads(int stage, int ninjaSkill3Level) {
    double r = nearest(std::pow(3.6, stage - 1) * stage);
    // The percentage is 45 plus 10 per level: stage 3 at level 1 gives 39 * 55% = 21.45, so 21.
    return nearest(r / 100.0 * (10.0 * ninjaSkill3Level + 45.0));
}

double Formulas::itemBoxHeads(int stage) { return 500.0 * growth(3.6, stage); }

double Formulas::offlineShare(int64_t e) {
    // The shares are single-precision constants widened to double.
    if (e <= 600) return 0.0;
    // The share is picked by the length and paid on the whole absence, not bracket by bracket:
    // 3600 s at rate 100 gives 0.05 * 100 * 3600 = 18,000.
    if (e <= 3600) return static_cast<double>(0.05f);
    if (e <= 10800) return static_cast<double>(0.03f);
    if (e <= 21600) return static_cast<double>(0.02f);
    return static_cast<double>(0.01f);
}

int64_t Formulas::offlinePayout(double ratePerSecond, int64_t elapsedSeconds) {
    if (elapsedSeconds <= 600) return 0;
    // Capping comes before the share is chosen, so 20 hours pay exactly what 12 hours do.
    const int64_t e = std::min<int64_t>(elapsedSeconds, 43200);
    return truncateWide((offlineShare(e) * ratePerSecond) * static_cast<double>(e));
}

double Formulas::prestigeBonus(int samuraiLevel, int ninjaLevel, int monkLevel, int stage,
                               bool clampLevelTerm) {
    // Wide products: a damaged store cannot make the sum overflow.
    int64_t levelTerm = (static_cast<int64_t>(samuraiLevel) - 39) * 500000;
    // Samurai level 1 makes this term -19,000,000, which would eat into the other two; the clamp
    // stops that.
    if (clampLevelTerm && levelTerm < 0) levelTerm = 0;
    const int64_t stageTerm = static_cast<int64_t>(stage) * 500000;
    const int64_t helperTerm = (static_cast<int64_t>(ninjaLevel) + monkLevel) * 20000;
    return static_cast<double>(levelTerm) + static_cast<double>(stageTerm) +
           static_cast<double>(helperTerm);
}
