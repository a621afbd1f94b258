// Eases: a timed action whose progress goes through a standard curve.
// In/out/in-out take a rate (t^rate), elastic-out a period, back and bounce
// use the usual constants (overshoot 1.70158; the four-segment bounce).
#pragma once

#include "engine/core/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

    // The curve itself, for t in [0, 1].
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(RefPtr<ActionInterval> action);
    virtual RefPtr<ActionEase> makeEmpty() const = 0;

    RefPtr<ActionInterval> inner_;
    float parameter_ = 0;  // rate or period
};

#define KK_DECLARE_EASE(Name, ...)                                             \
    class Name : public ActionEase {                                           \
    public:                                                                    \
        static RefPtr<Name> create(RefPtr<ActionInterval> action __VA_ARGS__); \
        float ease(float t) const override;                                    \
                                                                               \
    protected:                                                                 \
        RefPtr<ActionEase> makeEmpty() const override;                         \
    };

KK_DECLARE_EASE(EaseIn, , float rate)
KK_DECLARE_EASE(EaseOut, , float rate)
KK_DECLARE_EASE(EaseInOut, , float rate)
KK_DECLARE_EASE(EaseElasticOut, , float period = 0.3f)
KK_DECLARE_EASE(EaseBackIn)
KK_DECLARE_EASE(EaseBackOut)
KK_DECLARE_EASE(EaseBounceOut)

#undef KK_DECLARE_EASE

}  // namespace engine
