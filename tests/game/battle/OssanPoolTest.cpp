// The soldier pool: who may enter and where, which soldier a blow hits, and
// how blows turn into kills, heads and free slots.
#include <gtest/gtest.h>

#include <set>

#include "game/battle/Kougeki.h"
#include "game/battle/Kubi.h"
#include "game/rules/OssanController.h"
#include "tests/game/battle/BattleFixture.h"

namespace battle_testing {
namespace {

// Counted from the killing blow. At 60 frames a second the fade takes 30 frames, so a test that
// stops at 29 still finds the soldier on the field.
constexpr int kDeathFrames = 31;  // the 0.5 s fade and the frame that frees the slot

using Pool = BattleField;

// The second argument of startController is the limit on soldiers. The pool's own count is checked
// as well as the attempts, so a refused attempt must not leave a slot counted as taken.
TEST_F(Pool, NoSoldierSpawnsWhileTheLimitIsZero) {
    startController(1, 0);
    EXPECT_EQ(spawnAttempts(50), 0);
    EXPECT_EQ(pool().get_ochicnt(), 0);
}

TEST_F(Pool, SpawnsStayWithinTheLimitWhileSoldiersWalkIn) {
    startController(1, 3);
    int most = 0;
    for (int tick = 0; tick < 120; ++tick) {
        // A single attempt can be refused, so five are made in each frame. Stepping a frame after
        // them lets the soldiers walk on.
        spawnAttempts(5);
        most = std::max(most, pool().get_ochicnt());
        ASSERT_LE(pool().get_ochicnt(), 3);
        stepFrames(1);
    }
    // Without this check the test would also pass if nobody ever entered, because a count of 0 is
    // within the limit too.
    EXPECT_EQ(most, 3);
}

TEST_F(Pool, WithALimitOfOneTheNextSoldierComesOnlyAfterTheFirstHasFadedOut) {
    startController(1, 1);
    Ossan* first = nullptr;
    // An attempt may return null, so it is repeated until the first soldier comes, 20 times at
    // most. The soldier comes back without a parent, and the lines below put it on the panel and
    // start it.
    for (int i = 0; i < 20 && !first; ++i) first = pool().createAndGetOssan(1);
    ASSERT_NE(first, nullptr);
    panel->addChild(first);
    first->restart();
    // Moves the soldier into the strike zone, which ends at x 540, so that the strike below can
    // reach it. Its lane stays as drawn.
    first->setPosition(200, first->getPositionY());

    EXPECT_EQ(spawnAttempts(20), 0);
    ASSERT_EQ(strike(1), 1);  // stage 1 soldiers have one hit point
    // 29 frames are about 0.48 s, just short of the 0.5 s fade. The two frames further down bring
    // the total to 31, when the slot comes free.
    stepFrames(kDeathFrames - 2);
    EXPECT_EQ(spawnAttempts(20), 0) << "the fallen soldier still holds the field";
    stepFrames(2);
    EXPECT_FALSE(first->isActive());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_GE(spawnAttempts(20), 1);
}

TEST_F(Pool, SpawnsTakeTheLowestFreeSlotAndOnlyPoolSoldiers) {
    // The limit is set high so that it plays no part in which slot is taken.
    startController(1, 100);
    std::set<const Ossan*> made;
    // A set drops duplicates, so its size equals kSoldiers only if each slot holds a soldier of
    // its own. The last check then looks the spawned soldier up here, which shows that it was
    // taken from the pool and not newly made.
    for (int slot = 0; slot < OssanPool::kSoldiers; ++slot) made.insert(pool().soldier(slot));
    ASSERT_EQ(made.size(), size_t(OssanPool::kSoldiers));

    Ossan* soldier = nullptr;
    for (int i = 0; i < 20 && !soldier; ++i) soldier = pool().createAndGetOssan(1);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->getSlot(), 0);
    EXPECT_EQ(soldier->getPositionX(), OssanPool::kEntryX);
    // Lanes lie 20 apart. The cast is needed because the remainder operator does not take a float.
    EXPECT_EQ(int(soldier->getPositionY()) % 20, 0);
    EXPECT_TRUE(made.count(soldier));
}

// A soldier standing at the entry in lane 100 (its feet cover y 100..120).
struct EntryCase {
    float laneY;
    bool free;
};

class EntryTest : public BattleField, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryTest, AnEntryTouchingASoldierAtTheEntryIsOccupied) {
    startController(1, 100);
    placeStandingSoldier({OssanPool::kEntryX, 100});
    // Used only for its size. The entry box is built from it, so the box follows the sprite if
    // that changes.
    const Ossan& any = *pool().soldier(1);
    const engine::Rect entry(OssanPool::kEntryX, GetParam().laneY, any.getContentSize().width,
                             any.getContentSize().height);
    // True means the box is free. With laneY 120 the box covers y 120 to 230 and meets the feet at
    // 120, so it is occupied. With laneY 140 it starts 20 above them and is free.
    EXPECT_EQ(pool().getInRectInit(entry), GetParam().free);
}

