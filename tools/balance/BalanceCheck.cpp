#include "BalanceCheck.h"

void BalanceCheck::run() {
    plain_.run();
    reborn_.run();
}

int64_t BalanceCheck::timeToStage(const std::vector<StageRecord>& records, int stage) {
    for (const auto& r : records)
        if (r.stage == stage) return r.seconds;
    return -1;
}

bool BalanceCheck::firstBossInTime() const {
    return firstBoss() >= 0 && firstBoss() <= BalanceTargets::kFirstBossSeconds;
}

bool BalanceCheck::stageFiveInTime() const {
    return stageFive() >= 0 && stageFive() <= BalanceTargets::kStageFiveSeconds;
}

bool BalanceCheck::endingInTime() const {
    return ending() >= 0 && ending() <= BalanceTargets::kEndingSeconds;
}

bool BalanceCheck::prestigeHalvesTheRun() const {
    return stageFive() >= 0 && stageFiveAgain() >= 0 && 2 * stageFiveAgain() <= stageFive();
}

bool BalanceCheck::allMet() const {
    return firstBossInTime() && stageFiveInTime() && endingInTime() && prestigeHalvesTheRun();
}
