// How a soldier shows the blows it survives: a flinch (10 blinks in 0.3 s
// while it is pushed 20 pixels right and back, 0.05 s each way) and its
// gauge fill easing to what is left in 0.1 s. The push moves the soldier by
// its change each frame, beside the walk, which goes on underneath. It is one
// action that stays on the soldier while it is on the field and is
// re-triggered by every blow, so a blow costs no new actions, and a blow
// during a flinch takes the push back and starts it again (the soldier
// neither stays hidden nor drifts).
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

class OssanReaction : public engine::Action {
public:
    static constexpr double kFlinchSeconds = 0.3;
    static constexpr int kBlinks = 10;
    static constexpr double kPushSeconds = 0.05;
    static constexpr float kPushDistance = 20;
    static constexpr double kGaugeSeconds = 0.1;

    // fill: the gauge fill whose x scale the reaction eases (owned by the soldier).
    static engine::RefPtr<OssanReaction> create(engine::Node* fill);
    engine::RefPtr<engine::Action> clone() const override;

    // Starts a flinch from the soldier's place now (ending one that runs).
    void flinch();
    // Ends a running flinch at once, the soldier back in place and visible.
    void endFlinch();
    // Eases the gauge fill's x scale to scaleX (y to 1).
    void easeGauge(float scaleX);

    void step(float dt) override;
    bool isDone() const override { return false; }
    bool isFlinching() const { return flinchElapsed_ >= 0; }

private:
    void showFlinch();
    // Puts the push at `push` (0 to 1 of its distance) from where it was.
    void movePush(float push);
    void showGauge();

    engine::Node* fill_ = nullptr;
    // Negative when idle; a fresh start shows its first state in the frame
    // it is triggered, and time counts from the next frame, as for actions.
    double flinchElapsed_ = -1;
    bool flinchFresh_ = false;
    // The share of the push distance the soldier is moved by now.
    float pushShown_ = 0;
    bool pushOver_ = true;
    double gaugeElapsed_ = -1;
    bool gaugeFresh_ = false;
    float gaugeFrom_ = 1, gaugeTo_ = 1;
};
