// A client that goes away with work unfinished: nothing hangs, nothing
// crashes, and no reply handler runs for a client that is gone.

#include <gtest/gtest.h>

#include <cstdlib>

#include "HttpClientFixture.h"

namespace {

using testutil::HttpClientFixture;

TEST_F(HttpClientFixture, DestroyedWhileATransferIsInFlight) {
    bool replied = false;
    client->send(post("/stall"), [&](const engine::HttpResponse&) { replied = true; });
    client->send(post("/drip"), [&](const engine::HttpResponse&) { replied = true; });
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 2; }));

    client.reset();
    queue.runPending();
    EXPECT_FALSE(replied);
}

TEST_F(HttpClientFixture, DestroyedWithItsReplyAlreadyQueued) {
    bool replied = false;
    client->send(post("/ok"), [&](const engine::HttpResponse&) { replied = true; });
    ASSERT_TRUE(waitUntil([&] { return client->transfersInFlight() == 0; }));
    ASSERT_EQ(queue.pendingCount(), 1u);

    client.reset();
    queue.runPending();
    EXPECT_FALSE(replied);
}

TEST_F(HttpClientFixture, DestroyedBeforeTheWorkerPickedTheRequestUp) {
    bool replied = false;
    for (int i = 0; i < 10; ++i) {
        client->send(post("/ok"), [&](const engine::HttpResponse&) { replied = true; });
    }
    client.reset();
    queue.runPending();
    EXPECT_FALSE(replied);
}

TEST_F(HttpClientFixture, ReplyHandlerMaySendTheNextRequest) {
    std::vector<std::string> bodies;
    client->send(post("/echo", "first"), [&](const engine::HttpResponse& first) {
        bodies.push_back(first.body);
        client->send(post("/echo", "second"),
                     [&](const engine::HttpResponse& second) { bodies.push_back(second.body); });
    });
    ASSERT_TRUE(runQueueUntil([&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HttpClientFixture, SharedClientCanBeRebuiltWithTransfersInFlight) {
    auto& mainQueue = engine::MainThreadQueue::instance();
    mainQueue.clear();
    bool staleReplied = false;
    engine::HttpClient::instance().send(post("/stall"),
                                        [&](const engine::HttpResponse&) { staleReplied = true; });
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    engine::HttpClient::resetInstance();

    std::optional<engine::HttpResponse> reply;
    engine::HttpClient::instance().send(post("/ok"),
                                        [&](const engine::HttpResponse& r) { reply = r; });
    ASSERT_TRUE(waitUntil([&] {
        mainQueue.runPending();
        return reply.has_value();
    }));
    EXPECT_TRUE(reply->succeeded);
    EXPECT_FALSE(staleReplied);
    engine::HttpClient::resetInstance();
}

using HttpClientExitDeathTest = HttpClientFixture;

TEST_F(HttpClientExitDeathTest, ProcessExitsCleanlyWithATransferInFlight) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            engine::HttpClient::instance().send(post("/stall"), [](const engine::HttpResponse&) {
                std::abort();  // no handler may run during exit
            });
            while (server.requestCount() == 0) std::this_thread::yield();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
