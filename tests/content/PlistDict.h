#pragma once

#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

// Reading XML property lists: a <dict> element as a map from key to its value element.
namespace content {

std::map<std::string, pugi::xml_node> plistDict(pugi::xml_node dict);

// The numbers of a text such as "{{1,2},{3,4}}", in order.
std::vector<double> plistNumbers(const std::string& text);

// A value element read as a number: <integer> or <real>; nothing for any other element.
std::optional<double> plistNumber(pugi::xml_node value);

}  // namespace content
