// The item box's prize as plain rules: the odds of heads, tickets and elixirs
// under the artifact-19 bonus, checked by many seeded draws; which random boss
// a ticket names; the heads by stage; the type-2 bird's ticket; and when a
// prize is offered for a video, with the draws each case takes.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>

#include "engine/core/Random.h"
#include "game/skills/ItemPrize.h"
#include "tests/game/rules/RulesFixture.h"

namespace {

using Weights = ItemPrize::Weights;

// Bosses 9..20; the shipped stage-3 weights (10: 40, 11: 35, 12: 25).
constexpr Weights kStage3{0, 40, 35, 25, 0, 0, 0, 0, 0, 0, 0, 0};

// Hands out the given numbers in order and counts how many were asked for.
struct Scripted {
    std::deque<uint32_t> numbers;
    int asked = 0;
    ItemPrize::Draws draws() {
        return [this] {
            ++asked;
            if (numbers.empty()) return uint32_t{0};
            const uint32_t n = numbers.front();
            numbers.pop_front();
            return n;
        };
    }
};

ItemPrize::Situation ordinary(int stage, float bonus = 0, Weights weights = kStage3,
                              int prestiges = 0) {
    ItemPrize::Situation s;
    s.stage = stage;
    s.dropBonus = bonus;
    s.weights = weights;
    s.prestiges = prestiges;
    return s;
}

TEST(ItemPrizeOdds, ManySeededDrawsFollowTheWeightsOfTheBonus) {
    struct Case {
        float bonus;
        uint32_t range;
        double ticket, heads, elixir;
    };
    const Case cases[] = {
        {0, 250, 0.40, 0.54, 0.06},
        {10, 200, 0.50, 0.45, 0.05},
        {20, 167, 100.0 / 167, 67.0 / 167 * 0.9, 67.0 / 167 * 0.1},
        {20.9f, 167, 100.0 / 167, 67.0 / 167 * 0.9, 67.0 / 167 * 0.1},  // the fraction is dropped
        {60, 100, 1, 0, 0},
        {85, 80, 1, 0, 0},
    };
    constexpr int kDraws = 200000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        EXPECT_EQ(ItemPrize::ticketRange(c.bonus), c.range);
        engine::Random::seed(7);
        std::map<int, int> kinds;
        for (int i = 0; i < kDraws; ++i)
            ++kinds[ItemPrize::draw(ordinary(3, c.bonus), [] {
                        return engine::Random::next();
                    }).kind];
        // Five standard errors of the largest share: never crossed by chance.
        const double slack = 5 * std::sqrt(0.25 / kDraws);
        EXPECT_NEAR(kinds[ItemPrize::kBossTicket] / double(kDraws), c.ticket, slack);
        EXPECT_NEAR(kinds[ItemPrize::kHeads] / double(kDraws), c.heads, slack);
        EXPECT_NEAR(kinds[ItemPrize::kElixir] / double(kDraws), c.elixir, slack);
    }
}

TEST(ItemPrizeOdds, EachRandomBossHasItsWeightOverTheRange) {
    // Stage 3 without a bonus: 40, 35 and 25 of 250; stage weights summing
    // below 100 leave the rest of 0..99 to boss 9, which has no weight there.
    struct Case {
        const char* what;
        Weights weights;
        std::map<int, double> shares;
    };
    const Case cases[] = {
        {"shipped stage 3", kStage3, {{10, 40.0 / 250}, {11, 35.0 / 250}, {12, 25.0 / 250}}},
        {"weights summing to 60",
         {0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 30},
         {{9, 40.0 / 250}, {14, 30.0 / 250}, {20, 30.0 / 250}}},
    };
    constexpr int kDraws = 200000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Random::seed(11);
        std::map<int, int> bosses;
        for (int i = 0; i < kDraws; ++i) {
            const ItemPrize prize =
                ItemPrize::draw(ordinary(3, 0, c.weights), [] { return engine::Random::next(); });
            if (prize.kind == ItemPrize::kBossTicket) ++bosses[prize.bossId];
        }
        int tickets = 0;
        for (const auto& [boss, share] : c.shares) {
            EXPECT_NEAR(bosses[boss] / double(kDraws), share, 5 * std::sqrt(0.25 / kDraws))
                << "boss " << boss;
            tickets += bosses[boss];
        }
        int all = 0;
        for (const auto& [boss, count] : bosses) all += count;
        EXPECT_EQ(tickets, all) << "a ticket for a boss without weight";
    }
}

