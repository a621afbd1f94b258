// The promo server of tools/promo on its own: its answers to the game's
// request, its refusal of malformed requests, and single use under load:
// many redemptions of one code at the same instant, exactly one wins.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpFormEncoding.h"
#include "game/platform/PromoRequest.h"
#include "tests/game/platform/PythonServer.h"

namespace kk::testing {
namespace {

class PromoServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kk-promo-server-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ASSERT_TRUE(server_.start(tool(), {"--db", db(), "serve", "--port", "0"}))
            << server_.error();
        engine::MainThreadQueue::instance().clear();
    }
    void TearDown() override {
        client_.reset();
        engine::MainThreadQueue::instance().clear();
        server_.stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    static std::string tool() { return PythonServer::inTree("tools/promo/promo.py"); }
    std::string db() const { return (folder_ / "codes.sqlite3").string(); }
    int add(const std::string& code, const std::string& reward) {
        return PythonServer::run(tool(), {"--db", db(), "add", code, reward});
    }

    engine::HttpRequest post(const std::string& body, const std::string& path = "/api/vesprin") {
        engine::HttpRequest request;
        request.url = "http://" + server_.host() + path;
        request.body = body;
        return request;
    }

    // Sends every request at once and waits for all the replies.
    std::vector<engine::HttpResponse> sendTogether(const std::vector<engine::HttpRequest>& all) {
        std::vector<engine::HttpResponse> replies;
        for (const engine::HttpRequest& r : all)
            client_->send(r, [&](const engine::HttpResponse& reply) { replies.push_back(reply); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (replies.size() < all.size() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine::MainThreadQueue::instance().runPending();
        }
        return replies;
    }
    engine::HttpResponse sendOne(const engine::HttpRequest& request) {
        auto replies = sendTogether({request});
        return replies.empty() ? engine::HttpResponse{} : replies.front();
    }
    engine::HttpResponse redeem(const std::string& code, const std::string& install = "") {
        return sendOne(post(PromoRequest::body(code, install)));
    }

    std::unique_ptr<engine::HttpClient> client_ =
        std::make_unique<engine::HttpClient>(engine::MainThreadQueue::instance());
    PythonServer server_;
    std::filesystem::path folder_;
};

TEST_F(PromoServerTest, AnswersEachCodeItsRewardOnceAndZeroAfterwards) {
    ASSERT_EQ(add("SAMURAI", "5"), 0);
    ASSERT_EQ(add("ELIXIR", "101"), 0);
    ASSERT_EQ(add("武士-特典", "20"), 0);
    struct Case {
        const char* code;
        const char* body;
    };
    const Case cases[] = {
        {"SAMURAI", "5"},   {"SAMURAI", "0"}, {"ELIXIR", "101"}, {"武士-特典", "20"},
        {"武士-特典", "0"}, {"samurai", "0"}, {"NOPE", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const engine::HttpResponse reply = redeem(c.code);
        EXPECT_TRUE(reply.succeeded) << reply.errorMessage;
        EXPECT_EQ(reply.body, c.body);
    }
}

// A game that ended before it kept the answer sends the code again from the
// same install: it is answered the reward again, and nobody else is.
TEST_F(PromoServerTest, AnswersARepeatFromTheInstallThatUsedTheCodeItsRewardAgain) {
    ASSERT_EQ(add("ONCE", "7"), 0);
    struct Case {
        const char* what;
        std::string body;
        const char* answer;
    };
    const std::string id = "0123456789abcdef0123456789abcdef";
    const Case cases[] = {
        {"the first use", PromoRequest::body("ONCE", id), "7"},
        {"its repeat", PromoRequest::body("ONCE", id), "7"},
        {"another install", PromoRequest::body("ONCE", "fedcba9876543210fedcba9876543210"), "0"},
        {"no install field", "data[Post][code]=ONCE", "0"},
        {"an empty install", PromoRequest::body("ONCE", ""), "0"},
        {"the install field twice",
         PromoRequest::body("ONCE", id) + "&data[Post][install]=" + id, "0"},
        {"the repeat once more", PromoRequest::body("ONCE", id), "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::HttpResponse reply = sendOne(post(c.body));
        EXPECT_TRUE(reply.succeeded) << reply.errorMessage;
        EXPECT_EQ(reply.body, c.answer);
    }
}

TEST_F(PromoServerTest, RefusesBadCodesAndRewardsAtTheCommand) {
    ASSERT_EQ(add("FIRST", "5"), 0);
    EXPECT_NE(add("FIRST", "7"), 0);  // already in the book
    EXPECT_NE(add("", "5"), 0);
    EXPECT_NE(add(std::string(65, 'K'), "5"), 0);
    EXPECT_NE(add("LINE\nBREAK", "5"), 0);
    EXPECT_NE(add("ZERO", "0"), 0);
    EXPECT_NE(add("HUGE", "4294967301"), 0);
    EXPECT_NE(add("WORDS", "five"), 0);
    EXPECT_EQ(redeem("FIRST").body, "5");
}

TEST_F(PromoServerTest, MalformedRequestsRedeemNothing) {
    ASSERT_EQ(add("KEEP", "5"), 0);
    struct Case {
        const char* what;
        engine::HttpRequest request;
        long status;
    };
    std::vector<Case> cases = {
        {"another path", post("data[Post][code]=KEEP", "/api/other"), 404},
        {"the field twice", post("data[Post][code]=KEEP&data[Post][code]=KEEP"), 200},
        {"another field", post("code=KEEP"), 200},
        {"not UTF-8", post("data[Post][code]=%FF%FE"), 200},
        {"too long a body", post("data[Post][code]=KEEP&pad=" + std::string(5000, 'x')), 413},
    };
    engine::HttpRequest get = post("");
    get.method = engine::HttpRequest::Method::Get;
    cases.push_back({"a GET", get, 405});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::HttpResponse reply = sendOne(c.request);
        EXPECT_EQ(reply.statusCode, c.status);
        if (c.status == 200) EXPECT_EQ(reply.body, "0");
    }
    EXPECT_EQ(redeem("KEEP").body, "5");
}

TEST_F(PromoServerTest, OfManyRedemptionsOfOneCodeAtOnceExactlyOneWins) {
    constexpr int kCodes = 4;
    constexpr int kRacers = 12;
    std::vector<engine::HttpRequest> all;
    for (int c = 0; c < kCodes; ++c) {
        ASSERT_EQ(add("RACE-" + std::to_string(c), std::to_string(c + 1)), 0);
        for (int r = 0; r < kRacers; ++r)
            all.push_back(post(PromoRequest::body("RACE-" + std::to_string(c),
                                                  "racer" + std::to_string(r))));
    }
    // Interleaved, so the racers for one code leave together.
    std::vector<engine::HttpRequest> mixed;
    for (int r = 0; r < kRacers; ++r)
        for (int c = 0; c < kCodes; ++c) mixed.push_back(all[c * kRacers + r]);
    const std::vector<engine::HttpResponse> replies = sendTogether(mixed);
    ASSERT_EQ(replies.size(), mixed.size());
    std::vector<int> wins(kCodes + 1, 0);
    int zeros = 0;
    for (const engine::HttpResponse& reply : replies) {
        ASSERT_TRUE(reply.succeeded) << reply.errorMessage;
        const int value = std::stoi(reply.body);
        if (value == 0)
            ++zeros;
        else
            ++wins.at(value);
    }
    for (int c = 1; c <= kCodes; ++c) EXPECT_EQ(wins[c], 1) << "code " << c;
    EXPECT_EQ(zeros, kCodes * (kRacers - 1));
}

}  // namespace
}  // namespace kk::testing
