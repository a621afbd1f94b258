// PropertyList: the XML property-list files that sprite packers and particle
// designers export, read into a tree of values. Reading is lenient in the
// way those tools need: a number may come as <real>, <integer> or <string>,
// a flag as <true/>, <false/> or a number. Anything missing reads as 0, ""
// or an empty dictionary.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CheckedNumber.h"

namespace engine {

class PropertyList {
public:
    enum class Type { None, Dict, Array, String, Number, Bool, Data };

    // The root value of an XML plist held in memory; nullopt (with the reason
    // in error) when the text is not a well-formed plist.
    static std::optional<PropertyList> parse(std::string_view xml, std::string* error = nullptr);

    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    // The member of a dictionary; an empty value when absent.
    const PropertyList& operator[](const std::string& key) const;
    bool has(const std::string& key) const { return dict_.count(key) != 0; }
    const std::map<std::string, PropertyList>& members() const { return dict_; }
    const std::vector<PropertyList>& items() const { return array_; }

    // Text of a string or data element (data stays Base64 text).
    const std::string& asString() const { return text_; }
    double asNumber() const;
    float asFloat() const { return float(asNumber()); }
    // Truncated toward zero and held to the int range.
    int asInt() const { return saturatedInteger<int>(asNumber()); }
    bool asBool() const;

private:
    friend class PropertyListReader;
    Type type_ = Type::None;
    std::string text_;
    double number_ = 0;
    std::map<std::string, PropertyList> dict_;
    std::vector<PropertyList> array_;
};

}  // namespace engine
