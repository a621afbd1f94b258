/*
 * Collects jobs under a mutex in one list, then swaps it with a second list that the main thread
 * works through.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(job));
}

void MainThreadQueue::runPending() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        running_.swap(pending_);
    }
    // The lock is already released here, so a job can call post without blocking on itself.
    for (auto& job : running_) job();
    running_.clear();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace engine