TEST(ItemPrizeRules, TheTicketsStretchesOfTheFirstDraw) {
    const Weights gaps{0, 40, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        uint32_t a;
        int boss;
    };
    const Case cases[] = {{0, 10}, {39, 10}, {40, 12}, {64, 12}, {65, 9}, {99, 9}};
    for (const Case& c : cases) EXPECT_EQ(ItemPrize::bossFor(c.a, gaps), c.boss) << c.a;
    EXPECT_EQ(ItemPrize::bossFor(50, Weights{}), 9) << "no weights at all";
}

TEST(ItemPrizeRules, HeadsGrowWithTheStage) {
    const std::pair<int, int> cases[] = {
        {1, 500}, {2, 3500}, {3, 19500}, {4, 93500}, {9, 126950000}};
    for (auto [stage, heads] : cases) EXPECT_EQ(ItemPrize::headsAt(stage), heads) << stage;
}

TEST(ItemPrizeRules, EachCaseTakesItsDrawsAndDecidesTheOffer) {
    // Bosses 10 and 12 over 0..64 at this stage; 65..99 are nobody's.
    const Weights gaps{0, 40, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* what;
        int birdKind, stage, prestiges;
        Weights weights;
        std::deque<uint32_t> numbers;
        int kind, heads, bossId;
        bool offered;
        int draws;
    };
    const Case cases[] = {
        {"stage 2, first life: heads at once", 1, 2, 0, gaps, {150, 50}, 1, 3500, 9, false, 2},
        {"a ticket takes one draw", 1, 2, 0, gaps, {30}, 2, 1, 10, false, 1},
        {"the draw wraps round the range", 1, 2, 0, gaps, {250 + 45}, 2, 1, 12, false, 1},
        {"beyond the weights but below 100: boss 9", 1, 3, 0, gaps, {80}, 2, 1, 9, false, 1},
        {"stage 5 after a prestige, g 61: offered", 1, 5, 1, gaps, {120, 5, 61}, 3, 1, 9, true, 3},
        {"stage 5 after a prestige, g 60: at once", 1, 5, 1, gaps, {120, 5, 60}, 3, 1, 9, false, 3},
        {"stage 4 in the first life: offered too",
         1,
         4,
         0,
         gaps,
         {12, 101 + 100},
         2,
         1,
         10,
         true,
         2},
        {"a prestige offers at stage 1", 1, 1, 2, gaps, {249, 9, 100}, 3, 1, 9, true, 3},
        {"type-2 bird at stage 1: boss 21 at once", 2, 1, 0, gaps, {200, 80}, 2, 1, 21, false, 2},
        {"type-2 bird at stage 6: always offered", 2, 6, 0, gaps, {10}, 2, 1, 21, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scripted script{c.numbers};
        ItemPrize::Situation s = ordinary(c.stage, 0, c.weights, c.prestiges);
        s.birdKind = c.birdKind;
        const ItemPrize prize = ItemPrize::draw(s, script.draws());
        EXPECT_EQ(prize.kind, c.kind);
        EXPECT_EQ(prize.heads, c.heads);
        if (c.kind == ItemPrize::kBossTicket) {
            EXPECT_EQ(prize.bossId, c.bossId);
        }
        EXPECT_EQ(prize.offered, c.offered);
        EXPECT_EQ(script.asked, c.draws);
    }
}

TEST(ItemPrizeRules, ATypeTwoBirdAlwaysGivesTheSpecialTicket) {
    engine::Random::seed(3);
    for (int i = 0; i < 5000; ++i) {
        ItemPrize::Situation s = ordinary(1 + i % 9, float(i % 70));
        s.birdKind = ItemPrize::kSpecialBird;
        const ItemPrize prize = ItemPrize::draw(s, [] { return engine::Random::next(); });
        ASSERT_EQ(prize.kind, ItemPrize::kBossTicket);
        ASSERT_EQ(prize.bossId, ItemPrize::kSpecialBoss);
        ASSERT_EQ(prize.heads, 1);
    }
}

class ItemPrizeWeightsTest : public RulesFixture {};

TEST_F(ItemPrizeWeightsTest, TheShippedRecordsGiveEachStageItsWeights) {
    rules->loadMasterData();
    for (int stage = 1; stage <= 9; ++stage) {
        const Weights weights = ItemPrize::weightsAt(*rules, stage);
        int sum = 0;
        for (int w : weights) sum += w;
        EXPECT_GT(sum, 0) << "stage " << stage << " draws no random boss";
        EXPECT_LE(sum, 100) << "stage " << stage << " hides a boss beyond the first hundred";
    }
    EXPECT_EQ(ItemPrize::weightsAt(*rules, 3), kStage3);
    EXPECT_EQ(ItemPrize::weightsAt(*rules, 0), Weights{});
}

}  // namespace
