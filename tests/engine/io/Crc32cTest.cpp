#include <gtest/gtest.h>

#include <string>

#include "engine/io/Crc32c.h"

namespace {

struct KnownCrc {
    const char* name;
    std::string data;
    uint32_t crc;
};

std::string bytesFrom(int first, int count, int step) {
    std::string s;
    for (int i = 0; i < count; ++i) s.push_back(char(first + i * step));
    return s;
}

// Check values of the iSCSI CRC (RFC 3720, B.4) and the common "123456789" check.
TEST(Crc32cTest, MatchesPublishedCheckValues) {
    const KnownCrc cases[] = {
        {"empty", "", 0x00000000u},
        {"check string", "123456789", 0xE3069283u},
        {"32 zero bytes", std::string(32, '\0'), 0x8A9136AAu},
        {"32 bytes 0xFF", std::string(32, '\xFF'), 0x62A8AB43u},
        {"32 ascending bytes", bytesFrom(0, 32, 1), 0x46DD794Eu},
        {"32 descending bytes", bytesFrom(31, 32, -1), 0x113FDB5Cu},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::crc32c(c.data), c.crc) << c.name;
}

// The eight-byte fast path and the byte tail must agree wherever a buffer is split.
TEST(Crc32cTest, ContinuingOverPiecesEqualsOneShot) {
    std::string data = bytesFrom(7, 61, 13);
    uint32_t whole = engine::crc32c(data);
    for (size_t split = 0; split <= data.size(); ++split) {
        uint32_t first = engine::crc32c(std::string_view(data).substr(0, split));
        EXPECT_EQ(engine::crc32c(std::string_view(data).substr(split), first), whole) << split;
    }
}

}  // namespace
