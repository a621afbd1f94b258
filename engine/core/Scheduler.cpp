/*
 * Runs per-frame node updates and keyed timers from two lists that share one scheme: entries are
 * appended, marked dead on removal and erased by a sweep. During an update pass the sweep waits
 * until the end, so callbacks can schedule and unschedule without shifting the entries being
 * walked. A pass calls node updates first, then timers, skipping dead, fresh and held ones.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Seconds of slack, so a sum of frame times that rounding leaves just short of the wait still
// fires.
constexpr double kReachTolerance = 1e-6;
}

void Scheduler::scheduleUpdate(Node* target) {
    for (auto& e : updates_)
        if (e.target == target && !e.dead) return;
    updates_.push_back({target});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& e : updates_)
        if (e.target == target) e.dead = true;
    needsSweep_ = true;
    if (!updating_) sweep();
}

void Scheduler::schedule(Node* target, Node::TimerCallback callback, std::string key,
                         float interval, unsigned repeat, float delay) {
    // Lookup skips dead timers, so the old and new one may share a key until the sweep.
    if (Timer* existing = findTimer(target, key)) {
        existing->dead = true;
        needsSweep_ = true;
    }
    auto timer =
        std::make_unique<Timer>(Timer{target, std::move(key), std::move(callback),
                                      std::max(0.0f, interval), repeat, delay, 0.0, delay > 0});
    timers_.push_back(std::move(timer));
    if (!updating_) sweep();
}

void Scheduler::unschedule(Node* target, std::string_view key) {
    if (Timer* t = findTimer(target, key)) {
        t->dead = true;
        needsSweep_ = true;
        if (!updating_) sweep();
    }
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    for (auto& e : updates_)
        if (e.target == target) e.dead = true;
    needsSweep_ = true;
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
    return findTimer(target, key) != nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const Node* target, std::string_view key) const {
    for (auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Fresh entries (scheduled during the previous frame's work or between
    // frames) start counting now.
    for (auto& t : timers_) t->fresh = false;
    for (auto& e : updates_) e.fresh = false;

    // Indexed, not iterated: an update may append to the list and move its storage.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead || updates_[i].fresh) continue;
        Node* target = updates_[i].target;
        if (target->isHeld()) continue;
        RefPtr<Node> guard(target);  // the update may remove the node from its parent
        target->update(dt);
    }

    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->fresh || t->target->isHeld()) continue;
        // Held timers don't get here, so a pause keeps their elapsed time.
        t->elapsed += dt;
        double wait = t->delayed ? t->delay : t->interval;
        if (t->elapsed + kReachTolerance < wait) continue;
        // Keeps the remainder: with interval 0.5 and elapsed 0.7 the callback runs once and 0.2
        // carries over. A timer runs at most once per pass, so a long frame is caught up over
        // later ones.
        t->elapsed -= wait;
        t->delayed = false;
        // A count of 2 drops to 1, then 0; the timer is dead before its last callback, which can
        // therefore schedule the same key anew.
        bool last = t->remaining != Node::kRepeatForever && --t->remaining == 0;
        if (last) {
            t->dead = true;
            needsSweep_ = true;
        }
        RefPtr<Node> guard(t->target);
        // The timer object stays allocated until the sweep, so the callback
        // may unschedule or replace it freely.
        t->callback(static_cast<float>(wait > 0 ? wait : dt));
    }
    updating_ = false;
    sweep();
}

void Scheduler::sweep() {
    if (!needsSweep_) return;
    needsSweep_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->dead; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](auto& e) { return e.dead; }),
                   updates_.end());
}

void Scheduler::clear() {
    timers_.clear();
    updates_.clear();
    needsSweep_ = false;
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& t : timers_) n += t->dead ? 0 : 1;
    return n;
}

}  // namespace engine
