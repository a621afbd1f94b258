// ItemPrize: what the item box of a caught bird holds, drawn from plain
// numbers so that its odds can be checked without a battlefield. The box
// gives heads, a ticket for one of the random bosses 9 to 20, or an elixir;
// artifact 19 raises the share of tickets (from 40 % to all of them at a
// bonus of 60). The type-2 bird's box always holds the ticket for boss 21.
//
// From stage 4 on, or after the first prestige, a prize may be offered for a
// rewarded video instead of being handed out at once: the type-2 bird's
// always, an ordinary bird's with 40 chances in 101.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

class GameRules;

class ItemPrize {
public:
    enum Kind { kHeads = 1, kBossTicket = 2, kElixir = 3 };

    static constexpr int kOrdinaryBird = 1;
    static constexpr int kSpecialBird = 2;
    static constexpr int kFirstRandomBoss = 9;
    static constexpr int kLastRandomBoss = 20;
    static constexpr int kRandomBosses = kLastRandomBoss - kFirstRandomBoss + 1;
    static constexpr int kSpecialBoss = 21;
    static constexpr int kDropBonusArtifact = 19;
    // The ticket share in percent without artifact 19.
    static constexpr int kTicketOdds = 40;
    // Of the draws that give no ticket: the elixir's share in 100.
    static constexpr uint32_t kElixirOdds = 10;
    static constexpr int kHeadsPerBox = 500;
    // Stages at and below which a first-life player is never offered a video.
    static constexpr int kLastStageWithoutOffers = 3;
    // An ordinary prize is offered when the draw 0..100 exceeds this.
    static constexpr uint32_t kOfferAbove = 60;

    // The weights of bosses 9..20 at one stage, in boss order.
    using Weights = std::array<int, kRandomBosses>;

    // Everything the draw depends on besides the random numbers.
    struct Situation {
        int birdKind = kOrdinaryBird;
        int stage = 1;
        int prestiges = 0;
        // Bonus of artifact 19 in percent; its fraction is dropped.
        float dropBonus = 0;
        Weights weights{};
    };

    // Uniform unsigned 32-bit numbers, one per call.
    using Draws = std::function<uint32_t()>;

    // Draws the prize: one number for the ticket range, one more for heads or
    // elixir when no ticket came, and one for the offer where the player may
    // be offered a video for an ordinary bird's prize.
    static ItemPrize draw(const Situation& situation, const Draws& next);

    // The range of the first draw: 100 / ((B + 40) / 100) in single
    // precision, to the nearest whole number (at least 1).
    static uint32_t ticketRange(float dropBonus);
    // The random boss whose stretch of 0..99 holds a; boss 9 when none does.
    static int bossFor(uint32_t a, const Weights& weights);
    // 500 x nearest(3.6^(stage - 1) x stage), 500 at stage 1.
    static int headsAt(int stage);
    // The stage's weights of the random bosses, from their records.
    static Weights weightsAt(const GameRules& rules, int stage);

    int kind = kHeads;
    // Heads of a heads prize before the artifact-20 bonus; 1 for the others.
    int heads = 1;
    // The boss of a ticket (stored with every prize).
    int bossId = kFirstRandomBoss;
    // Whether the rules ask for a video offer (made only when a video is ready).
    bool offered = false;
};
