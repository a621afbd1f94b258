// The balance check: plays the reference player through the shipped data and
// prints the time to each stage, the figures at each boss fight and whether
// the targets are met. Usage: balance [resource-root]
#include <cstdio>
#include <string>

#include "BalanceCheck.h"
#include "engine/io/FileUtils.h"
#include "game/rules/NumberFormat.h"

namespace {

std::string hours(int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%3lldh%02lldm", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60));
    return text;
}

std::string heads(double value) { return NumberFormat::format(value, false); }

void printRun(const char* title, const std::vector<StageRecord>& records) {
    std::printf("\n%s\n", title);
    std::printf("%-6s %-8s %-11s %16s %16s %14s %14s %16s %s\n", "stage", "time", "levels",
                "60s damage", "boss hp", "ticket", "heads/s", "offline/hour", "reward");
    for (const auto& r : records) {
        char levels[32];
        std::snprintf(levels, sizeof levels, "%d/%d/%d", r.levels[0], r.levels[1], r.levels[2]);
        std::printf("%-6d %-8s %-11s %16s %16s %14s %14s %16s %s\n", r.stage,
                    hours(r.seconds).c_str(), levels, heads(r.damage60).c_str(),
                    heads(r.bossHp).c_str(), heads(r.ticketPrice).c_str(),
                    heads(r.incomePerSec).c_str(), heads(r.offlinePerHour).c_str(),
                    r.artifactWon ? "artifact" : "heads");
    }
}

bool check(const char* what, bool ok) {
    std::printf("  [%s] %s\n", ok ? "ok" : "MISSED", what);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(argc > 1 ? argv[1] : KK_RESOURCE_ROOT);
    files.setSearchPaths(
        {"res", "res/scene", "res/layer", "res/json", "res/font", "res/sound", "res/Sprites"});

    BalanceCheck balance;
    balance.run();
    const ReferencePlayer& first = balance.plain();
    const ReferencePlayer& reborn = balance.reborn();
    printRun("First run (taps 5/s, plays 10 min an hour):", first.firstRun());

    std::printf("\nPrestige at %s into the run, stage %d, bonus %s heads\n",
                hours(reborn.prestigeSecond()).c_str(),
                reborn.firstRun().empty() ? 0 : reborn.firstRun().back().stage,
                heads(reborn.prestigeBonus()).c_str());
    printRun("Second run after the prestige:", reborn.secondRun());

    std::printf("\nTargets:\n");
    check(("first boss within 15 minutes: " + hours(balance.firstBoss())).c_str(),
          balance.firstBossInTime());
    check(("stage 5 within about 8 hours: " + hours(balance.stageFive())).c_str(),
          balance.stageFiveInTime());
    check(("stage 8's boss within about 4 days: " + hours(balance.ending())).c_str(),
          balance.endingInTime());
    check(("second run reaches stage 5 at least twice as fast: " + hours(balance.stageFiveAgain()))
              .c_str(),
          balance.prestigeHalvesTheRun());
    return balance.allMet() ? 0 : 1;
}
