// The busiest battlefield, built from the game's own pieces without the game
// scene: stage 9 soldiers, a field limit of 100, the three fighters and both
// shadows on, and a tap of the samurai every frame. Its driver does each
// frame what the field's frame loop does: spawn ticks of five attempts, the
// ninja's and the monk's strikes when ready, the shadows every 0.25 s, and
// every blow spent front soldier by front soldier with blood on kills.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

class Player;

namespace kk::bench {

class BusyField {
public:
    // fighterLevel 1: blows only wound stage-9 soldiers; 99: a tap kills a
    // row of them.
    explicit BusyField(int fighterLevel);
    ~BusyField();

    void stepFrames(int frames) { harness_.stepFrames(frames); }
    engine::Scene* scene() const { return scene_.get(); }
    // The layout that holds the effects, and the soldiers' panel in it.
    engine::Node* layout() const { return layout_; }
    engine::Node* panel() const { return panel_; }
    // A held field steps its frames without spawning or striking.
    void hold(bool held) { held_ = held; }

    // Heap allocations made so far by each part of the field's own frame work.
    struct Allocations {
        uint64_t spawns = 0;   // re-arming and starting soldiers
        uint64_t strikes = 0;  // the fighters' strike animations
        uint64_t blows = 0;    // spending blows: wounds, kills, slashes, heads, blood
    };
    const Allocations& allocations() const { return allocations_; }

    uint64_t kills() const { return kills_; }
    uint64_t blows() const { return blows_; }
    int soldiersOnField() const;
    size_t effectCount() const;

private:
    class Driver;
    // One frame of the field's work, run inside the Director's frame.
    void frame(float dt);
    void strike(double budget, bool critical);

    testing::Harness harness_;
    engine::RefPtr<engine::Scene> scene_;
    engine::Node* layout_ = nullptr;
    engine::Node* panel_ = nullptr;
    Player* samurai_ = nullptr;
    Player* ninja_ = nullptr;
    Player* sohei_ = nullptr;
    Player* shadow1_ = nullptr;
    Player* shadow2_ = nullptr;
    bool held_ = false;
    double spawnTimer_ = 0;
    double shadowTimer1_ = 0, shadowTimer2_ = 0;
    Allocations allocations_;
    uint64_t kills_ = 0;
    uint64_t blows_ = 0;
};

}  // namespace kk::bench
