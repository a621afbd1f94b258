#include "game/rules/NumberFormat.h"

#include <cstdio>

std::string NumberFormat::format(double value, bool shorten) {
    bool shortened = false;
    if (shorten && value >= 1000000.0) {
        value /= 10000.0;
        shortened = true;
    }
    char printed[400];
    std::snprintf(printed, sizeof printed, "%.0f", value);
    const std::string digits(printed);

    // Only a run of digits is grouped; a sign in front stays in front, and a
    // text such as "inf" is shown as printed.
    size_t first = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    bool allDigits = digits.size() > first;
    for (size_t i = first; i < digits.size(); ++i)
        if (digits[i] < '0' || digits[i] > '9') allDigits = false;

    std::string result;
    if (!allDigits) {
        result = digits;
    } else {
        const size_t count = digits.size() - first;
        result.reserve(digits.size() + count / 3 + 2);
        result.append(digits, 0, first);
        for (size_t i = 0; i < count; ++i) {
            if (i > 0 && (count - i) % 3 == 0) result += ',';
            result += digits[first + i];
        }
    }
    if (shortened) result += 'm';
    return result;
}
