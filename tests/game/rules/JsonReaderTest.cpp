/*
 * Checks the lenient reading of JSON on which the data files depend. A text is parsed as a whole,
 * and one that fails yields a value without items instead of an error for the caller to handle.
 * Members are then read by type, and a missing or unsuitable one falls back to 0 or an empty text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/rules/JsonReader.h"

namespace {

// One text with the three results expected from it, since each case is read as an int, a double
// and a string.
struct MemberCase {
    const char* text;
    int asInt;
    double asDouble;
    const char* asString;
};

// One member "v" read every way: the lenient rules of the data files.
class JsonMemberTest : public ::testing::TestWithParam<MemberCase> {};

TEST_P(JsonMemberTest, ReadsLeniently) {
    const MemberCase& c = GetParam();
    auto object = JsonReader::parse(c.text);
    EXPECT_EQ(JsonReader::readInt(object, "v"), c.asInt) << c.text;
    EXPECT_DOUBLE_EQ(JsonReader::readDouble(object, "v"), c.asDouble) << c.text;
    EXPECT_EQ(JsonReader::readString(object, "v"), c.asString) << c.text;
}

// No conversion takes place between text and number: "12" reads as 0, and 7 as an empty string. An
// int is cut toward zero and held at the limits of its range, while the double keeps 3e12.
INSTANTIATE_TEST_SUITE_P(
    Members, JsonMemberTest,
    ::testing::Values(MemberCase{R"({"v": 7})", 7, 7.0, ""},
                      MemberCase{R"({"v": 7.9})", 7, 7.9, ""},
                      MemberCase{R"({"v": -7.9})", -7, -7.9, ""},
                      MemberCase{R"({"v": "12"})", 0, 0.0, "12"},  // number given as text
                      MemberCase{R"({"v": true})", 0, 0.0, ""},
                      MemberCase{R"({"v": null})", 0, 0.0, ""},
                      MemberCase{R"({"v": [1]})", 0, 0.0, ""},
                      MemberCase{R"({"w": 1})", 0, 0.0, ""},  // missing member
                      MemberCase{R"([1, 2])", 0, 0.0, ""},    // not an object
                      MemberCase{R"({"v": 3e12})", 2147483647, 3e12, ""},
                      MemberCase{R"({"v": -3e12})", -2147483648, -3e12, ""},
                      MemberCase{R"({"v": 30000000000})", 2147483647, 3e10, ""}));

// A good start does not save a text: "[1] 2" holds a valid array, but what follows it makes the
// whole parse fail.
TEST(JsonReaderTest, TextsThatDoNotParseGiveNoItems) {
    for (const char* text : {"", "[", "[1,]", "{\"a\":1", "[1] 2", "nonsense", "\xff\xfe"}) {
        auto value = JsonReader::parse(text);
        EXPECT_TRUE(JsonReader::items(value).empty()) << text;
    }
}

// The limit itself is allowed: 200 levels parse and 201 do not. The outermost array has one item,
// so an empty list can only mean a refusal.
TEST(JsonReaderTest, NestingDeeperThanTwoHundredIsRefused) {
    auto nested = [](int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); };
    EXPECT_FALSE(JsonReader::items(JsonReader::parse(nested(200))).empty());
    EXPECT_TRUE(JsonReader::items(JsonReader::parse(nested(201))).empty());
    // Brackets inside strings do not count.
    EXPECT_EQ(JsonReader::items(JsonReader::parse("[\"" + std::string(500, '[') + "\"]")).size(),
              1u);
}

TEST(JsonReaderTest, ItemsOfAnArrayInOrder) {
    auto value = JsonReader::parse(R"([{"a": 1}, {"a": 2}, 3])");
    const auto& items = JsonReader::items(value);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(JsonReader::readInt(items[1], "a"), 2);
    // The third item is a bare number, and reading a member from something that is not an object
    // gives 0.
    EXPECT_EQ(JsonReader::readInt(items[2], "a"), 0);
}

}  // namespace
