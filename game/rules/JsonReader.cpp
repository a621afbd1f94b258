/*
 * Parses JSON and reads values from it so that callers need no checks between steps. Text first
 * passes a depth scan, then the parser, and a failure becomes a null value plus a reason. member()
 * and items() pick elements by reference, and the conversions turn them into plain values; a null
 * passes through the whole chain and ends as 0 or an empty string.
 */
#include "game/rules/JsonReader.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/CheckedNumber.h"
#include "engine/io/FileUtils.h"

namespace {

// Nesting deeper than this is refused, as the data files' original reader did;
// it also keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 200;

// A flat scan, so it needs no stack of its own however deep the text goes. It does not judge
// syntax: surplus closing brackets only make the depth negative, and the parser rejects them
// afterwards.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string
                // and brackets after it are still ignored.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 200 open levels pass; the 201st is refused.
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// A static value, because member() returns a reference that must stay valid after the call.
const JsonReader::Json& nullJson() {
    static const JsonReader::Json value;
    return value;
}

}  // namespace

JsonReader::Json JsonReader::parse(std::string_view text, std::string* error) {
    if (nestsTooDeep(text)) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return Json();
    }
    // The parser's own exception carries the reason; it goes no further.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
    }
    return Json();
}

JsonReader::Json JsonReader::parseFile(std::string_view name) {
    auto text = engine::FileUtils::instance().getStringFromFile(name);
    std::string error;
    Json parsed;
    if (text)
        parsed = parse(*text, &error);
    else
        error = "not found or unreadable";
    // parse() writes the reason only on failure, so an empty string means success. A file holding
    // just a literal null therefore gives null without a message.
    if (!error.empty())
        std::fprintf(stderr, "JsonReader: \"%.*s\" gives no records: %s\n", int(name.size()),
                     name.data(), error.c_str());
    return parsed;
}

// The reference points into value unless the shared empty array is returned, so value must outlive
// its use; the result of parse() has to be stored in a variable first. The same holds for
// member().
const JsonReader::Json::array_t& JsonReader::items(const Json& value) {
    static const Json::array_t empty;
    if (!value.is_array()) return empty;
    return value.get_ref<const Json::array_t&>();
}

const JsonReader::Json& JsonReader::member(const Json& value, std::string_view key) {
    if (!value.is_object()) return nullJson();
    auto found = value.find(key);
    if (found == value.end()) return nullJson();
    return *found;
}

int JsonReader::intOf(const Json& value) {
    // The library counts unsigned values as integers too, so they are separated inside this
    // branch. Read as signed, one above the int64 range would turn negative. 3,000,000,000 comes
    // out as 2,147,483,647.
    if (value.is_number_integer()) {
        // Integers beyond the int range saturate instead of wrapping.
        if (value.is_number_unsigned()) {
            auto u = value.get<Json::number_unsigned_t>();
            return u > static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())
                       ? std::numeric_limits<int>::max()
                       : static_cast<int>(u);
        }
        auto i = value.get<Json::number_integer_t>();
        if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(i);
    }
    if (value.is_number_float()) return engine::saturatedInteger<int>(value.get<double>());
    return 0;
}

double JsonReader::doubleOf(const Json& value) {
    // Booleans and numeric strings are not numbers to the library, so true and "5" both read as 0.
    return value.is_number() ? value.get<double>() : 0.0;
}

std::string JsonReader::stringOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

int JsonReader::readInt(const Json& object, std::string_view key) {
    return intOf(member(object, key));
}

double JsonReader::readDouble(const Json& object, std::string_view key) {
    return doubleOf(member(object, key));
}

// Whole numbers work as well as fractions, since doubleOf() accepts both kinds; the value is then
// narrowed to single precision.
float JsonReader::readFloat(const Json& object, std::string_view key) {
    return static_cast<float>(readDouble(object, key));
}

std::string JsonReader::readString(const Json& object, std::string_view key) {
    return stringOf(member(object, key));
}
