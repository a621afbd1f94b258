#include "game/skills/ItemPrize.h"

#include <cmath>

#include "game/rules/Formulas.h"
#include "game/rules/GameRules.h"
#include "game/rules/ModelBoss.h"

namespace {

constexpr uint32_t kPercent = 100;
constexpr uint32_t kOfferRange = 101;

}  // namespace

uint32_t ItemPrize::ticketRange(float dropBonus) {
    const float bonus = static_cast<float>(Formulas::truncate(dropBonus));
    const float range = Formulas::nearest(100.0f / ((bonus + kTicketOdds) / 100.0f));
    // A range below 1 would leave nothing to draw from: every draw is a ticket then.
    if (!(range >= 1.0f)) return 1;
    return static_cast<uint32_t>(range);
}

int ItemPrize::bossFor(uint32_t a, const Weights& weights) {
    uint32_t start = 0;
    for (int i = 0; i < kRandomBosses; ++i) {
        if (weights[i] <= 0) continue;
        const uint32_t width = static_cast<uint32_t>(weights[i]);
        if (a >= start && a < start + width) return kFirstRandomBoss + i;
        start += width;
    }
    return kFirstRandomBoss;
}

int ItemPrize::headsAt(int stage) {
    return Formulas::truncate(Formulas::itemBoxHeads(stage < 1 ? 1 : stage));
}

ItemPrize::Weights ItemPrize::weightsAt(const GameRules& rules, int stage) {
    Weights weights{};
    for (int i = 0; i < kRandomBosses; ++i)
        if (auto boss = rules.getBoss(kFirstRandomBoss + i)) weights[i] = boss->weightAt(stage);
    return weights;
}

ItemPrize ItemPrize::draw(const Situation& s, const Draws& next) {
    ItemPrize prize;
    const uint32_t a = next() % ticketRange(s.dropBonus);
    if (a >= kPercent) {
        prize.kind = next() % kPercent < kElixirOdds ? kElixir : kHeads;
    } else {
        prize.kind = kBossTicket;
        prize.bossId = bossFor(a, s.weights);
    }
    if (s.birdKind == kSpecialBird) {
        prize.kind = kBossTicket;
        prize.bossId = kSpecialBoss;
    }
    prize.heads = prize.kind == kHeads ? headsAt(s.stage) : 1;

    if (s.stage <= kLastStageWithoutOffers && s.prestiges <= 0)
        prize.offered = false;
    else if (s.birdKind == kSpecialBird)
        prize.offered = true;
    else
        prize.offered = next() % kOfferRange > kOfferAbove;
    return prize;
}
