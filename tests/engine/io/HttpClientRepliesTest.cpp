// What the client makes of every kind of server: each case is one behaviour
// of the local server and the reply the game must receive for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "HttpClientFixture.h"

namespace {

using engine::HttpFailure;
using testutil::HttpClientFixture;

// One row of the table: the path picks the server's behaviour, the other fields are what the reply
// must hold. A statusCode of 0 means no status line was understood before the failure.
struct ServerCase {
    const char* path;
    bool succeeded;
    long statusCode;
    HttpFailure failure;
    const char* body;
    int totalTimeoutMs;  // 0: the fixture's
};

// GoogleTest finds this by argument lookup and prints the path in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const ServerCase& c, std::ostream* out) { *out << c.path; }

class HttpClientReplies : public HttpClientFixture,
                          public ::testing::WithParamInterface<ServerCase> {};

TEST_P(HttpClientReplies, EndsInTheExpectedReply) {
    const ServerCase& c = GetParam();
    // The rows that must time out shorten the limit to 300 ms, before the request is sent, so they
    // don't wait for the fixture's 5 s.
    if (c.totalTimeoutMs > 0) {
        auto settings = shortBounds();
        settings.totalTimeout = std::chrono::milliseconds(c.totalTimeoutMs);
        client->setSettings(settings);
    }
    auto request = post(c.path, "data[Post][code]=ABC");
    request.tag = "case";

    const engine::HttpResponse reply = roundTrip(request);

    EXPECT_EQ(reply.succeeded, c.succeeded);
    EXPECT_EQ(reply.statusCode, c.statusCode);
    EXPECT_EQ(reply.failure, c.failure) << reply.errorMessage;
    EXPECT_EQ(reply.body, c.body);
    EXPECT_EQ(reply.tag, "case");
    // The message is empty exactly when the request succeeded, so each failure must explain
    // itself.
    EXPECT_EQ(reply.errorMessage.empty(), c.succeeded);
    // By the time a handler has run, its transfer must no longer be counted.
    EXPECT_EQ(client->transfersInFlight(), 0u);
}

// Bodies received with an HTTP error status are kept, while replies that time out, break off or
// grow too large come back with an empty body. The status survives if the headers arrived: /drip
// gives 200 with TimedOut, /stall gives 0. The two 50 MB rows differ in that one announces its
// length and the other can be caught only by counting bytes as they come.
INSTANTIATE_TEST_SUITE_P(
    LocalServer, HttpClientReplies,
    ::testing::Values(
        ServerCase{"/ok", true, 200, HttpFailure::None, "7abc", 0},
        ServerCase{"/echo", true, 200, HttpFailure::None, "data[Post][code]=ABC", 0},
        ServerCase{"/redirect-echo", true, 200, HttpFailure::None, "data[Post][code]=ABC", 0},
        ServerCase{"/no-such-path", false, 404, HttpFailure::HttpStatus, "no such path", 0},
        ServerCase{"/status500", false, 500, HttpFailure::HttpStatus, "server error", 0},
        ServerCase{"/stall", false, 0, HttpFailure::TimedOut, "", 300},
        ServerCase{"/drip", false, 200, HttpFailure::TimedOut, "", 300},
        ServerCase{"/close-without-reply", false, 0, HttpFailure::BadReply, "", 0},
        ServerCase{"/close-after-headers", false, 200, HttpFailure::BadReply, "", 0},
        ServerCase{"/close-mid-body", false, 200, HttpFailure::BadReply, "", 0},
        ServerCase{"/close-mid-chunk", false, 200, HttpFailure::BadReply, "", 0},
        ServerCase{"/garbage", false, 0, HttpFailure::BadReply, "", 0},
        ServerCase{"/redirect-loop", false, 302, HttpFailure::BadReply, "", 0},
        ServerCase{"/redirect-file", false, 302, HttpFailure::BadReply, "", 0},
        ServerCase{"/stream-50mb", false, 200, HttpFailure::ReplyTooLarge, "", 0},
        ServerCase{"/stream-50mb-chunked", false, 200, HttpFailure::ReplyTooLarge, "", 0}),
    [](const auto& info) {
        // Test names may not contain slashes or dashes, so only letters and digits are kept:
        // "/close-mid-body" becomes "closemidbody". Two paths that differ only in punctuation
        // would clash.
        std::string name;
        for (const char* p = info.param.path + 1; *p; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        }
        return name;
    });

TEST_F(HttpClientFixture, OversizedStreamIsCutOffLongBeforeItsEnd) {
    for (const char* path : {"/stream-50mb", "/stream-50mb-chunked"}) {
        const engine::HttpResponse reply = roundTrip(post(path));
        EXPECT_EQ(reply.failure, HttpFailure::ReplyTooLarge) << path;
    }
    // Joins the connection threads, so the byte counter is final before it is read.
    server.stop();
    // Socket buffers take a few megabytes before the server notices; a
    // client reading to the end would have taken all 100.
    EXPECT_LT(server.bytesStreamed(), 20ull * 1024 * 1024);
}

// The cap is inclusive: 1000 bytes pass with a cap of 1000 and fail with 999.
TEST_F(HttpClientFixture, ReplyExactlyAtTheCapIsWhole) {
    auto settings = shortBounds();
    const std::string body(1000, 'q');
    settings.maxReplyBytes = body.size();
    client->setSettings(settings);
    EXPECT_TRUE(roundTrip(post("/echo", body)).succeeded);

    settings.maxReplyBytes = body.size() - 1;
    client->setSettings(settings);
    EXPECT_EQ(roundTrip(post("/echo", body)).failure, HttpFailure::ReplyTooLarge);
}

TEST_F(HttpClientFixture, BodyGoesOutByteForByteAsAFormPost) {
    // Holds what careless handling would alter: printf directives, an embedded nul, a byte that is
    // not UTF-8, a plus, an escape and a line break.
    const char raw[] = "data[Post][code]=%s%n%d&x=\0\xff+ %20\r\n";
    // The explicit length keeps the embedded nul and drops the terminating one; building from the
    // pointer alone would stop at the first nul.
    const std::string body(raw, sizeof(raw) - 1);
    const engine::HttpResponse reply = roundTrip(post("/echo", body));
    ASSERT_TRUE(reply.succeeded) << reply.errorMessage;
    EXPECT_EQ(reply.body, body);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/echo");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_NE(requests[0].headers.find("application/x-www-form-urlencoded"), std::string::npos);
    // A client that sends this header may pause for an interim 100 reply, which the local server
    // never gives.
    EXPECT_EQ(requests[0].headers.find("Expect:"), std::string::npos);
}

// Many clients turn a POST into a GET after a 302. Entry 0 is the redirected request and entry 1
// the one that followed it, which must repeat both method and body.
TEST_F(HttpClientFixture, RedirectKeepsThePost) {
    const engine::HttpResponse reply = roundTrip(post("/redirect-echo", "code=1"));
    ASSERT_TRUE(reply.succeeded) << reply.errorMessage;
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, "code=1");
}

