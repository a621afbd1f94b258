// The fighters: their strike rhythm, strikes and special move, blows and the
// critical mark.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "game/battle/CriticalPopup.h"
#include "game/battle/Player.h"
#include "game/rules/JsonReader.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "tests/game/battle/BattleFixture.h"

namespace battle_testing {
namespace {

using Fighters = BattleField;

// A seed whose first draw of a tenth is `tenth`, so that a fighter made
// right after seeding starts its rhythm at that phase.
uint32_t seedForPhase(uint32_t tenth) {
    // There is no upper bound, so tenth must be 0 to 9 or the loop does not end. The draw made
    // here has already used up the first number, so the caller has to seed again with the result.
    for (uint32_t seed = 1;; ++seed) {
        engine::Random::seed(seed);
        if (engine::Random::below(10) == tenth) return seed;
    }
}

int popupsOn(const engine::Node& fighter) {
    int n = 0;
    // Counts only marks that are direct children of the fighter.
    for (auto& child : fighter.getChildren())
        n += dynamic_cast<CriticalPopup*>(child.get()) ? 1 : 0;
    return n;
}

TEST_F(Fighters, ANinjaWithIntervalOneAndPhaseSevenTenthsFirstStrikesAfterThreeTenths) {
    startController(1, 0);
    // Replaces the ninja's table with a single level of known speed. This comes before the fighter
    // is made, so that its interval is 1.0 from the start.
    OssanController::getInstance()->data().loadFighterLevels(
        2, JsonReader::parse(R"([{"attack": 100, "speed": 1.0}])"));
    // Seeds again with the seed found, which brings back the first draw. Nothing else may draw
    // between this line and createPlayer, or the fighter would start at another phase.
    engine::Random::seed(seedForPhase(7));
    auto ninja = Player::createPlayer(Player::kNinja, Player::kFighterRole);
    ASSERT_NE(ninja, nullptr);
    ASSERT_DOUBLE_EQ(ninja->getStrikeInterval(), 1.0);
    ASSERT_DOUBLE_EQ(ninja->getStrikeTimer(), 0.7);
    layout->addChild(ninja, 30030);

    // The timer starts at 0.7. After 17 frames it has reached about 0.98, and the 18th brings it
    // to the interval of 1.0.
    stepFrames(17);
    EXPECT_FALSE(ninja->isReady());
    stepFrames(1);  // 18 frames: 0.3 s
    EXPECT_TRUE(ninja->isReady());
    ninja->atack();
    EXPECT_FALSE(ninja->isReady());
    // The next one comes a full interval later.
    stepFrames(59);
    EXPECT_FALSE(ninja->isReady());
    stepFrames(1);
    EXPECT_TRUE(ninja->isReady());
}

TEST_F(Fighters, AStrikeDuringARunningStrikeChangesNothing) {
    startController(1, 0);
    auto samurai = Player::createPlayer(Player::kSamurai, Player::kFighterRole);
    layout->addChild(samurai);
    samurai->atack();
    ASSERT_TRUE(samurai->isStriking());
    stepFrames(2);
    // Neither a second strike nor the special move may add or remove an action while the first
    // strike runs, so the count must stay the same.
    const size_t running = samurai->getNumberOfRunningActions();
    samurai->atack();
    samurai->hissatu1();
    EXPECT_EQ(samurai->getNumberOfRunningActions(), running);
    // With the two frames above this makes 12, or 0.2 s, twice the length of the strike.
    stepFrames(10);  // two frames of 0.05 s: the strike is over
    EXPECT_FALSE(samurai->isStriking());
    EXPECT_EQ(samurai->getPositionX(), 300) << "the nudge comes back";
    EXPECT_EQ(samurai->getNumberOfRunningActions(), 1u) << "only the wait loop";
}

TEST_F(Fighters, StrikesBackToBackNeverRunTheWaitLoopTwice) {
    startController(1, 0);
    auto sohei = Player::createPlayer(Player::kSohei, Player::kFighterRole);
    layout->addChild(sohei);
    for (int i = 0; i < 40; ++i) {
        // Each call comes right after a frame in which the last strike ended and the wait loop
        // began again. If the new strike left that loop running, loops would pile up and the count
        // at the end would be above 1.
        sohei->atack();
        // One long frame finishes the strike and restarts the loop in the same pass.
        harness.stepFrames(1, 0.25f);
    }
    harness.stepFrames(2, 0.25f);
    EXPECT_FALSE(sohei->isStriking());
    EXPECT_EQ(sohei->getNumberOfRunningActions(), 1u);
}

TEST_F(Fighters, TheSpecialMovePlaysItsSevenFramesAndReturnsToWaiting) {
    startController(1, 0);
    auto samurai = Player::createPlayer(Player::kSamurai, Player::kFighterRole);
    layout->addChild(samurai);
    samurai->hissatu1();
    stepFrames(1);
    EXPECT_TRUE(samurai->isStriking());
    // Seven frames at 0.2 s are 84 frames of the game. This stops at 79 in total, with the move
    // still running, and the next ten go past its end.
    stepFrames(int(7 * 0.2 * 60) - 6);
    EXPECT_TRUE(samurai->isStriking()) << "seven frames at 0.2 s";
    stepFrames(10);
    EXPECT_FALSE(samurai->isStriking());
}

TEST_F(Fighters, ShadowsStandApartAndKeepNoRhythm) {
    startController(1, 0);
    auto shadow1 = Player::createPlayer(Player::kSamurai, Player::kShadowRole);
    auto shadow2 = Player::createPlayer(Player::kNinja, Player::kShadowRole);
    layout->addChild(shadow1);
    layout->addChild(shadow2);
    // Both places differ from those of the fighters with the same numbers: the samurai stands at
    // 300, 450 and the ninja at 195, 340.
    EXPECT_EQ(shadow1->getPosition(), engine::Vec2(280, 500));
    EXPECT_EQ(shadow2->getPosition(), engine::Vec2(195, 280));
    const double timer = shadow2->getStrikeTimer();
    // Four seconds, and the timer must be exactly as it was. An acting fighter's timer would have
    // moved with every frame.
    stepFrames(240);
    EXPECT_EQ(shadow2->getStrikeTimer(), timer);
    EXPECT_FALSE(shadow2->isReady());
}

struct PlaceCase {
    int fighter;
    engine::Vec2 place;
};

class FighterPlace : public BattleField, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FighterPlace, FightersStandAtTheirPlacesOnTheirFeet) {
    startController(1, 0);
    auto fighter = Player::createPlayer(GetParam().fighter, Player::kFighterRole);
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->getPosition(), GetParam().place);
    // The anchor is the middle of the bottom edge, so the position is where the feet stand,
    // whatever the height of the frame.
    EXPECT_EQ(fighter->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_GT(fighter->getContentSize().width, 0) << "its first frame comes from the sheet";
}

// 0 and 7 belong to none of the three fighters. They still give a fighter, which stands at the
// same place as number 1.
INSTANTIATE_TEST_SUITE_P(Roster, FighterPlace,
                         ::testing::Values(PlaceCase{1, {300, 450}}, PlaceCase{2, {195, 340}},
                                           PlaceCase{3, {160, 600}}, PlaceCase{0, {300, 450}},
                                           PlaceCase{7, {300, 450}}));

TEST_F(Fighters, ACriticalBlowShowsOneMarkAndIsReportedOnce) {
    startController(1, 0);
    auto samurai = Player::createPlayer(Player::kSamurai, Player::kFighterRole);
    layout->addChild(samurai);
    const double plain = samurai->getAtack(false, true, false);
    EXPECT_FALSE(samurai->getCritical()) << "no critical skills or artifacts: never critical";
    // The third argument forces a critical blow, which is worth exactly twice the plain one.
    const double forced = samurai->getAtack(false, true, true);
    EXPECT_DOUBLE_EQ(forced, plain * 2);
    EXPECT_TRUE(samurai->getCritical());
    // Reading the flag clears it, so a caller that needs the answer twice has to keep it.
    EXPECT_FALSE(samurai->getCritical());
    // Two blows were struck, but only the critical one adds a mark.
    ASSERT_EQ(popupsOn(*samurai), 1);
    for (auto& child : samurai->getChildren()) {
        if (dynamic_cast<CriticalPopup*>(child.get())) {
            EXPECT_EQ(child->getPosition(), engine::Vec2(150, 225)) << "half the fighter's place";
        }
    }
    // 50 frames are about 0.83 s, just past the 0.8 s the mark lasts. It has to remove itself, or
    // marks would collect on the fighter.
    stepFrames(50);  // jump 0.5 s, fade 0.3 s
    EXPECT_EQ(popupsOn(*samurai), 0);
}

TEST_F(Fighters, TheMonksMarkSitsFurtherRight) {
    startController(1, 0);
    auto sohei = Player::createPlayer(Player::kSohei, Player::kFighterRole);
    layout->addChild(sohei);
    sohei->getAtack(false, true, true);
    ASSERT_TRUE(sohei->getCritical());
    ASSERT_EQ(popupsOn(*sohei), 1);
    for (auto& child : sohei->getChildren()) {
        if (dynamic_cast<CriticalPopup*>(child.get())) {
            // Half the monk's place of 160, 600 would be 80, 300. His mark sits 100 further right.
            EXPECT_EQ(child->getPosition(), engine::Vec2(180, 300));
        }
    }
}

TEST_F(Fighters, ALevelUpReachesTheFighterThroughSetStatus) {
    startController(1, 0);
    auto ninja = Player::createPlayer(Player::kNinja, Player::kFighterRole);
    const int before = ninja->getAttack();
    // The level is read from the store under the fighter's number, so setStatus has to be called
    // after this write for the fighter to take it up.
    harness.store().setInt(KeyPattern::format(keys::player_level, 2), 11);
    ninja->setStatus();
    EXPECT_GT(ninja->getAttack(), before);
    EXPECT_NEAR(ninja->getStrikeInterval(), 1.85, 1e-6);
}

// With the shipped level tables, every level of every fighter strikes harder
// than the one before, past the int range at the helpers' top levels too.
TEST_F(Fighters, EveryLevelStrikesHarderThanTheOneBefore) {
    startController(1, 0);
    for (int number : {Player::kSamurai, Player::kNinja, Player::kSohei}) {
        auto fighter = Player::createPlayer(number, Player::kFighterRole);
        // Starts from 0 again for each fighter, so level 1 must already strike for more than
        // nothing. Blows are compared as doubles because the highest do not fit an int.
        double previous = 0;
        for (int level = 1; level <= 99; ++level) {
            harness.store().setInt(KeyPattern::format(keys::player_level, number), level);
            fighter->setStatus();
            // The critical blow is not forced and there are no skills that could cause one, so no
            // chance doubling can upset the comparison between two levels.
            const double blow = fighter->getAtack(false, false, false);
            EXPECT_GT(blow, previous) << "fighter " << number << " level " << level;
            previous = blow;
        }
    }
}

}  // namespace
}  // namespace battle_testing
