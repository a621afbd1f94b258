// Base64 and zlib streams: the standard's vectors, and round trips of every
// byte value through both directions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/ByteCoding.h"

namespace {

std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ByteCodingTest, Base64MatchesTheStandardVectorsBothWays) {
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::bytes::encodeBase64(bytesOf(c.plain)), c.encoded) << c.plain;
        EXPECT_EQ(engine::bytes::decodeBase64(c.encoded), bytesOf(c.plain)) << c.encoded;
    }
}

TEST(ByteCodingTest, EveryByteValueSurvivesBase64AndCompression) {
    std::vector<uint8_t> all;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) all.push_back(uint8_t(b));
    EXPECT_EQ(engine::bytes::decodeBase64(engine::bytes::encodeBase64(all)), all);
    const std::vector<uint8_t> packed = engine::bytes::deflate(all);
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(engine::bytes::inflate(packed), all);
    EXPECT_EQ(engine::bytes::inflate(packed, all.size() - 1), std::nullopt) << "over the cap";
}

}  // namespace
