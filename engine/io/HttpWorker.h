// The thread behind HttpClient: drives every transfer in flight through one
// libcurl multi handle and posts each reply to the main-thread queue. It
// starts with the first transfer; destroying it aborts what is in flight and
// closes the gate on replies already queued, so no handler runs afterwards.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/io/HttpResponse.h"

namespace engine {

class HttpTransfer;
class MainThreadQueue;

class HttpWorker {
public:
    explicit HttpWorker(MainThreadQueue& replies);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Safe from any thread.
    void submit(std::unique_ptr<HttpTransfer> transfer, HttpReplyHandler onReply);
    size_t transfersInFlight() const { return inFlight_.load(); }

private:
    struct Job {
        std::unique_ptr<HttpTransfer> transfer;
        HttpReplyHandler onReply;
    };

    void run();
    void startArrivals(std::vector<Job>& active);
    void finishCompleted(std::vector<Job>& active);
    void deliver(Job& job, CURLcode result);

    MainThreadQueue& replies_;
    // Shared with every queued reply: false once the worker is gone.
    std::shared_ptr<std::atomic<bool>> gateOpen_;
    CURLM* multi_ = nullptr;

    std::mutex mutex_;
    std::vector<Job> arrivals_;
    bool stopping_ = false;
    std::atomic<size_t> inFlight_{0};
    std::thread thread_;
};

}  // namespace engine
