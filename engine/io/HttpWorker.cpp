/*
 * Runs HTTP transfers on one background thread and posts each finished reply to a queue. A
 * submitted job waits in arrivals_ under mutex_, moves into a list that the run loop keeps to
 * itself, and leaves through deliver(). Without a multi handle no thread starts, and deliver()
 * runs on the submitting thread instead. Shutdown closes the gate, raises stopping_, then wakes
 * and joins the thread before the multi handle is freed.
 */
#include "engine/io/HttpWorker.h"

#include <algorithm>

#include "engine/core/MainThreadQueue.h"
#include "engine/io/HttpTransfer.h"

namespace engine {

namespace {

// How long the worker sleeps when nothing happens; submit() and the
// destructor wake it at once, so this only paces libcurl's own timers.
constexpr int kIdlePollMilliseconds = 1000;

void initialiseLibcurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpWorker::HttpWorker(MainThreadQueue& replies)
    : replies_(replies), gateOpen_(std::make_shared<std::atomic<bool>>(true)) {
    initialiseLibcurlOnce();
    multi_ = curl_multi_init();
}

HttpWorker::~HttpWorker() {
    gateOpen_->store(false);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (multi_) curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
    // Comes after the join because run() uses multi_ without holding mutex_.
    if (multi_) curl_multi_cleanup(multi_);
}

void HttpWorker::submit(std::unique_ptr<HttpTransfer> transfer, HttpReplyHandler onReply) {
    ++inFlight_;
    if (!multi_) {
        Job refused{std::move(transfer), std::move(onReply)};
        deliver(refused, CURLE_FAILED_INIT);
        return;
    }
    std::lock_guard lock(mutex_);
    arrivals_.push_back(Job{std::move(transfer), std::move(onReply)});
    // Tested under mutex_, so two submits arriving together cannot both start a thread.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    // A wakeup sent while the worker is not polling makes its next poll return at once, so the job
    // never waits out the idle timeout.
    curl_multi_wakeup(multi_);
}

void HttpWorker::run() {
    std::vector<Job> active;
    for (;;) {
        startArrivals(active);
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
        }
        int running = 0;
        curl_multi_perform(multi_, &running);
        finishCompleted(active);
        curl_multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
    }
    // Shutting down: what is still in flight is dropped without a reply.
    for (Job& job : active) curl_multi_remove_handle(multi_, job.transfer->handle());
}

void HttpWorker::startArrivals(std::vector<Job>& active) {
    std::vector<Job> arrived;
    {
        std::lock_guard lock(mutex_);
        arrived.swap(arrivals_);
        // Jobs just swapped out are destroyed on this return, without a reply.
        if (stopping_) return;
    }
    for (Job& job : arrived) {
        if (job.transfer->ready() &&
            curl_multi_add_handle(multi_, job.transfer->handle()) == CURLM_OK) {
            active.push_back(std::move(job));
        } else {
            deliver(job, CURLE_FAILED_INIT);
        }
    }
}

void HttpWorker::finishCompleted(std::vector<Job>& active) {
    int remaining = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &remaining)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto job = std::find_if(active.begin(), active.end(), [&](const Job& j) {
            return j.transfer->handle() == message->easy_handle;
        });
        if (job == active.end()) continue;
        // The message points into libcurl's state; read it before the
        // handle leaves the multi handle.
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi_, job->transfer->handle());
        deliver(*job, result);
        active.erase(job);
    }
}

void HttpWorker::deliver(Job& job, CURLcode result) {
    HttpResponse response = job.transfer->finish(result);
    // The queued reply shares ownership of the gate and holds nothing of the worker, so it can
    // still run after the worker is destroyed and then does nothing.
    replies_.post(
        [gate = gateOpen_, onReply = std::move(job.onReply), response = std::move(response)] {
            if (gate->load() && onReply) onReply(response);
        });
    --inFlight_;
}

}  // namespace engine
