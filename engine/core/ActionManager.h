// Runs the actions of every node once per frame (timing rules in Action.h).
// Starting, stopping and finishing actions from inside an action (a call step
// that stops its own sequence, say) is safe: removals are swept after the pass.
#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

class ActionManager {
public:
    void addAction(RefPtr<Action> action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t runningActionCount(const Node* target) const;

    void update(float dt);
    void clear();

private:
    void sweep();

    std::vector<Node*> targets_;
    bool needsSweep_ = false;
    bool updating_ = false;
};

}  // namespace engine
