#include "tests/host/SavedGameDump.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <variant>

namespace kk::testing {

namespace {

std::string escaped(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\') {
            text += c;
        } else {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            text += code;
        }
    }
    return text;
}

std::string typeAndValue(const engine::KeyValueStore::Value& value) {
    struct Writer {
        std::string operator()(bool b) const { return std::string("bool\t") + (b ? "true" : "false"); }
        std::string operator()(int32_t i) const { return "int\t" + std::to_string(i); }
        std::string operator()(double d) const {
            char digits[40];
            std::snprintf(digits, sizeof digits, "%.17g", d);
            return std::string("double\t") + digits;
        }
        std::string operator()(const std::string& s) const { return "string\t" + escaped(s); }
    };
    return std::visit(Writer{}, value);
}

// Key to "type value".
std::map<std::string, std::string> linesByKey(const std::string& dump) {
    std::map<std::string, std::string> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::string typeAndValue = line.substr(tab + 1);
        // As a message shows it: "int 2" (the value's own tabs are escaped).
        std::replace(typeAndValue.begin(), typeAndValue.end(), '\t', ' ');
        lines[line.substr(0, tab)] = typeAndValue;
    }
    return lines;
}

}  // namespace

std::string dumpSavedGame(const engine::KeyValueStore& store) {
    std::string dump;
    for (const auto& [key, value] : store.values())
        dump += escaped(key) + "\t" + typeAndValue(value) + "\n";
    return dump;
}

std::string savedGameDifferences(const std::string& expected, const std::string& actual) {
    const auto want = linesByKey(expected), got = linesByKey(actual);
    std::string differences;
    for (const auto& [key, value] : want) {
        const auto found = got.find(key);
        if (found == got.end())
            differences += key + ": missing (expected " + value + ")\n";
        else if (found->second != value)
            differences += key + ": " + found->second + " (expected " + value + ")\n";
    }
    for (const auto& [key, value] : got)
        if (!want.count(key)) differences += key + ": " + value + " (not expected at all)\n";
    return differences;
}

}  // namespace kk::testing
