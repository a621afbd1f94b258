// The enemy controller's pool of 100 foot soldiers: made once when the
// controller is built, re-armed for every appearance, never grown. It decides
// where a new soldier may enter, which soldier a blow hits, and turns a blow
// into a kill, a flying head and a slash.
//
// The controller (OssanController) holds the pool; linking this file installs
// the pool's factory, so every controller made from then on has one. Reach it
// with OssanPool::current().
//
// Every test is a linear scan over the 100 slots. Spawning, walking and
// choosing targets allocate nothing, and a blow's slash comes from a pool;
// the only new objects are the effects of a kill: the head and the fade-out.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "game/battle/Ossan.h"
#include "game/battle/SlashPool.h"
#include "game/rules/SoldierPool.h"

class OssanPool : public SoldierPool {
public:
    static constexpr int kSoldiers = 100;
    static constexpr int kLanes = 20;
    static constexpr float kLaneSpacing = 20;
    static constexpr float kEntryX = 900;
    // Soldiers wait at (900, 0) until their first appearance.
    static constexpr engine::Vec2 kWaitingPlace{900, 0};
    // The right edge of the attack zone, less the panel's x.
    static constexpr float kAttackZoneRight = 540;
    // The drawing order of heads and slashes inside their container.
    static constexpr int kEffectOrder = 40000;

    // The pool of the current controller (creating the controller if needed).
    static OssanPool* current();
    // Installs the factory with the controller; done once when the program
    // starts, and again by whoever replaced it.
    static void installFactory();

    // The 100 soldiers of a stage; step is their walking step in pixels per frame.
    static engine::RefPtr<OssanPool> create(int stage, int step);
    bool init(int stage, int step);
    ~OssanPool() override;

    // Places a free soldier at the right edge of a random lane, or none (the
    // field is full, every slot is taken, or the entry is occupied). The stage
    // is not used: the soldiers carry the stage of the pool.
    Ossan* createAndGetOssan(int stage);
    int get_ochicnt() const;
    // The soldier a blow hits: the leftmost untargeted soldier in the attack
    // zone of panel (ties go to the lower slot), or none.
    Ossan* getFrontOssan(const engine::Node* panel) const;
    // Spends damage on the soldier; a kill fades it out and frees its slot
    // 0.5 s later and throws a head from point to target; every blow leaves
    // a slash at point. Heads and slashes go into container.
    bool attackEnemy(Ossan* soldier, engine::Vec2 point, engine::Vec2 target,
                     engine::Node* container, int damage, bool critical);
    // One damage budget spent front soldier by front soldier: each blow takes
    // the soldier's remaining hit points, the last one what is left of the
    // budget (truncated), until it runs out or no soldier is in reach.
    // afterKill(centre) runs for each soldier cut down. Returns the kills.
    int spendBudget(const engine::Node* panel, double budget, bool critical,
                    engine::Node* container, engine::Vec2 headTarget,
                    const std::function<void(engine::Vec2)>& afterKill = {});
    // True when rect is free for the soldier in slot: no other living soldier
    // to the left of rect's left edge has a foot box touching rect.
    bool getInRect(const engine::Rect& rect, int slot) const;
    // True when no living soldier's foot box touches rect.
    bool getInRectInit(const engine::Rect& rect) const;
    // Frees the soldiers that have walked off the right edge.
    void clearOssan();
    // Turns the soldiers in slots below the field limit about.
    void return_ochimusya();
    void removeAll() override;

    int stage() const { return stage_; }
    Ossan* soldier(int slot) const { return soldiers_[size_t(slot)].get(); }

private:
    // The limit of soldiers on the field, from the controller.
    static int fieldLimit();

    std::array<engine::RefPtr<Ossan>, kSoldiers> soldiers_{};
    int stage_ = 1;
    // The slashes of the blows, drawn again once faded.
    engine::RefPtr<SlashPool> slashes_ = SlashPool::create();
};
