// Reading of the game's JSON data with the lenient rules the data files were
// written for: a missing member or a value of the wrong type reads as 0 or as
// an empty string, an integer member takes a number truncated toward zero,
// and a text that does not parse (or nests deeper than 200 levels) reads as a
// value with no items, so the file contributes no records. Nothing throws.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class JsonReader {
public:
    using Json = nlohmann::json;

    // The parsed text, or null (with the parser's reason in error) when it
    // does not parse.
    static Json parse(std::string_view text, std::string* error = nullptr);
    // The file found through the search paths, parsed; null when it is
    // missing or does not parse, which is told on stderr with its name.
    static Json parseFile(std::string_view name);

    // The array's elements; empty for anything that is not an array.
    static const Json::array_t& items(const Json& value);
    // The object's member; null when absent or when value is no object.
    static const Json& member(const Json& value, std::string_view key);

    static int intOf(const Json& value);
    static double doubleOf(const Json& value);
    static std::string stringOf(const Json& value);

    static int readInt(const Json& object, std::string_view key);
    static double readDouble(const Json& object, std::string_view key);
    static float readFloat(const Json& object, std::string_view key);
    static std::string readString(const Json& object, std::string_view key);
};
