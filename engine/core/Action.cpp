#include "engine/core/Action.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    update(progressNow());
}

float ActionInterval::progressNow() const {
    if (elapsed_ + kReachTolerance >= duration_) return 1.0f;
    return static_cast<float>(elapsed_ / duration_);
}

bool ActionInterval::isDone() const {
    return !firstTick_ && elapsed_ + kReachTolerance >= duration_;
}

void ActionInterval::restartWithElapsed(double elapsed) {
    Node* target = target_;
    startWithTarget(target);
    firstTick_ = false;
    elapsed_ = elapsed;
    update(progressNow());
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1.0f);
    done_ = true;
}

}  // namespace engine
