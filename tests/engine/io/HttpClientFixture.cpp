/*
 * Gives each test a fresh client and two ways to wait for it. Requests built by post() go through
 * roundTrip(), whose handler stores the reply while runQueueUntil() drains the queue. Both waits
 * end in waitUntil(), which polls a condition; handlers run on the thread that drains the queue.
 */
#include "HttpClientFixture.h"

#include <chrono>

namespace testutil {

engine::HttpClientSettings HttpClientFixture::shortBounds() {
    engine::HttpClientSettings settings;
    settings.connectTimeout = std::chrono::milliseconds(2000);
    settings.totalTimeout = std::chrono::milliseconds(5000);
    settings.maxReplyBytes = 64 * 1024;
    return settings;
}

void HttpClientFixture::SetUp() {
    client = std::make_unique<engine::HttpClient>(queue, shortBounds());
}

engine::HttpRequest HttpClientFixture::post(const std::string& path, std::string body) const {
    engine::HttpRequest request;
    request.url = server.url(path);
    request.body = std::move(body);
    return request;
}

engine::HttpResponse HttpClientFixture::roundTrip(engine::HttpRequest request) {
    std::optional<engine::HttpResponse> reply;
    client->send(std::move(request), [&](const engine::HttpResponse& r) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_FALSE(reply.has_value()) << "a second reply to one request";
        reply = r;
    });
    // EXPECT rather than ASSERT, because fatal assertions need a void function; after a failure
    // value_or() still returns an empty response.
    EXPECT_TRUE(runQueueUntil([&] { return reply.has_value(); })) << "no reply at all";
    return reply.value_or(engine::HttpResponse{});
}

bool HttpClientFixture::runQueueUntil(const std::function<bool()>& done) {
    return waitUntil([&] {
        queue.runPending();
        return done();
    });
}

bool HttpClientFixture::waitUntil(const std::function<bool()>& done) {
    // Far above the 5 s total timeout, so a normal timeout reply arrives first.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testutil
