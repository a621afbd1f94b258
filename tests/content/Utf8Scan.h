#pragma once

#include <cstdint>
#include <set>
#include <string>

// Finding the Chinese (and Japanese) characters in a text file, whether it is UTF-8 or, as
// string tables often are, UTF-16 with a byte-order mark.
namespace content {

std::set<char32_t> cjkCharacters(const std::string& bytes);

bool isCjk(char32_t c);

}  // namespace content
