// Base64 and gzip decoding of embedded pictures, including hostile input.
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/render/CompressedData.h"

namespace engine {
namespace {

// Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own. The
// output buffer is sized from deflateBound, so one call with Z_FINISH can complete the stream.
std::vector<uint8_t> gzip(const std::vector<uint8_t>& data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + 15, 9, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&stream, uLong(data.size())) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(CompressedDataTest, DecodesBase64) {
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    // Whitespace between characters is skipped, and empty text decodes to empty bytes, which is a
    // success and not a failure.
    const Case cases[] = {
        {"aGVsbG8=", "hello"},          {"aGVs\nbG8g d29y bGQ=", "hello world"}, {"", ""},
        {"aGVsbG8=aGVs", std::nullopt},  // data after padding
        {"aGV$bG8=", std::nullopt},
    };
    for (const Case& c : cases) {
        auto decoded = CompressedData::decodeBase64(c.text);
        // Stops on a mismatch, so the expected bytes are read below only when they exist.
        ASSERT_EQ(decoded.has_value(), c.bytes.has_value()) << c.text;
        if (decoded) {
            EXPECT_EQ(std::string(decoded->begin(), decoded->end()), *c.bytes) << c.text;
        }
    }
}

TEST(CompressedDataTest, InflatesGzipAndStopsAtTheCap) {
    std::vector<uint8_t> data(100000, 'k');
    std::vector<uint8_t> packed = gzip(data);
    ASSERT_TRUE(CompressedData::isCompressed(packed));
    EXPECT_EQ(CompressedData::inflate(packed), data);
    // 100000 bytes exceed the cap of 50000, and the result is nothing at all, not the first 50000
    // bytes.
    EXPECT_FALSE(CompressedData::inflate(packed, 50000));  // a bomb costs at most the cap
    std::vector<uint8_t> truncated(packed.begin(), packed.begin() + long(packed.size() / 2));
    EXPECT_FALSE(CompressedData::inflate(truncated));
    std::vector<uint8_t> garbage = packed;
    // Starts past the 10-byte gzip header, so the damage falls on the packed data and trailer, not
    // on the signature.
    for (size_t i = 12; i < garbage.size(); i += 3) garbage[i] ^= 0x5a;
    EXPECT_FALSE(CompressedData::inflate(garbage));
}

}  // namespace
}  // namespace engine
