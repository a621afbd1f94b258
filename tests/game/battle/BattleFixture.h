// A battlefield without the game scene: the headless harness with the game's
// resources, a running scene holding a layout and an enemy panel where the
// real scene has them, the sprite sheet registered, and the enemy controller
// of the stage under test. Heads that arrive are recorded with their frame.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/battle/Ossan.h"
#include "game/battle/OssanPool.h"
#include "tests/support/Harness.h"

namespace battle_testing {

struct Payment {
    double heads;
    uint64_t frame;
};

class BattleField : public ::testing::Test {
protected:
    static constexpr engine::Vec2 kPanelPlace{0, 280};
    static constexpr engine::Size kPanelSize{640, 400};
    static constexpr engine::Vec2 kHeadCounter{255, 1090};

    BattleField();
    void SetUp() override;
    void TearDown() override;

    // A fresh enemy controller for the stage, allowing count soldiers at once.
    void startController(int stage, int count);
    OssanPool& pool() { return *OssanPool::current(); }
    // Spawn attempts as the frame loop makes them, each soldier obtained added
    // to the panel and started; returns how many came.
    int spawnAttempts(int attempts);
    // The lowest free soldier, placed at `at` on the panel and started.
    Ossan* placeSoldier(engine::Vec2 at);
    // A free soldier placed on the panel but held still (its walk off).
    Ossan* placeStandingSoldier(engine::Vec2 at);
    // The centre of a soldier in layout coordinates, where blows land.
    engine::Vec2 centreOf(const Ossan& soldier) const;
    // Spends a budget front soldier by front soldier, as the field's strike
    // does; returns the kills.
    int strike(double budget, bool critical = false);
    void stepFrames(int frames) { harness.stepFrames(frames); }
    uint64_t frame() const { return harness.framesStepped(); }

    kk::testing::Harness harness;
    engine::RefPtr<engine::Scene> scene;
    engine::Node* layout = nullptr;
    engine::Node* panel = nullptr;
    std::vector<Payment> payments;
};

}  // namespace battle_testing
