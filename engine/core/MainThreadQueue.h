// Work handed to the main thread from any thread (HTTP replies, calls from
// the host). The Director runs everything posted at the start of the next
// frame, in the order it was posted.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    // Safe from any thread.
    void post(std::function<void()> job);
    // Main thread: runs the jobs posted before this call; jobs they post wait
    // for the next frame.
    void runPending();
    // Drops every waiting job (used when a test rebuilds the world).
    void clear();
    size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