TEST_F(HttpClientFixture, GetCarriesNoBodyAndExtraHeadersGoOut) {
    auto request = post("/echo");
    request.method = engine::HttpRequest::Method::Get;
    // Each entry is a whole header line, name and value together.
    request.headers = {"X-Game: kubi"};
    EXPECT_TRUE(roundTrip(request).succeeded);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_NE(requests[0].headers.find("X-Game: kubi"), std::string::npos);
}

TEST_F(HttpClientFixture, NothingListeningIsAConnectFailure) {
    const uint16_t port = server.port();
    server.stop();  // the port is now closed
    engine::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/ok";
    EXPECT_EQ(roundTrip(request).failure, HttpFailure::CouldNotConnect);
}

TEST_F(HttpClientFixture, OnlyHttpAndHttpsUrlsAreTried) {
    for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/",
                            "127.0.0.1/ok", "dict://127.0.0.1:1/"}) {
        engine::HttpRequest request;
        request.url = url;
        // Even a refused URL is answered through the queue like any other request, so callers have
        // a single path for failures.
        const engine::HttpResponse reply = roundTrip(request);
        EXPECT_FALSE(reply.succeeded) << url;
        EXPECT_EQ(reply.failure, HttpFailure::InvalidRequest) << url;
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpClientFixture, UppercaseSchemeIsStillHttp) {
    engine::HttpRequest request;
    request.url = "HTTP://127.0.0.1:" + std::to_string(server.port()) + "/ok";
    EXPECT_TRUE(roundTrip(request).succeeded);
}

// The server recognises the first byte of the TLS greeting and answers with a plain 400. The
// client must report that as a TLS failure and not as an HTTP status, and must not hand out the
// text as a body.
TEST_F(HttpClientFixture, HttpsToAPlainServerFailsTheHandshake) {
    engine::HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(server.port()) + "/ok";
    const engine::HttpResponse reply = roundTrip(request);
    EXPECT_FALSE(reply.succeeded);
    EXPECT_EQ(reply.failure, HttpFailure::Tls) << reply.errorMessage;
    EXPECT_TRUE(reply.body.empty());
}

TEST_F(HttpClientFixture, StalledTransferHoldsNoOtherBack) {
    bool stalledReplied = false;
    client->send(post("/stall"), [&](const engine::HttpResponse&) { stalledReplied = true; });
    // Makes sure the stalled request occupies the client before the second one is sent.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));

    const engine::HttpResponse reply = roundTrip(post("/ok"));
    EXPECT_TRUE(reply.succeeded);
    EXPECT_FALSE(stalledReplied);
    // The one still counted is /stall, whose time limit has not run out yet.
    EXPECT_EQ(client->transfersInFlight(), 1u);
}

TEST_F(HttpClientFixture, ManyRequestsEachGetTheirOwnReply) {
    constexpr int kRequests = 20;
    std::vector<std::string> tags;
    for (int i = 0; i < kRequests; ++i) {
        auto request = post("/echo", "n=" + std::to_string(i));
        request.tag = std::to_string(i);
        client->send(request, [&tags](const engine::HttpResponse& r) {
            // The tag ties a body to its request: tag "7" must come with "n=7", so swapped replies
            // show up here.
            EXPECT_EQ(r.body, "n=" + r.tag);
            tags.push_back(r.tag);
        });
    }
    ASSERT_TRUE(runQueueUntil([&] { return tags.size() == kRequests; }));
    // Replies may arrive in any order. Sorting puts equal tags side by side, and unique() then
    // returns the end only if no tag came twice.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(std::unique(tags.begin(), tags.end()), tags.end());
}

}  // namespace
