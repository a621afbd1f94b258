/*
 * Parses an XML property list into a tree of PropertyList values and reads numbers and flags out
 * of it leniently. parse loads the document, finds the first element inside <plist> and hands it
 * to PropertyListReader, which descends through dicts and arrays. Errors in structure fail the
 * whole parse with a reason, whereas a missing key or an unreadable number does not fail and is
 * left to the accessors' fallbacks.
 */
#include "engine/render/PropertyList.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace engine {

// Turns the XML elements into values; deep nesting (which no real file has)
// is refused rather than followed, so a hostile file cannot exhaust the stack.
class PropertyListReader {
public:
    // The root is at depth 0, so values down to depth 64 are accepted and depth 65 is refused.
    static constexpr int kMaxDepth = 64;

    // Fills out from one element and calls itself for each child value. On failure out may be half
    // filled, so callers must drop it, as parse does.
    static bool read(const pugi::xml_node& element, PropertyList& out, int depth,
                     std::string& error) {
        if (depth > kMaxDepth) {
            error = "nested too deeply";
            return false;
        }
        const char* name = element.name();
        if (std::strcmp(name, "dict") == 0) {
            out.type_ = PropertyList::Type::Dict;
            std::string key;
            // A flag rather than a test for an empty key, because an empty key is accepted. It is
            // cleared after each value, so two values in a row are an error; of two keys in a row
            // the later one counts.
            bool haveKey = false;
            for (pugi::xml_node child = element.first_child(); child;
                 child = child.next_sibling()) {
                // Skips comments and loose text between the elements.
                if (child.type() != pugi::node_element) continue;
                if (std::strcmp(child.name(), "key") == 0) {
                    key = child.child_value();
                    haveKey = true;
                    continue;
                }
                if (!haveKey) {
                    error = "a dict value without a key";
                    return false;
                }
                PropertyList value;
                if (!read(child, value, depth + 1, error)) return false;
                // When a key occurs twice, the later value replaces the earlier one.
                out.dict_[key] = std::move(value);
                haveKey = false;
            }
            return true;
        }
        if (std::strcmp(name, "array") == 0) {
            out.type_ = PropertyList::Type::Array;
            for (pugi::xml_node child = element.first_child(); child;
                 child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                PropertyList value;
                if (!read(child, value, depth + 1, error)) return false;
                out.array_.push_back(std::move(value));
            }
            return true;
        }
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
            out.type_ = PropertyList::Type::String;
            out.text_ = element.child_value();
            return true;
        }
        // The text is kept as it stands in the file; decoding is left to whoever uses the value.
        if (std::strcmp(name, "data") == 0) {
            out.type_ = PropertyList::Type::Data;
            out.text_ = element.child_value();
            return true;
        }
        if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
            out.type_ = PropertyList::Type::Number;
            out.text_ = element.child_value();
            // strtod reads as far as it can: "12px" gives 12 and text without a number gives 0.
            // Infinity, NaN and overflow such as 1e999 are replaced by 0, so a stored number is
            // always finite.
            out.number_ = std::strtod(out.text_.c_str(), nullptr);
            if (!std::isfinite(out.number_)) out.number_ = 0;
            return true;
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out.type_ = PropertyList::Type::Bool;
            out.number_ = name[0] == 't' ? 1 : 0;
            return true;
        }
        error = std::string("unknown element <") + name + ">";
        return false;
    }
};

std::optional<PropertyList> PropertyList::parse(std::string_view xml, std::string* error) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    std::string reason;
    if (!parsed) {
        reason = std::string("not well-formed XML: ") + parsed.description();
    } else {
        pugi::xml_node plist = document.child("plist");
        pugi::xml_node root;
        // Runs zero times when there is no <plist>, because pugixml hands out null nodes instead
        // of failing.
        for (pugi::xml_node child = plist.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element) {
                root = child;
                break;
            }
        if (!plist || !root) {
            reason = "no <plist> element with a value";
        } else {
            PropertyList value;
            if (PropertyListReader::read(root, value, 0, reason)) return value;
        }
    }
    if (error) *error = reason;
    return std::nullopt;
}

const PropertyList& PropertyList::operator[](const std::string& key) const {
    // One shared value answers every failed lookup, so lookups can be chained through missing keys
    // and never add an entry. Values that are not dicts have no entries and end up here too.
    static const PropertyList none;
    auto found = dict_.find(key);
    return found == dict_.end() ? none : found->second;
}

// Booleans count as 1 or 0, and a number written as a string is parsed the same way as a real one.
// Dicts, arrays and data give 0.
double PropertyList::asNumber() const {
    if (type_ == Type::Number || type_ == Type::Bool) return number_;
    if (type_ == Type::String) {
        double value = std::strtod(text_.c_str(), nullptr);
        return std::isfinite(value) ? value : 0;
    }
    return 0;
}

bool PropertyList::asBool() const {
    // The words are matched exactly, including case; other strings are true only if they start
    // with a nonzero number, so "1" is true and "false" is not.
    if (type_ == Type::String) return text_ == "true" || text_ == "YES" || asNumber() != 0;
    return asNumber() != 0;
}

}  // namespace engine
