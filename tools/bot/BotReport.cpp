#include "tools/bot/BotReport.h"

#include <algorithm>

#include "game/rules/NumberFormat.h"

namespace kk::bot {

namespace {

std::string hours(int64_t seconds) {
    if (seconds < 0) return "    -   ";
    char text[32];
    std::snprintf(text, sizeof text, "%3lldh%02lldm", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60));
    return text;
}

std::string heads(double value) { return NumberFormat::format(value, false); }

std::string levels(const int (&l)[3]) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d/%d", l[0], l[1], l[2]);
    return text;
}

const StageRecord* modelRow(const std::vector<StageRecord>& rows, int stage) {
    for (const auto& r : rows)
        if (r.stage == stage) return &r;
    return nullptr;
}

const BotStage* botRow(const std::vector<BotStage>& rows, int stage) {
    for (const auto& r : rows)
        if (r.stage == stage) return &r;
    return nullptr;
}

void printRun(std::FILE* out, const char* title, const std::vector<StageRecord>& model,
              const std::vector<BotStage>& bot) {
    std::fprintf(out, "\n%s\n", title);
    std::fprintf(out, "%-6s %-9s %-9s %6s  %-11s %-11s %16s\n", "stage", "model", "game", "ratio",
                 "model lv", "game lv", "boss hp");
    int last = 0;
    for (const auto& r : model) last = std::max(last, r.stage);
    for (const auto& r : bot) last = std::max(last, r.stage);
    for (int stage = 2; stage <= last; ++stage) {
        const StageRecord* m = modelRow(model, stage);
        const BotStage* b = botRow(bot, stage);
        if (!m && !b) continue;
        char ratio[16] = "     -";
        if (m && b && m->seconds > 0)
            std::snprintf(ratio, sizeof ratio, "%6.2f", double(b->seconds) / double(m->seconds));
        std::fprintf(out, "%-6d %-9s %-9s %6s  %-11s %-11s %16s\n", stage,
                     hours(m ? m->seconds : -1).c_str(), hours(b ? b->seconds : -1).c_str(), ratio,
                     m ? levels(m->levels).c_str() : "-", b ? levels(b->levels).c_str() : "-",
                     heads(m ? m->bossHp : b->bossHp).c_str());
    }
}

}  // namespace

int64_t BotReport::timeToStage(const std::vector<BotStage>& records, int stage) {
    for (const auto& r : records)
        if (r.stage >= stage) return r.seconds;
    return -1;
}

std::vector<BotTarget> BotReport::targets() const {
    // How far the game's clock got in each run, to tell a target missed from
    // one the run was too short to reach.
    const int64_t firstRunLength = bot_.prestigeSecond >= 0 ? bot_.prestigeSecond : bot_.seconds;
    const int64_t secondRunLength =
        bot_.prestigeSecond >= 0 ? bot_.seconds - bot_.prestigeSecond : -1;
    auto target = [](std::string what, int64_t limit, int64_t reached, int64_t runLength) {
        BotTarget t{std::move(what), limit, reached, false};
        t.unjudged = reached < 0 && runLength < limit;
        return t;
    };
    std::vector<BotTarget> list;
    list.push_back(target("first boss within 15 minutes", BalanceTargets::kFirstBossSeconds,
                          timeToStage(bot_.firstRun, 2), firstRunLength));
    list.push_back(target("stage 5 within about 8 hours", BalanceTargets::kStageFiveSeconds,
                          timeToStage(bot_.firstRun, 5), firstRunLength));
    if (settings_.prestigeAtStage == 0)
        list.push_back(target("stage 8's boss within about 4 days", BalanceTargets::kEndingSeconds,
                              timeToStage(bot_.firstRun, 9), firstRunLength));
    const int64_t firstFive = timeToStage(bot_.firstRun, 5);
    if (firstFive >= 0 && bot_.prestigeSecond >= 0)
        list.push_back(target("second run reaches stage 5 at least twice as fast", firstFive / 2,
                              timeToStage(bot_.secondRun, 5), secondRunLength));
    return list;
}

bool BotReport::passed() const {
    const auto list = targets();
    return bot_.negatives.empty() && bot_.stuck.empty() &&
           std::all_of(list.begin(), list.end(), [](const BotTarget& t) { return t.met(); });
}

void BotReport::print(std::FILE* out, double wallSeconds) const {
    const ReferencePlayer& reborn = model_.reborn();
    const ReferencePlayer& plain = model_.plain();
    const auto& modelFirst = settings_.prestigeAtStage ? reborn.firstRun() : plain.firstRun();
    std::fprintf(out, "The reference player in the game (taps %.0f/s, plays %lld min an hour)\n",
                 settings_.tapsPerSecond, static_cast<long long>(settings_.playSeconds / 60));
    std::fprintf(out,
                 "beside the balance model; times from the first start, the tutorial (%s) "
                 "included\n",
                 hours(bot_.tutorialSeconds).c_str());
    printRun(out, "First run:", modelFirst, bot_.firstRun);
    if (settings_.prestigeAtStage) {
        std::fprintf(out, "\nPrestige: model at %s (stage %d, bonus %s heads); game at %s",
                     hours(reborn.prestigeSecond()).c_str(),
                     reborn.firstRun().empty() ? 0 : reborn.firstRun().back().stage,
                     heads(reborn.prestigeBonus()).c_str(), hours(bot_.prestigeSecond).c_str());
        if (bot_.prestigeSecond >= 0)
            std::fprintf(out, " (stage %d, bonus %s heads)", bot_.prestigeStage,
                         heads(bot_.prestigeBonus).c_str());
        std::fprintf(out, "\n");
        printRun(out, "Second run after the prestige:", reborn.secondRun(), bot_.secondRun);
    }
    std::fprintf(out,
                 "\nGame: %d boss battles won, %d lost; %d purchases, %d birds caught, %d elixirs "
                 "used\n",
                 bot_.battlesWon, bot_.battlesLost, bot_.purchases, bot_.birdsCaught,
                 bot_.elixirsUsed);
    std::fprintf(out, "Simulated %s of the game's clock (%lld frames) in %.1f s\n",
                 hours(bot_.seconds).c_str(), static_cast<long long>(bot_.frames), wallSeconds);
    for (const std::string& n : bot_.negatives) std::fprintf(out, "  [MISSED] %s\n", n.c_str());
    if (!bot_.stuck.empty())
        std::fprintf(out, "  [MISSED] the bot got lost: %s\n", bot_.stuck.c_str());
    std::fprintf(out, "\nTargets in the game:\n");
    for (const BotTarget& t : targets())
        std::fprintf(out, "  [%s] %s: %s\n",
                     t.unjudged ? "--"
                     : t.met()  ? "ok"
                                : "MISSED",
                     t.what.c_str(),
                     t.unjudged ? "not reached in this run" : hours(t.reached).c_str());
}

}  // namespace kk::bot
