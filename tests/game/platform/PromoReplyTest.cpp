// What a promo server's answer means, and the request a code goes out in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/platform/PromoReply.h"
#include "game/platform/PromoRequest.h"

namespace {

using Outcome = PromoReply::Outcome;

TEST(PromoReply, EveryBodyMeansOneReward) {
    struct Case {
        std::string body;
        Outcome outcome;
        int bossId;
        int count;
    };
    const Case cases[] = {
        {"0", Outcome::Refused, 0, 0},
        {"", Outcome::Refused, 0, 0},
        {"used", Outcome::Refused, 0, 0},
        {"-0", Outcome::Refused, 0, 0},
        {"+", Outcome::Refused, 0, 0},
        {"1", Outcome::BossTickets, 1, 5},
        {"5", Outcome::BossTickets, 5, 5},
        {"19", Outcome::BossTickets, 19, 5},
        {"20", Outcome::BossTickets, 20, 10},
        {"21", Outcome::BossTickets, 21, 5},
        {"22", Outcome::BossTickets, 22, 5},
        {"101", Outcome::Elixirs, 0, 5},
        {"7abc", Outcome::BossTickets, 7, 5},
        {" \t\r\n+5\n", Outcome::BossTickets, 5, 5},
        {"0005", Outcome::BossTickets, 5, 5},
        {"5 6", Outcome::BossTickets, 5, 5},
        {"23", Outcome::Unknown, 0, 0},
        {"50", Outcome::Unknown, 0, 0},
        {"100", Outcome::Unknown, 0, 0},
        {"-5", Outcome::Unknown, 0, 0},
        {"2147483647", Outcome::Unknown, 0, 0},
        {"-2147483648", Outcome::Unknown, 0, 0},
        // Past 32 bits: never wrapped round into a value the game pays.
        {"4294967301", Outcome::Unknown, 0, 0},
        {"2147483648", Outcome::Unknown, 0, 0},
        {"-2147483649", Outcome::Unknown, 0, 0},
        {"99999999999999999999999999999999999999999", Outcome::Unknown, 0, 0},
        {std::string("5\0"
                     "00",
                     4),
         Outcome::BossTickets, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("body \"" + c.body + "\"");
        const PromoReply reply = PromoReply::read(c.body);
        EXPECT_EQ(reply.outcome, c.outcome);
        EXPECT_EQ(reply.bossId, c.bossId);
        EXPECT_EQ(reply.count, c.count);
        EXPECT_EQ(reply.takesCode(), c.outcome != Outcome::Refused);
    }
}

TEST(PromoReply, ValuesAtTheEdgesOf32Bits) {
    EXPECT_EQ(PromoReply::value("2147483647"), 2147483647);
    EXPECT_EQ(PromoReply::value("-2147483648"), INT32_MIN);
    EXPECT_EQ(PromoReply::value("2147483648"), std::nullopt);
    EXPECT_EQ(PromoReply::value("-2147483649"), std::nullopt);
    EXPECT_EQ(PromoReply::value("x"), 0);
}

TEST(PromoRequest, CodesNoServerCouldTakeAreRefused) {
    using Problem = PromoRequest::Problem;
    struct Case {
        const char* what;
        std::string code;
        Problem problem;
    };
    const Case cases[] = {
        {"letters and digits", "SAMURAI2024", Problem::None},
        {"form's own characters", "A&B=C%D+E F", Problem::None},
        {"Chinese", "武士特典", Problem::None},
        {"the longest", std::string(64, 'K'), Problem::None},
        {"empty", "", Problem::Empty},
        {"one byte too long", std::string(65, 'K'), Problem::TooLong},
        {"a line break", "SAMURAI\n", Problem::NotPrintable},
        {"a NUL", std::string("SAM\0URAI", 8), Problem::NotPrintable},
        {"DEL", "SAM\x7fURAI", Problem::NotPrintable},
        {"a C1 control", "SAM\xc2\x85URAI", Problem::NotPrintable},
        {"a cut-off sequence", "SAM\xe6\xad", Problem::NotPrintable},
        {"an overlong slash", "\xc0\xaf", Problem::NotPrintable},
        {"a surrogate", "\xed\xa0\x80", Problem::NotPrintable},
        {"a stray continuation", "\x80SAM", Problem::NotPrintable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PromoRequest::check(c.code), c.problem);
    }
}

TEST(PromoRequest, TheCodeAndTheInstallAreOneFormValueEach) {
    const char* kInstall = "&data[Post][install]=0123abcd";
    EXPECT_EQ(PromoRequest::body("SAMURAI", "0123abcd"), std::string("data[Post][code]=SAMURAI") + kInstall);
    EXPECT_EQ(PromoRequest::body("A&data[Post][code]=5", "0123abcd"),
              std::string("data[Post][code]=A%26data%5BPost%5D%5Bcode%5D%3D5") + kInstall);
    EXPECT_EQ(PromoRequest::body("a b+c", "0123abcd"), std::string("data[Post][code]=a+b%2Bc") + kInstall);
    const engine::HttpRequest request = PromoRequest::make("X", "0123abcd");
    EXPECT_EQ(request.method, engine::HttpRequest::Method::Post);
    EXPECT_TRUE(request.headers.empty());
    EXPECT_TRUE(request.tag.empty());
}

TEST(PromoRequest, TheEndpointTakesOnlyAPlainHostFromTheEnvironment) {
    ::unsetenv(PromoRequest::kHostVariable);
    const std::string built = PromoRequest::endpoint();
    EXPECT_EQ(built.rfind("http://", 0), 0u);
    EXPECT_EQ(built.substr(built.size() - 12), "/api/vesprin");
    struct Case {
        const char* variable;
        std::string url;
    };
    const Case cases[] = {
        {"127.0.0.1:9000", "http://127.0.0.1:9000/api/vesprin"},
        {"[::1]:9000", "http://[::1]:9000/api/vesprin"},
        {"promo.example.com", "http://promo.example.com/api/vesprin"},
        // Nothing from outside may add a path, a query or a user to the URL.
        {"evil.example/steal?x=", built},
        {"user@host", built},
        {"", built},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        ::setenv(PromoRequest::kHostVariable, c.variable, 1);
        EXPECT_EQ(PromoRequest::endpoint(), c.url);
    }
    ::unsetenv(PromoRequest::kHostVariable);
}

}  // namespace
