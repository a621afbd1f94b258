#include "engine/core/ActionManager.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(RefPtr<Action> action, Node* target) {
    if (!action || !target) return;
    if (target->actionSlot_ < 0) {
        target->actionSlot_ = static_cast<int>(targets_.size());
        targets_.push_back(target);
    }
    Action* started = action.get();
    // A kept action run again may still hold its old slot (stopped earlier in
    // this frame, or running): give that slot up so that the action is listed
    // once and, like a new action, at the end of the node's list.
    for (auto& slot : target->actions_) {
        if (slot.get() != started) continue;
        if (started->getTarget() == target) started->stop();
        slot.reset();
        needsSweep_ = true;
        break;
    }
    target->actions_.push_back(std::move(action));
    started->startWithTarget(target);
}

// Removals only stop the action; the lists are swept after the next pass, so
// stopping many actions costs nothing per call.
void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    action->stop();
    needsSweep_ = true;
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& slot : target->actions_) {
        if (slot && slot->getTarget() == target && slot->getTag() == tag) {
            slot->stop();
            needsSweep_ = true;
            return;
        }
    }
}

void ActionManager::removeAllActions(Node* target) {
    if (target->actionSlot_ < 0) return;
    // Detach the node at once: it may be about to be destroyed.
    std::vector<RefPtr<Action>> stopped;
    stopped.swap(target->actions_);
    targets_[target->actionSlot_] = nullptr;
    target->actionSlot_ = -1;
    needsSweep_ = true;
    for (auto& action : stopped)
        if (action && action->getTarget() == target) action->stop();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (auto& slot : target->actions_)
        if (slot && slot->getTarget() && slot->getTag() == tag) return slot.get();
    return nullptr;
}

size_t ActionManager::runningActionCount(const Node* target) const {
    size_t n = 0;
    for (auto& slot : target->actions_) n += (slot && slot->getTarget()) ? 1 : 0;
    return n;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Nodes and actions added during the pass are stepped in this pass too, so
    // an action started from a call step shows its start value this frame.
    for (size_t i = 0; i < targets_.size(); ++i) {
        Node* node = targets_[i];
        if (!node || node->isHeld()) continue;
        RefPtr<Node> keepNode(node);
        for (size_t j = 0; j < node->actions_.size(); ++j) {
            RefPtr<Action> action = node->actions_[j];
            if (!action || action->getTarget() != node) continue;
            action->step(dt);
            if (action->getTarget() == node && action->isDone()) action->stop();
            if (action->getTarget() != node) needsSweep_ = true;
            if (node->actionSlot_ != static_cast<int>(i)) break;  // all its actions were removed
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    if (!needsSweep_) return;
    needsSweep_ = false;
    size_t out = 0;
    for (size_t i = 0; i < targets_.size(); ++i) {
        Node* node = targets_[i];
        if (!node) continue;
        auto& list = node->actions_;
        list.erase(std::remove_if(
                       list.begin(), list.end(),
                       [node](const RefPtr<Action>& a) { return !a || a->getTarget() != node; }),
                   list.end());
        if (list.empty()) {
            node->actionSlot_ = -1;
            continue;
        }
        node->actionSlot_ = static_cast<int>(out);
        targets_[out++] = node;
    }
    targets_.resize(out);
}

void ActionManager::clear() {
    for (Node* node : targets_) {
        if (!node) continue;
        node->actionSlot_ = -1;
        node->actions_.clear();
    }
    targets_.clear();
}

}  // namespace engine
