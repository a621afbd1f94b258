// The pool's promise: once made, spawning, walking, queuing and choosing
// targets allocate nothing.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "tests/support/AllocationCounter.h"
#include "tests/game/battle/BattleFixture.h"

namespace battle_testing {
namespace {

using PoolAllocations = BattleField;

TEST_F(PoolAllocations, SpawnAttemptsAndTargetChoiceAllocateNothing) {
    startController(9, 100);
    engine::Node* pick = nullptr;
    uint64_t made = 0;
    int spawned = 0;
    {
        kk::testing::AllocationProbe probe;
        for (int i = 0; i < 2000; ++i) {
            if (Ossan* soldier = pool().createAndGetOssan(9)) {
                ++spawned;
                // Spread them over the field without starting them.
                soldier->setPosition(float(5 + (i * 37) % 600), soldier->getPositionY());
            }
            pick = pool().getFrontOssan(panel);
            pool().getInRect(engine::Rect(300, 100, 100, 20), 0);
            pool().get_ochicnt();
        }
        pool().clearOssan();
        made = probe.count();
    }
    EXPECT_GT(spawned, 50);
    (void)pick;
    EXPECT_EQ(made, 0u);
}

TEST_F(PoolAllocations, AFullFieldWalksAndQueuesWithoutAllocating) {
    startController(9, 100);
    for (int i = 0; i < 100; ++i) placeSoldier({900 + 20.f * float(i % 10), 20.f * float(i % 20)});
    stepFrames(120);  // every list the walk touches has grown to its size
    kk::testing::AllocationProbe probe;
    stepFrames(300);
    EXPECT_EQ(probe.count(), 0u);
}

TEST_F(PoolAllocations, AWoundAllocatesNothingButTheSlashOfTheBlow) {
    startController(9, 100);  // 3,200,000 hit points: every blow is survived
    Ossan* soldier = placeSoldier({300, 100});
    stepFrames(2);
    pool().attackEnemy(soldier, centreOf(*soldier), kHeadCounter, nullptr, 1, false);
    stepFrames(20);
    kk::testing::AllocationProbe probe;
    for (int i = 0; i < 30; ++i) {
        // No container: the blow's slash is left out, the soldier's reaction is not.
        pool().attackEnemy(soldier, centreOf(*soldier), kHeadCounter, nullptr, 1000, false);
        stepFrames(1);
    }
    EXPECT_EQ(probe.count(), 0u);
    EXPECT_EQ(soldier->getHp(), 3'200'000 - 1 - 30 * 1000);
}

}  // namespace
}  // namespace battle_testing
