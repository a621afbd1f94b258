/*
 * Checks form encoding first as a pure function and then over a real request. The table compares
 * formUrlEncode() with exact expected text. The last test sends an encoded value to /echo, which
 * returns the body unchanged, so the reply shows what the server received.
 */
#include <gtest/gtest.h>

#include "HttpClientFixture.h"
#include "engine/io/HttpFormEncoding.h"

namespace {

using engine::formUrlEncode;
using testutil::HttpClientFixture;

class FormEncoding : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(FormEncoding, EncodesEveryByteThatMeansSomethingInAForm) {
    EXPECT_EQ(formUrlEncode(GetParam().first), GetParam().second);
}

// A space becomes "+", so a typed plus must become %2B or it would be read back as a space. Text
// beyond ASCII is escaped byte by byte, three escapes for each of the two characters in the last
// row.
INSTANTIATE_TEST_SUITE_P(
    Values, FormEncoding,
    ::testing::Values(std::pair<std::string, std::string>{"", ""},
                      std::pair<std::string, std::string>{"ABCdef0189", "ABCdef0189"},
                      std::pair<std::string, std::string>{"a-b.c_d*e", "a-b.c_d*e"},
                      std::pair<std::string, std::string>{"a b", "a+b"},
                      std::pair<std::string, std::string>{"x&data[Post][admin]=1",
                                                          "x%26data%5BPost%5D%5Badmin%5D%3D1"},
                      std::pair<std::string, std::string>{"100%+", "100%25%2B"},
                      std::pair<std::string, std::string>{std::string("\0\n\xff", 3), "%00%0A%FF"},
                      std::pair<std::string, std::string>{"特典", "%E7%89%B9%E5%85%B8"}));

// The server sees one field whatever the player typed.
TEST_F(HttpClientFixture, EncodedValueStaysOneField) {
    // Unencoded, the "&" would start a second field that repeats the code key. Encoded, it turns
    // into %26 and the brackets and "=" are escaped as well.
    const std::string typed = "A1&data[Post][code]=B2";
    const engine::HttpResponse reply =
        roundTrip(post("/echo", "data[Post][code]=" + formUrlEncode(typed)));
    ASSERT_TRUE(reply.succeeded) << reply.errorMessage;
    EXPECT_EQ(reply.body.find('&'), std::string::npos);
    EXPECT_EQ(reply.body, "data[Post][code]=A1%26data%5BPost%5D%5Bcode%5D%3DB2");
}

}  // namespace
