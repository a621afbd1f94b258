#include "engine/core/EaseActions.h"

#include <cmath>
#include <numbers>

namespace engine {

bool ActionEase::initWithAction(RefPtr<ActionInterval> action) {
    if (!action) return false;
    inner_ = std::move(action);
    setDuration(inner_->getDuration());
    return true;
}

RefPtr<Action> ActionEase::clone() const {
    RefPtr<ActionEase> copy = makeEmpty();
    RefPtr<Action> inner = inner_->clone();
    copy->initWithAction(RefPtr<ActionInterval>(static_cast<ActionInterval*>(inner.get())));
    copy->parameter_ = parameter_;
    return copy;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) { inner_->update(t >= 1 ? 1.0f : ease(t)); }

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

#define KK_DEFINE_EASE_FACTORY(Name) \
    RefPtr<ActionEase> Name::makeEmpty() const { return RefPtr<Name>(new Name); }

#define KK_EASE_CREATE(Name, param)                            \
    RefPtr<Name> e(new Name);                                  \
    if (!e->initWithAction(std::move(action))) return nullptr; \
    e->parameter_ = (param);                                   \
    return e;

RefPtr<EaseIn> EaseIn::create(RefPtr<ActionInterval> action, float rate) {
    KK_EASE_CREATE(EaseIn, rate)
}
float EaseIn::ease(float t) const { return std::pow(t, parameter_); }
KK_DEFINE_EASE_FACTORY(EaseIn)

RefPtr<EaseOut> EaseOut::create(RefPtr<ActionInterval> action, float rate) {
    KK_EASE_CREATE(EaseOut, rate)
}
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / parameter_); }
KK_DEFINE_EASE_FACTORY(EaseOut)

RefPtr<EaseInOut> EaseInOut::create(RefPtr<ActionInterval> action, float rate) {
    KK_EASE_CREATE(EaseInOut, rate)
}
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, parameter_);
    return 1.0f - 0.5f * std::pow(2 - t, parameter_);
}
KK_DEFINE_EASE_FACTORY(EaseInOut)

RefPtr<EaseElasticOut> EaseElasticOut::create(RefPtr<ActionInterval> action, float period) {
    KK_EASE_CREATE(EaseElasticOut, period)
}
float EaseElasticOut::ease(float t) const {
    if (t <= 0 || t >= 1) return t;
    float s = parameter_ / 4;
    return std::pow(2.0f, -10 * t) *
               std::sin((t - s) * 2 * std::numbers::pi_v<float> / parameter_) +
           1;
}
KK_DEFINE_EASE_FACTORY(EaseElasticOut)

namespace {
constexpr float kBackOvershoot = 1.70158f;

float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

RefPtr<EaseBackIn> EaseBackIn::create(RefPtr<ActionInterval> action) {
    KK_EASE_CREATE(EaseBackIn, 0)
}
float EaseBackIn::ease(float t) const {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
KK_DEFINE_EASE_FACTORY(EaseBackIn)

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<ActionInterval> action) {
    KK_EASE_CREATE(EaseBackOut, 0)
}
float EaseBackOut::ease(float t) const {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}
KK_DEFINE_EASE_FACTORY(EaseBackOut)

RefPtr<EaseBounceOut> EaseBounceOut::create(RefPtr<ActionInterval> action) {
    KK_EASE_CREATE(EaseBounceOut, 0)
}
float EaseBounceOut::ease(float t) const { return bounceOut(t); }
KK_DEFINE_EASE_FACTORY(EaseBounceOut)

}  // namespace engine
