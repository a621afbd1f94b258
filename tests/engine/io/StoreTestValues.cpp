/*
 * Builds the values the store tests save and damage, and compares two sets down to the bits of
 * each double. expectSameValues() looks up each expected key, lets sameBits() judge the pair and
 * uses describe() to word a mismatch.
 */
#include "StoreTestValues.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace storetest {
namespace {

// Gives exact control over sign, exponent and NaN payload, which ordinary literals don't offer.
double fromBits(uint64_t bits) { return std::bit_cast<double>(bits); }

std::string everyByte() {
    std::string s;
    for (int i = 0; i < 256; ++i) s.push_back(char(i));
    return s;
}

// The case numbers follow the order of the variant's alternatives: bool, int32_t, double, string.
// Doubles are printed as bits because decimal text would hide a NaN's payload.
std::string describe(const engine::KeyValueStore::Value& v) {
    switch (v.index()) {
        case 0:
            return std::get<bool>(v) ? "bool true" : "bool false";
        case 1:
            return "int " + std::to_string(std::get<int32_t>(v));
        case 2:
            return "double bits " + std::to_string(std::bit_cast<uint64_t>(std::get<double>(v)));
        default:
            return "string of " + std::to_string(std::get<std::string>(v).size()) + " bytes";
    }
}

// Plain == won't do for doubles: a NaN differs from itself, and -0.0 equals 0.0 although their
// bits differ.
bool sameBits(const engine::KeyValueStore::Value& a, const engine::KeyValueStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (a.index() == 2) {
        return std::bit_cast<uint64_t>(std::get<double>(a)) ==
               std::bit_cast<uint64_t>(std::get<double>(b));
    }
    return a == b;
}

}  // namespace

Values smallValues() {
    return {{"flag", true}, {"level", int32_t(12)}, {"money", 1234.5}, {"name", std::string("ab")}};
}

Values awkwardValues() {
    using std::string_literals::operator""s;
    // 400 rounds of 256 bytes make a string of 102,400 bytes.
    std::string bigString;
    for (int i = 0; i < 400; ++i) bigString += everyByte();
    // The s suffix keeps embedded NULs. Without it "\0" would shrink to the empty key, and "a\0b"
    // and "a\0" would both become "a".
    return {
        {"", std::string("empty key")},
        {"\0"s, int32_t(1)},
        {"a\0b"s, int32_t(2)},
        {"a\0"s, int32_t(3)},
        {"a", int32_t(4)},
        {"A", int32_t(5)},
        {"key with spaces / slashes \"quotes\" <tags> & 'more'=\n", true},
        {"名前", std::string("首を刈る侍 — 中文字符串 ✓")},
        {"bool false", false},
        {"int min", std::numeric_limits<int32_t>::min()},
        {"int max", std::numeric_limits<int32_t>::max()},
        {"int minus one", int32_t(-1)},
        {"minus zero", -0.0},
        {"quiet NaN with payload", fromBits(0x7FF80000DEADBEEFull)},
        {"negative NaN", fromBits(0xFFF8000000000123ull)},
        {"signalling NaN", fromBits(0x7FF0000000000001ull)},
        {"smallest denormal", fromBits(1)},
        {"largest denormal", fromBits(0x000FFFFFFFFFFFFFull)},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"minus infinity", -std::numeric_limits<double>::infinity()},
        {"largest double", std::numeric_limits<double>::max()},
        {"empty string", std::string()},
        {"NUL string", "\0\0x\0"s},
        {"every byte, 400 times", bigString},
        {std::string(1000, 'k'), int32_t(7)},
    };
}

void expectSameValues(const Values& actual, const Values& expected) {
    // Only expected keys are looked up below, so this size check is what exposes extra keys in
    // `actual`.
    EXPECT_EQ(actual.size(), expected.size());
    for (const auto& [key, value] : expected) {
        auto it = actual.find(key);
        // Records the failure and moves on, so one run reports every missing key and the end
        // iterator is not dereferenced.
        if (it == actual.end()) {
            ADD_FAILURE() << "missing key of " << key.size() << " bytes: " << key;
            continue;
        }
        EXPECT_TRUE(sameBits(it->second, value))
            << "key " << key << ": " << describe(it->second) << " instead of " << describe(value);
    }
}

}  // namespace storetest
