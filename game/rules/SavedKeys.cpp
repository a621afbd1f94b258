#include "game/rules/SavedKeys.h"

#include <initializer_list>
#include <string_view>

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

}  // namespace

std::string KeyPattern::format(const char* pattern, int first) { return fill(pattern, {first}); }

std::string KeyPattern::format(const char* pattern, int first, int second) {
    return fill(pattern, {first, second});
}
