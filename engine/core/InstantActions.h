// Steps that happen at once: place, show, hide, call, remove-self.
#pragma once

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Math.h"

namespace engine {

class Place : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 position);
    RefPtr<Action> clone() const override;
    void update(float t) override;

private:
    // Handed to Node::setPosition unchanged, so it is in the coordinates of the target's parent.
    Vec2 position_;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    RefPtr<Action> clone() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    RefPtr<Action> clone() const override;
    void update(float t) override;
};

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> callback);
    RefPtr<Action> clone() const override;
    void update(float t) override;

private:
    // Copied into each clone; pointers it captures must stay valid as long as a clone may still
    // run.
    std::function<void()> callback_;
};

// Removes the target from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    RefPtr<Action> clone() const override;
    void update(float t) override;

private:
    // True also drops the actions, timers and listeners of the node and of its descendants. False
    // leaves them in place, for a node that will be added to a parent again.
    bool cleanup_ = true;
};

}  // namespace engine
