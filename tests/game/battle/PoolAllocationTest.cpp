// The pool's promise: once made, spawning, walking, queuing and choosing
// targets allocate nothing.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "tests/game/battle/AllocationProbe.h"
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
        AllocationProbe probe;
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
    AllocationProbe probe;
    stepFrames(300);
    EXPECT_EQ(probe.count(), 0u);
}

}  // namespace
}  // namespace battle_testing
