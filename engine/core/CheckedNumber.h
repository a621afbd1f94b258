// CheckedNumber: the one way a number read from a file becomes an integer.
// A plain cast of a float that is NaN, infinite or beyond the integer's range
// is undefined behaviour, and files (fonts, property lists, data) can hold any
// number at all. Both conversions truncate toward zero, as a cast does.
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace engine {

// The integer the number truncates to; nullopt when it is NaN, infinite or
// outside the integer's range, for readers that refuse such a value.
template <class Int>
std::optional<Int> exactInteger(double value) {
    static_assert(std::is_integral_v<Int>);
    if (!std::isfinite(value)) return std::nullopt;
    const double truncated = std::trunc(value);
    // Both limits are powers of two (minus one for the top), so comparing
    // against lowest() and max() + 1 as doubles is exact.
    const double low = double(std::numeric_limits<Int>::lowest());
    const double pastHigh = double(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
    if (truncated < low || truncated >= pastHigh) return std::nullopt;
    return static_cast<Int>(truncated);
}

// The integer the number truncates to, held to the integer's range; NaN is 0.
template <class Int>
Int saturatedInteger(double value) {
    static_assert(std::is_integral_v<Int>);
    if (std::isnan(value)) return 0;
    if (auto exact = exactInteger<Int>(value)) return *exact;
    return value < 0 ? std::numeric_limits<Int>::lowest() : std::numeric_limits<Int>::max();
}

}  // namespace engine
