/*
 * Turns property list XML into plain C++ values: a dict becomes a map of value elements, and
 * numbers are read from text or a single element.
 */
#include "PlistDict.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace content {

std::map<std::string, pugi::xml_node> plistDict(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node> entries;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The value is the element right after its key; a repeated key keeps the last value.
        entries[key.text().get()] = key.next_sibling();
    }
    return entries;
}

std::vector<double> plistNumbers(const std::string& text) {
    std::vector<double> numbers;
    const char* p = text.c_str();
    while (*p) {
        if (std::strchr("-0123456789.", *p)) {
            char* end = nullptr;
            numbers.push_back(std::strtod(p, &end));
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

std::optional<double> plistNumber(pugi::xml_node value) {
    const std::string tag = value.name();
    // A null node has an empty name, so a missing value gives nothing instead of 0.
    if (tag != "integer" && tag != "real") return std::nullopt;
    return std::strtod(value.text().get(), nullptr);
}

}  // namespace content
