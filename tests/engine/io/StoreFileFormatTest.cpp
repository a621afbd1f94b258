/*
 * Checks the store's byte format by calling encode() and decode() on strings in memory, with no
 * file on disk. Encoded files are damaged directly, which mostly exercises the checksums, while
 * record() and fileWithPayload() build files by hand whose checksums match, so that decode() has
 * to judge the fields themselves. decodes() reduces the outcome to accepted or rejected, taking an
 * empty message from decode() as success.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "StoreTestValues.h"
#include "engine/io/Crc32c.h"
#include "engine/io/StoreFileFormat.h"

namespace {

using engine::StoreFileFormat;
using Values = StoreFileFormat::Values;

// Writes the low byte first and overwrites in place, so `out` must already hold at + 4 bytes. For
// example, 0x01020304 is stored as 04 03 02 01.
void putU32(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = char(v >> (8 * i));
}

// A file around any payload with every checksum right, so a test reaches the
// check it means rather than stopping at a checksum.
std::string fileWithPayload(const std::string& payload, uint32_t version = 1,
                            uint64_t generation = 1) {
    std::string out(StoreFileFormat::kHeaderSize, '\0');
    out.replace(0, 4, "KKVS");
    putU32(out, 4, version);
    for (int i = 0; i < 8; ++i) out[8 + i] = char(generation >> (8 * i));
    putU32(out, 16, uint32_t(payload.size()));
    putU32(out, 20, engine::crc32c(payload));
    // This must come last: it covers the first 24 bytes, which include the payload's size and
    // checksum written just above.
    putU32(out, 24, engine::crc32c(std::string_view(out).substr(0, 24)));
    return out + payload;
}

// Lays out a type byte, the key's length in four bytes, the key, then the value as given. No
// length is added for the value, so a string value must bring its own, as in u32(3) + "x\0y".
std::string record(uint8_t type, const std::string& key, const std::string& value) {
    std::string r(1, char(type));
    std::string len(4, '\0');
    putU32(len, 0, uint32_t(key.size()));
    return r + len + key + value;
}

std::string u32(uint32_t v) {
    std::string s(4, '\0');
    putU32(s, 0, v);
    return s;
}

bool decodes(const std::string& bytes) {
    Values values;
    uint64_t generation = 0;
    return StoreFileFormat::decode(bytes, values, generation).empty();
}

TEST(StoreFileFormatTest, AwkwardValuesRoundTripBitForBit) {
    Values values = storetest::awkwardValues();
    // All eight bytes of this generation differ, so a dropped or swapped byte would show.
    std::string bytes = StoreFileFormat::encode(values, 0xFEDCBA9876543210ull);
    Values decoded;
    uint64_t generation = 0;
    ASSERT_EQ(StoreFileFormat::decode(bytes, decoded, generation), "");
    EXPECT_EQ(generation, 0xFEDCBA9876543210ull);
    storetest::expectSameValues(decoded, values);
    // Encoding the decoded values again must give identical bytes, which also catches a loss the
    // value comparison might miss.
    EXPECT_EQ(StoreFileFormat::encode(decoded, generation), bytes);
}

TEST(StoreFileFormatTest, RejectsEveryTruncationAndEveryFlippedBit) {
    std::string good = StoreFileFormat::encode(storetest::smallValues(), 7);
    ASSERT_TRUE(decodes(good));
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(decodes(good.substr(0, length))) << "truncated to " << length;
    }
    // Bits are numbered through the whole file: bit 13 is byte 1, mask 1 << 5.
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string bad = good;
        bad[bit / 8] ^= char(1 << (bit % 8));
        EXPECT_FALSE(decodes(bad)) << "bit " << bit;
    }
}

TEST(StoreFileFormatTest, RejectsMalformedFiles) {
    std::string good = StoreFileFormat::encode(storetest::smallValues(), 3);
    // Valid by itself, so the cases built on it can fail only for the version, repetition, order
    // or stray byte they add.
    const std::string intRecord = record(2, "a", u32(5));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"zero-filled", std::string(good.size(), '\0')},
        {"space-filled", std::string(good.size(), ' ')},
        {"trailing byte", good + "x"},
        {"future version", fileWithPayload(intRecord, 2)},
        {"version zero", fileWithPayload(intRecord, 0)},
        {"unknown record type", fileWithPayload(record(9, "a", u32(5)))},
        {"type zero", fileWithPayload(record(0, "a", ""))},
        {"bool other than 0 or 1", fileWithPayload(record(1, "a", "\x02"))},
        {"int cut short", fileWithPayload(record(2, "a", "\x01\x02"))},
        {"double cut short", fileWithPayload(record(3, "a", "1234567"))},
        {"string longer than the file", fileWithPayload(record(4, "a", u32(100) + "abc"))},
        {"key longer than the file", fileWithPayload(std::string("\x02\xFF\xFF\xFF\xFF"))},
        {"same key twice", fileWithPayload(intRecord + intRecord)},
        {"keys out of order", fileWithPayload(record(2, "b", u32(1)) + intRecord)},
        {"lone type byte", fileWithPayload(intRecord + "\x02")},
    };
    for (const auto& c : cases) EXPECT_FALSE(decodes(c.bytes)) << c.name;
}

TEST(StoreFileFormatTest, AcceptsHandMadeFileOfThisVersion) {
    // The keys "", "a" and "b" are in ascending order, as decoding requires. The string is built
    // with an explicit length because a plain literal would end at its NUL.
    std::string payload = record(1, "", "\x01") + record(2, "a", u32(0xFFFFFFFFu)) +
                          record(4, "b", u32(3) + std::string("x\0y", 3));
    Values values;
    uint64_t generation = 0;
    ASSERT_EQ(StoreFileFormat::decode(fileWithPayload(payload, 1, 42), values, generation), "");
    EXPECT_EQ(generation, 42u);
    Values expected{{"", true}, {"a", int32_t(-1)}, {"b", std::string("x\0y", 3)}};
    storetest::expectSameValues(values, expected);
}

}  // namespace