// The entry box is as tall as a soldier (110), so lanes up to 120 reach the
// standing soldier's feet; touching edges count.
INSTANTIATE_TEST_SUITE_P(Lanes, EntryTest,
                         ::testing::Values(EntryCase{0, false}, EntryCase{100, false},
                                           EntryCase{120, false}, EntryCase{140, true},
                                           EntryCase{380, true}));

TEST_F(Pool, SpawnsNeverEnterALaneThatTouchesASoldierAtTheEntry) {
    startController(1, 100);
    placeStandingSoldier({OssanPool::kEntryX, 100});
    int refused = 0, entered = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        Ossan* soldier = pool().createAndGetOssan(1);
        if (!soldier) {
            ++refused;
            continue;
        }
        ++entered;
        // The standing soldier's feet end at y 120 and touching counts, so with lanes 20 apart the
        // first free one is 140.
        EXPECT_GE(soldier->getPositionY(), 140) << "entered touching the standing soldier";
        // Free the slot again so that every attempt is against the same field.
        soldier->leaveField();
    }
    // Both outcomes must occur. If no soldier entered, the lane check above would never run, and
    // if none was refused, the blocked lanes would never have been tried.
    EXPECT_GT(refused, 0);
    EXPECT_GT(entered, 0);
}

TEST_F(Pool, AFallenSoldierAtTheEntryDoesNotBlockIt) {
    startController(2, 100);
    Ossan* standing = placeStandingSoldier({OssanPool::kEntryX, 100});
    // Takes exactly the hit points it has. No frame is stepped afterwards, so the body is still on
    // the field when the entry is checked: a soldier stops blocking when it dies, not when its
    // slot is freed.
    standing->attack(standing->getHp());
    EXPECT_TRUE(pool().getInRectInit(engine::Rect(OssanPool::kEntryX, 100, 100, 110)));
}

// Front-soldier choice: soldiers by slot with their x; -1 expects none.
struct FrontCase {
    // Printed when a check fails, to tell which case it was.
    const char* what;
    std::vector<std::pair<int, float>> soldiers;  // slot, x (all in lane 100)
    std::vector<int> targetedSlots;
    int expectedSlot;
};

class FrontTest : public BattleField, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(FrontTest, ChoosesTheLeftmostUntargetedSoldierInTheZone) {
    startController(1, 100);
    const FrontCase& c = GetParam();
    // Soldiers are put into chosen slots by hand instead of being spawned. They join the panel in
    // the order of the list, so the two cases with slots 3 and 7 differ only in child order, and
    // the lower slot must win in both.
    for (auto [slot, x] : c.soldiers) {
        Ossan* soldier = pool().soldier(slot);
        soldier->setPlace({x, 100});
        panel->addChild(soldier);
    }
    for (int slot : c.targetedSlots) pool().soldier(slot)->setTargeted(true);
    Ossan* front = pool().getFrontOssan(panel);
    if (c.expectedSlot < 0) {
        EXPECT_EQ(front, nullptr) << c.what;
    } else {
        // Stops the test here on null, since the next line reads the slot through the pointer.
        ASSERT_NE(front, nullptr) << c.what;
        EXPECT_EQ(front->getSlot(), c.expectedSlot) << c.what;
    }
}

// The last case shows that the result is not always the smallest x. Slot 0 at 300 is the first
// choice, slot 1 at x 1 replaces it and ends the search, and slot 2 at 0.5 is not considered, so
// slot 1 is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrontTest,
    ::testing::Values(FrontCase{"nobody on the field", {}, {}, -1},
                      FrontCase{"the leftmost wins", {{0, 400}, {1, 200}, {2, 300}}, {}, 1},
                      FrontCase{"equal x: the lower slot", {{3, 250}, {7, 250}}, {}, 3},
                      FrontCase{
                          "equal x, scanned the other way round", {{7, 250}, {3, 250}}, {}, 3},
                      FrontCase{"a targeted soldier is skipped", {{0, 100}, {1, 200}}, {0}, 1},
                      FrontCase{"every soldier targeted", {{0, 100}, {1, 200}}, {0, 1}, -1},
                      FrontCase{"the zone ends at x 540, its edge included", {{0, 540}}, {}, 0},
                      FrontCase{"beyond the zone", {{0, 541}, {1, 900}}, {}, -1},
                      FrontCase{"a replacing soldier at the left edge ends the search",
                                {{0, 300}, {1, 1}, {2, 0.5f}},
                                {},
                                1}));

