// Actions: changes of a node over time, run by the ActionManager on the
// Director's scaled frame time.
//
// Timing rules:
// - An action started during frame N shows its start value in frame N. Each
//   later frame adds its dt to the action's elapsed time.
// - An action of duration d finishes in the first frame where its elapsed time
//   reaches d (within a microsecond, so that frame times which add up to d on
//   paper count as reaching it), and is then exactly at its end value.
// - Inside a sequence, the time by which one step overshoots its end is handed
//   to the next step in the same frame; instant steps (call, place, show, hide,
//   remove-self) run in the frame they are reached.
//
// A game action subclasses ActionInterval and overrides startWithTarget,
// update(progress), stop and clone.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual RefPtr<Action> clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Called when the action finishes or is stopped; the target is released.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // progress in [0, 1] for finite actions.
    virtual void update(float /*progress*/) {}
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

// An action that runs over a duration; update() receives elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }
    // Time past the end in the frame where the action finished.
    double overshoot() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0; }
    // Starts again with `elapsed` seconds already gone (used by repeats).
    void restartWithElapsed(double elapsed);

    // How close elapsed time must come to the duration to count as reaching it.
    static constexpr double kReachTolerance = 1e-6;

protected:
    bool initWithDuration(float duration);
    float progressNow() const;

    double elapsed_ = 0;
    bool firstTick_ = true;
};

// An action that happens at once.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

}  // namespace engine
