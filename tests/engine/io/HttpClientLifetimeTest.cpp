// A client that goes away with work unfinished: nothing hangs, nothing
// crashes, and no reply handler runs for a client that is gone.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "HttpClientFixture.h"

namespace {

using testutil::HttpClientFixture;

// Both paths keep a transfer open: /stall sends nothing, and /drip would need about 100 s for its
// 1000 bytes.
TEST_F(HttpClientFixture, DestroyedWhileATransferIsInFlight) {
    bool replied = false;
    client->send(post("/stall"), [&](const engine::HttpResponse&) { replied = true; });
    client->send(post("/drip"), [&](const engine::HttpResponse&) { replied = true; });
    // Waits until the server has read both requests, without running the queue, so no handler can
    // have run before the client goes.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 2; }));

    client.reset();
    // Runs whatever the client queued before or during its destruction; a handler called from
    // there would set the flag.
    queue.runPending();
    EXPECT_FALSE(replied);
}

TEST_F(HttpClientFixture, DestroyedWithItsReplyAlreadyQueued) {
    bool replied = false;
    client->send(post("/ok"), [&](const engine::HttpResponse&) { replied = true; });
    // The transfer finishes while the queue stands still, so its reply is left as the one pending
    // entry.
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
    // There is no wait after the sends, so the ten requests may be at different stages here. The
    // outcome must be the same for each stage.
    client.reset();
    queue.runPending();
    EXPECT_FALSE(replied);
}

TEST_F(HttpClientFixture, ReplyHandlerMaySendTheNextRequest) {
    std::vector<std::string> bodies;
    client->send(post("/echo", "first"), [&](const engine::HttpResponse& first) {
        bodies.push_back(first.body);
        // This send happens inside runPending(), while the first handler is still running, so
        // neither the queue nor the client may be blocked by that call.
        client->send(post("/echo", "second"),
                     [&](const engine::HttpResponse& second) { bodies.push_back(second.body); });
    });
    ASSERT_TRUE(runQueueUntil([&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HttpClientFixture, SharedClientCanBeRebuiltWithTransfersInFlight) {
    auto& mainQueue = engine::MainThreadQueue::instance();
    // The shared client replies through the process-wide queue, not the fixture's, so entries left
    // by earlier tests are dropped first and the wait below drains this queue by hand.
    mainQueue.clear();
    bool staleReplied = false;
    engine::HttpClient::instance().send(post("/stall"),
                                        [&](const engine::HttpResponse&) { staleReplied = true; });
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    // Must come after the server has seen /stall; otherwise the old client might have nothing in
    // flight when it is replaced.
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

// A server that never answers and has no thread of its own: the kernel
// completes the connection and takes the request, nobody ever reads it.
uint16_t listenWithoutAccepting() {
    // The descriptor stays open on return, which keeps the port listening until the process ends.
    // Port 0 from the zeroed address lets the kernel pick a free one, and getsockname() reads it
    // back.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 4) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::abort();
    }
    return ntohs(address.sin_port);
}

TEST(HttpClientExitDeathTest, ProcessExitsCleanlyWithATransferInFlight) {
    // The threadsafe style runs the binary anew for the child instead of carrying on from a bare
    // fork, which would lack the parent's other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            engine::HttpRequest request;
            request.url = "http://127.0.0.1:" + std::to_string(listenWithoutAccepting()) + "/";
            engine::HttpClient::instance().send(request, [](const engine::HttpResponse&) {
                // An abort ends the child by a signal, so it cannot match the expected exit code
                // 0.
                std::abort();  // no handler may run during exit
            });
            // Time for the request to be out on the wire.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