TEST_F(Pool, OneBudgetKillsSeveralSoldiersAndAKilledOneIsNotHitAgain) {
    startController(2, 100);  // 10 hit points each
    Ossan* a = placeStandingSoldier({100, 0});
    Ossan* b = placeStandingSoldier({200, 100});
    Ossan* c = placeStandingSoldier({300, 200});

    // The budget goes from left to right: 10 for the first soldier, 10 for the second, and the
    // remaining 5 wound the third, which keeps 5. The return value counts kills, not blows.
    EXPECT_EQ(strike(25), 2);
    EXPECT_TRUE(a->isDead());
    EXPECT_TRUE(b->isDead());
    EXPECT_FALSE(c->isDead());
    EXPECT_EQ(c->getHp(), 5);
    // The fallen stay on the field while they fade, but no blow can choose them.
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(pool().getFrontOssan(panel), c);
    EXPECT_EQ(strike(5), 1);
    EXPECT_EQ(pool().getFrontOssan(panel), nullptr);

    // No frames are stepped between the two strikes here, so one wait is enough for all three to
    // fade and free their slots.
    stepFrames(kDeathFrames);
    EXPECT_EQ(pool().get_ochicnt(), 0);
    EXPECT_EQ(panel->getChildrenCount(), 0u);
}

TEST_F(Pool, EveryBlowLeavesASlashAndEveryKillAHead) {
    startController(2, 100);
    placeStandingSoldier({100, 0});
    placeStandingSoldier({200, 100});
    // Takes the type test as a parameter, so slashes and heads share one loop. Only direct
    // children of the layout are counted.
    auto count = [this](auto isA) {
        int n = 0;
        for (auto& child : layout->getChildren()) n += isA(child.get()) ? 1 : 0;
        return n;
    };
    auto slashes = [&] {
        return count([](engine::Node* n) { return dynamic_cast<Kougeki*>(n) != nullptr; });
    };
    auto heads = [&] {
        return count([](engine::Node* n) { return dynamic_cast<Kubi*>(n) != nullptr; });
    };

    strike(3, true);  // wounds the first
    EXPECT_EQ(slashes(), 1);
    EXPECT_EQ(heads(), 0);
    // The first soldier has 7 of its 10 hit points left, so 17 is exactly enough for both. That
    // makes two more blows, and with the earlier slash still on the layout the count is 3.
    strike(17);  // kills both
    EXPECT_EQ(slashes(), 3);
    EXPECT_EQ(heads(), 2);
    for (auto& child : layout->getChildren()) {
        if (auto* head = dynamic_cast<Kubi*>(child.get())) {
            EXPECT_EQ(head->getLocalZOrder(), OssanPool::kEffectOrder);
            EXPECT_EQ(head->getTargetPoint(), kHeadCounter);
        }
    }
}

TEST_F(Pool, RetreatingSoldiersLeaveTheZoneAndAreClearedPastTheRightEdge) {
    startController(1, 5);
    for (float x : {100.f, 250.f, 400.f}) placeSoldier({x, 60});
    pool().return_ochimusya();
    stepFrames(1);
    EXPECT_TRUE(pool().soldier(0)->isFlippedX());
    // The leftmost soldier starts at x 100 and needs the longest. 70 frames at 8 pixels are 560,
    // which takes it to at least 660.
    stepFrames(70);  // 8 pixels a frame: everyone is past 640 by now
    EXPECT_EQ(pool().getFrontOssan(panel), nullptr);
    // Walking past the edge does not free a slot by itself. The soldiers count until clearOssan
    // removes them.
    EXPECT_EQ(pool().get_ochicnt(), 3);
    pool().clearOssan();
    EXPECT_EQ(pool().get_ochicnt(), 0);
    EXPECT_EQ(panel->getChildrenCount(), 0u);
}

TEST_F(Pool, DestroyingTheControllerTakesEverySoldierOffTheField) {
    startController(1, 100);
    placeSoldier({100, 0});
    placeSoldier({300, 200});
    ASSERT_EQ(panel->getChildrenCount(), 2u);
    // The soldiers are children of the panel, which outlives the controller, so they have to be
    // detached when the pool goes. From here on the test asks only the panel, as the pool must not
    // be used any more.
    OssanController::destroyInstance();
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    stepFrames(2);  // nothing left to walk into a freed pool
}

}  // namespace
}  // namespace battle_testing
