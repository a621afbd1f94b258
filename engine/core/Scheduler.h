// Scheduler: per-frame updates and keyed timers of nodes, run by the
// Director once per frame on the scaled frame time.
//
// Timing rules:
// - Per-frame updates run every frame, in the order they were scheduled.
// - A timer adds each frame's dt to its elapsed time. Before its first run it
//   waits for `delay`; after that for `interval`. When the wait is reached
//   (within a microsecond, so that frame times which add up to the period on
//   paper, like three frames of 0.1 s for 0.3 s, count as reaching it) the
//   callback runs once and the wait is subtracted from the elapsed time, so a
//   timer fires at most once per frame even when several periods have passed
//   (the remainder carries over). An interval of 0 fires every frame.
// - `repeat` is the number of runs in all: 1 runs once, 3 three times,
//   Node::kRepeatForever until unscheduled. A timer unscheduled from inside
//   its own callback never runs again, whatever its repeat count.
// - Updates and timers of a held node (paused, or not in the running scene)
//   do not run and their time does not advance.
// - Anything scheduled during a frame starts counting in the next frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class Scheduler {
public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, Node::TimerCallback callback, std::string key, float interval,
                  unsigned repeat, float delay);
    void unschedule(Node* target, std::string_view key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, std::string_view key) const;

    void update(float dt);
    // Drops everything (used when the Director is rebuilt).
    void clear();

    size_t timerCount() const;

private:
    struct Timer {
        Node* target;
        std::string key;
        Node::TimerCallback callback;
        float interval;
        unsigned remaining;
        float delay;
        double elapsed = 0;
        bool delayed;
        bool dead = false;
        bool fresh = true;  // scheduled during this frame
    };
    struct UpdateEntry {
        Node* target;
        bool dead = false;
        bool fresh = true;
    };

    Timer* findTimer(const Node* target, std::string_view key) const;
    void sweep();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<UpdateEntry> updates_;
    bool updating_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
