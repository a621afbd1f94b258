// BotReport: the bot's run beside the balance model's, as the balance tool
// prints it (time to each stage, levels, boss battles, the prestige, the
// second run), and the pacing targets checked on the real game.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tools/balance/BalanceCheck.h"
#include "tools/bot/BotPlayer.h"

namespace kk::bot {

struct BotTarget {
    std::string what;
    int64_t limit = 0;     // seconds
    int64_t reached = -1;  // seconds, -1 when the run never got there
    // The run was over before the limit without getting there: not judged.
    bool unjudged = false;
    bool met() const { return unjudged || (reached >= 0 && reached <= limit); }
};

class BotReport {
public:
    BotReport(const BalanceCheck& model, const BotResult& bot, const BotSettings& settings)
        : model_(model), bot_(bot), settings_(settings) {}

    std::vector<BotTarget> targets() const;
    // Every target met, nothing went below zero and the bot never got lost.
    bool passed() const;
    void print(std::FILE* out, double wallSeconds) const;

    static int64_t timeToStage(const std::vector<BotStage>& records, int stage);

private:
    const BalanceCheck& model_;
    const BotResult& bot_;
    const BotSettings& settings_;
};

}  // namespace kk::bot
