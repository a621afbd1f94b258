// A local server, a main-thread queue of the test's own and a client with
// short bounds, plus a way to wait for replies the way the Director would:
// by running the queue until they arrive.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/HttpClient.h"

namespace testutil {

class HttpClientFixture : public ::testing::Test {
protected:
    // Short enough for a stall to fail fast, long enough for a sanitizer build.
    static engine::HttpClientSettings shortBounds();

    void SetUp() override;

    engine::HttpRequest post(const std::string& path, std::string body = "") const;
    // Sends the request and runs the queue until its reply arrives.
    engine::HttpResponse roundTrip(engine::HttpRequest request);
    // Runs the queue until the condition holds; false if it never does
    // within a generous safety limit (a hung client, not a slow one).
    bool runQueueUntil(const std::function<bool()>& done);
    // Waits the same way without running the queue, so replies stay queued.
    static bool waitUntil(const std::function<bool()>& done);

    LocalHttpServer server;
    engine::MainThreadQueue queue;
    std::unique_ptr<engine::HttpClient> client;
    std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace testutil
