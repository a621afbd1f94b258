#include "game/battle/OssanReaction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

using engine::RefPtr;

RefPtr<OssanReaction> OssanReaction::create(engine::Node* fill) {
    RefPtr<OssanReaction> reaction(new OssanReaction());
    reaction->fill_ = fill;
    return reaction;
}

RefPtr<engine::Action> OssanReaction::clone() const { return create(fill_); }

void OssanReaction::flinch() {
    if (!target_) return;
    endFlinch();
    pushShown_ = 0;
    pushOver_ = false;
    flinchElapsed_ = 0;
    flinchFresh_ = true;
}

void OssanReaction::endFlinch() {
    if (!isFlinching()) return;
    flinchElapsed_ = -1;
    if (!target_) return;
    // A push cut short takes back what it has moved the soldier so far.
    if (!pushOver_) movePush(0);
    pushOver_ = true;
    target_->setVisible(true);
}

void OssanReaction::easeGauge(float scaleX) {
    if (!fill_) return;
    gaugeFrom_ = fill_->getScaleX();
    gaugeTo_ = scaleX;
    gaugeElapsed_ = 0;
    gaugeFresh_ = true;
}

void OssanReaction::step(float dt) {
    if (isFlinching()) {
        if (flinchFresh_)
            flinchFresh_ = false;
        else
            flinchElapsed_ += dt;
        showFlinch();
    }
    if (gaugeElapsed_ >= 0) {
        if (gaugeFresh_)
            gaugeFresh_ = false;
        else
            gaugeElapsed_ += dt;
        showGauge();
    }
}

void OssanReaction::showFlinch() {
    // Within a microsecond counts as reached, as for the engine's actions.
    constexpr double kReached = 1e-6;
    const double t = flinchElapsed_;
    if (t + kReached >= kFlinchSeconds) {
        endFlinch();
        return;
    }
    const double slice = kFlinchSeconds / kBlinks;
    target_->setVisible(std::fmod(t, slice) > slice / 2);
    if (pushOver_) return;
    float push = 0;
    if (t + kReached < kPushSeconds) {
        push = float(t / kPushSeconds);
    } else if (t + kReached < 2 * kPushSeconds) {
        push = float(1 - (t - kPushSeconds) / kPushSeconds);
    } else {
        pushOver_ = true;
    }
    movePush(push);
}

void OssanReaction::movePush(float push) {
    // By the change only, as a move-by does: the walk moves the soldier too.
    target_->setPositionX(target_->getPositionX() + kPushDistance * (push - pushShown_));
    pushShown_ = push;
}

void OssanReaction::showGauge() {
    constexpr double kReached = 1e-6;
    const double progress = std::min(1.0, (gaugeElapsed_ + kReached) / kGaugeSeconds);
    const bool done = progress >= 1.0;
    fill_->setScaleX(done ? gaugeTo_ : gaugeFrom_ + (gaugeTo_ - gaugeFrom_) * float(progress));
    fill_->setScaleY(1);
    if (done) gaugeElapsed_ = -1;
}
