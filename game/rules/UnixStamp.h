// Wall-clock times the store keeps are whole UNIX seconds cut to 32 bits, as
// saved games have always held them. From 2038-01-19 such a stamp is negative
// while the clock reads on past 2^31, so two times are compared in the 32-bit
// domain: the difference wraps the way the stamps do and stays right for
// spans up to 68 years either way.
#pragma once

#include <cstdint>

namespace UnixStamp {

// The stamp the store keeps for a clock reading.
inline int32_t of(int64_t now) { return static_cast<int32_t>(static_cast<uint32_t>(now)); }

// Seconds from `stamp` to `now`; negative when the clock was set back past it.
inline int64_t secondsSince(int32_t stamp, int64_t now) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(stamp));
}

}  // namespace UnixStamp
