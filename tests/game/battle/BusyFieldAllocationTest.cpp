// The busiest field, frame after frame: stage 9, a field limit of 100, all
// three fighters and both shadows, the slash sound played through the audio
// engine, and the player's finger on the field every frame. At fighter level 1 no blow kills
// a stage-9 soldier, so once the field is full and every list has grown, its
// frames allocate nothing: strikes, slashes, wounds, sounds and touches all
// reuse what the first frames made.
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/Player.h"
#include "tests/game/battle/FieldFixture.h"
#include "tests/support/AllocationCounter.h"

namespace kk::testing {
namespace {

constexpr engine::Vec2 kTapPoint{400, 600};
constexpr int kWarmUpFrames = 600;  // ten seconds: the field is full
constexpr int kMeasuredFrames = 300;

class BusyFieldAllocations : public FieldTest {
protected:
    void startBusyField() {
        preparePastTutorial(9, 100, 1, 1);
        start();
        scene()->shadow1->setVisible(true);
        scene()->shadow2->setVisible(true);
        // The engine's silent device: the frames here run far faster than the
        // mixer plays, so its voices would only pile up.
        engine::AudioEngine::instance().setDevice(nullptr);
    }
    int deadSoldiers() const {
        int dead = 0;
        for (int slot = 0; slot < OssanPool::kSoldiers; ++slot)
            if (Ossan* soldier = OssanPool::current()->soldier(slot))
                dead += soldier->isActive() && soldier->isDead() ? 1 : 0;
        return dead;
    }
};

TEST_F(BusyFieldAllocations, FramesWithTheFingerOnTheFieldAndNoDeathAllocateNothing) {
    struct Case {
        const char* name;
        std::function<void(Harness&, int frame)> finger;
    };
    const Case cases[] = {
        {"a tap every frame",
         [](Harness& h, int) {
             h.touchDown(kTapPoint, 0);
             h.stepFrames(1);
             h.touchUp(kTapPoint, 0);
         }},
        {"a tap every frame, the finger dragged before it lifts",
         [](Harness& h, int frame) {
             h.touchDown(kTapPoint, frame % 2);
             h.touchMove(kTapPoint + engine::Vec2(30, 0), frame % 2);
             h.stepFrames(1);
             h.touchUp(kTapPoint + engine::Vec2(30, 0), frame % 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartProcess();
        startBusyField();
        for (int frame = 0; frame < kWarmUpFrames; ++frame) c.finger(*harness_, frame);
        ASSERT_GT(OssanPool::current()->get_ochicnt(), 40) << "a full field";

        const size_t childrenBefore = scene()->mainLayout->getChildrenCount();
        int striking = 0;
        uint64_t made = 0;
        {
            AllocationProbe probe;
            for (int frame = 0; frame < kMeasuredFrames; ++frame) {
                c.finger(*harness_, frame);
                striking += scene()->samurai->isStriking() ? 1 : 0;
            }
            made = probe.count();
        }
        EXPECT_EQ(deadSoldiers(), 0) << "the frames measured have no death";
        EXPECT_GT(striking, kMeasuredFrames / 2) << "the samurai strikes all along";
        EXPECT_GE(scene()->mainLayout->getChildrenCount(), childrenBefore - 5)
            << "the slashes keep coming";
        EXPECT_EQ(made, 0u);
    }
}

}  // namespace
}  // namespace kk::testing
