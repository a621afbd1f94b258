#include "game/rules/SavedKeys.h"

#include <initializer_list>
#include <map>
#include <string_view>
#include <tuple>

namespace {

std::string fill(std::string_view pattern, std::initializer_list<int> numbers) {
    std::string result;
    result.reserve(pattern.size() + 8);
    auto next = numbers.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (next != numbers.end() && pattern[i] == '%' && i + 1 < pattern.size() &&
            pattern[i + 1] == 'd') {
            result += std::to_string(*next++);
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

using FilledKey = std::tuple<const char*, int, int, int>;  // pattern, count, first, second
std::map<FilledKey, std::string>& filledKeys() {
    static std::map<FilledKey, std::string> keys;
    return keys;
}
const std::string& remembered(const FilledKey& key, std::initializer_list<int> numbers) {
    auto& keys = filledKeys();
    auto it = keys.find(key);
    if (it == keys.end()) it = keys.emplace(key, fill(std::get<0>(key), numbers)).first;
    return it->second;
}
}  // namespace

const std::string& KeyPattern::format(const char* pattern, int first) {
    return remembered({pattern, 1, first, 0}, {first});
}

const std::string& KeyPattern::format(const char* pattern, int first, int second) {
    return remembered({pattern, 2, first, second}, {first, second});
}
