/*
 * Stages single kills on a held field and charges the allocations of each stage to its own cause.
 * The measuring function clears the field, runs a few unrecorded kills, then sums the recorded
 * ones and divides. Each kill arms two soldiers: one is only wounded, to price the slash, and the
 * other dies. Since the allocation counter covers the whole program, the stages must run strictly
 * one after another, each stepped until its effect has left the tree.
 */
#include "KillCost.h"

#include "engine/core/Node.h"
#include "game/battle/Blood.h"
#include "game/battle/Kubi.h"
#include "game/battle/OssanPool.h"
#include "game/rules/Formulas.h"
#include "tests/support/AllocationCounter.h"

using kk::testing::allocationCount;

namespace kk::bench {
namespace {

constexpr engine::Vec2 kHeadCounter{255, 1090};
constexpr int kEffectOrder = 40000;
constexpr int kWarmUpKills = 4;
constexpr int kFrameCap = 600;  // ten seconds: every effect is long over
constexpr int kSettleFrames = 60;

// Steps frames until done() holds (at most kFrameCap).
template <class Done>
void stepUntil(BusyField& field, Done done) {
    // The condition is tested before each step, so an effect that is already over costs no frame.
    for (int i = 0; i < kFrameCap && !done(); ++i) field.stepFrames(1);
}

bool contains(const engine::Node* parent, const engine::Node* child) {
    return child->getParent() == parent;
}

// Adds half the size to the position and moves the result from panel to layout coordinates. A 60 x
// 80 soldier at (200, 50) in a panel at (0, 280) has its centre at (230, 370).
engine::Vec2 centreOf(const Ossan& soldier, const engine::Node& panel) {
    const engine::Size size = soldier.getContentSize();
    return soldier.getPosition() + engine::Vec2(size.width / 2, size.height / 2) +
           panel.getPosition();
}

// A soldier re-armed at the entry and moved into the attack zone, or none.
Ossan* armSoldier(BusyField& field, double& allocations) {
    OssanPool& pool = *OssanPool::current();
    const uint64_t before = allocationCount();
    Ossan* soldier = nullptr;
    for (int attempt = 0; attempt < 50 && !soldier; ++attempt)
        soldier = pool.createAndGetOssan(pool.stage());
    if (!soldier) return nullptr;
    field.panel()->addChild(soldier, Formulas::truncate(400 - soldier->getPositionY()));
    soldier->restart();
    // Includes the attempts that yielded no soldier before the one that did.
    allocations += double(allocationCount() - before);
    soldier->setPosition(200, soldier->getPositionY());
    return soldier;
}

void killOnce(BusyField& field, KillCost& cost) {
    OssanPool& pool = *OssanPool::current();
    engine::Node* layout = field.layout();
    Ossan* soldier = armSoldier(field, cost.respawn);
    Ossan* witness = armSoldier(field, cost.respawn);
    if (!soldier || !witness) return;
    field.stepFrames(2);
    const engine::Vec2 centre = centreOf(*soldier, *field.panel());

    // The slash a blow leaves, on a soldier that survives it.
    uint64_t before = allocationCount();
    pool.attackEnemy(witness, centreOf(*witness, *field.panel()), kHeadCounter, layout, 1, false);
    cost.slash += double(allocationCount() - before);

    before = allocationCount();
    // A blow of exactly the remaining hit points kills. Passing no layout here, unlike for the
    // witness, keeps a slash out of the cost of the fall.
    pool.attackEnemy(soldier, centre, kHeadCounter, nullptr, soldier->getHp(), false);
    stepUntil(field, [&] { return !soldier->isActive(); });
    cost.fall += double(allocationCount() - before);

    before = allocationCount();
    engine::RefPtr<Kubi> head =
        Kubi::createKubi(centre, kHeadCounter, soldier->getKind(), soldier->getHeads());
    Kubi* flying = head.get();
    layout->addChild(head, kEffectOrder);
    head.reset();
    // The layout drops its reference when the head leaves, so this one keeps the pointer valid for
    // the parent test. It is released before the count is read.
    engine::RefPtr<Kubi> watch(flying);  // to see it leave
    stepUntil(field, [&] { return !contains(layout, flying); });
    watch.reset();
    cost.head += double(allocationCount() - before);

    before = allocationCount();
    auto spray = blood::create();
    engine::Node* sprayed = spray.get();
    engine::RefPtr<engine::Node> watchSpray(sprayed);
    spray->setPosition(centre);
    spray->setAutoRemoveOnFinish(true);
    layout->addChild(spray, kEffectOrder);
    spray.reset();
    stepUntil(field, [&] { return !contains(layout, sprayed); });
    watchSpray.reset();
    cost.blood += double(allocationCount() - before);

    // The witness leaves too, and its slash fades: the field is as it was.
    witness->leaveField();
    field.stepFrames(kSettleFrames);
}

}  // namespace

KillCost measureKills(BusyField& field, int kills) {
    field.hold(true);
    OssanPool& pool = *OssanPool::current();
    for (int slot = 0; slot < OssanPool::kSoldiers; ++slot)
        if (Ossan* s = pool.soldier(slot); s && s->isActive()) s->leaveField();
    field.stepFrames(kFrameCap);

    // Collected and thrown away, so that first-time growth of lists and pools does not weigh on
    // the mean.
    KillCost warm;
    for (int i = 0; i < kWarmUpKills; ++i) killOnce(field, warm);
    KillCost cost;
    for (int i = 0; i < kills; ++i) killOnce(field, cost);
    // Zero kills divide by 1, giving zeros instead of 0/0.
    const double n = kills > 0 ? double(kills) : 1.0;
    cost.fall /= n;
    cost.head /= n;
    cost.blood /= n;
    cost.slash /= n;
    // For 20 kills the sum covers 40 armed soldiers and is divided by 40.
    cost.respawn /= 2 * n;  // two soldiers are armed per kill; one takes the freed place
    field.hold(false);
    return cost;
}

}  // namespace kk::bench
