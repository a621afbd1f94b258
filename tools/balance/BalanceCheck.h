// The targets the shipped data must meet for the reference player, measured on
// a plain run and on a run with a prestige at stage 5.
#pragma once

#include <cstdint>
#include <vector>

#include "ReferencePlayer.h"

struct BalanceTargets {
    static constexpr int64_t kFirstBossSeconds = 15 * 60;
    static constexpr int64_t kStageFiveSeconds = 9 * 3600;  // "about 8 hours"
    static constexpr int64_t kEndingSeconds = 100 * 3600;   // "about 4 days"
};

class BalanceCheck {
public:
    // Plays both runs on the data found through the search paths.
    void run();

    // Seconds from the start of the run; -1 when the stage was never reached.
    static int64_t timeToStage(const std::vector<StageRecord>& records, int stage);

    int64_t firstBoss() const { return timeToStage(plain_.firstRun(), 2); }
    int64_t stageFive() const { return timeToStage(plain_.firstRun(), 5); }
    int64_t ending() const { return timeToStage(plain_.firstRun(), 9); }
    int64_t stageFiveAgain() const { return timeToStage(reborn_.secondRun(), 5); }

    bool firstBossInTime() const;
    bool stageFiveInTime() const;
    bool endingInTime() const;
    bool prestigeHalvesTheRun() const;
    bool allMet() const;

    const ReferencePlayer& plain() const { return plain_; }
    const ReferencePlayer& reborn() const { return reborn_; }

private:
    ReferencePlayer plain_{PlayerSettings{}};
    ReferencePlayer reborn_{[] {
        PlayerSettings settings;
        settings.prestigeAtStage = 5;
        return settings;
    }()};
};
