// The engine's HTTP client. A request is transferred on a worker thread; its
// reply is handed to the main thread through the main-thread queue, so the
// reply handler runs between frames like any other game code.
//
// Every transfer is bounded by the client's settings (connect timeout, total
// timeout, reply-size cap): a slow, silent, oversized or garbage-speaking
// server ends in a failure reply, never in a hang. Only http and https are
// spoken; TLS peers and host names are always verified.
//
// Destroying the client (or leaving the process) with transfers in flight
// aborts them at once; their handlers never run, not even from replies
// already waiting in the queue.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>

#include "engine/io/HttpClientSettings.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResponse.h"

namespace engine {

class HttpWorker;
class MainThreadQueue;

class HttpClient {
public:
    using ReplyHandler = HttpReplyHandler;

    // The game's client, delivering through MainThreadQueue::instance().
    static HttpClient& instance();
    // Destroys the shared client (aborting its transfers); the next
    // instance() builds a fresh one. For tests.
    static void resetInstance();

    explicit HttpClient(MainThreadQueue& replies, HttpClientSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the transfer; onReply runs once on the main thread with the
    // reply, whether it succeeded or not. Safe from any thread.
    void send(HttpRequest request, ReplyHandler onReply);

    // Applies to requests sent afterwards.
    void setSettings(const HttpClientSettings& settings);
    HttpClientSettings settings() const;

    // Transfers started and not yet finished by the worker.
    size_t transfersInFlight() const;
    // Blocks until every transfer has finished (its reply waits in the
    // main-thread queue) or `cap` has passed; true when none is left in
    // flight. For an app that is closing and would lose an answer otherwise.
    bool waitForReplies(std::chrono::milliseconds cap) const;

private:
    mutable std::mutex settingsMutex_;
    HttpClientSettings settings_;
    std::unique_ptr<HttpWorker> worker_;
};

}  // namespace engine
