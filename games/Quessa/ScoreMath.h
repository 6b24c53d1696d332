// Amounts come from the server and from the player's clicks: every sum, difference and product of
// them saturates at the ends of INT64 instead of overflowing.
#pragma once

#include "classlib/WinTypes.h"

#include <limits>

namespace Quessa {

inline constexpr INT64 SCORE_MAX = std::numeric_limits<INT64>::max();
inline constexpr INT64 SCORE_MIN = std::numeric_limits<INT64>::min();

constexpr INT64 SaturatingAdd(INT64 a, INT64 b) {
    INT64 result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        return b > 0 ? SCORE_MAX : SCORE_MIN;
    }
    return result;
}

constexpr INT64 SaturatingSub(INT64 a, INT64 b) {
    INT64 result = 0;
    if (__builtin_sub_overflow(a, b, &result)) {
        return b < 0 ? SCORE_MAX : SCORE_MIN;
    }
    return result;
}

constexpr INT64 SaturatingMul(INT64 a, INT64 b) {
    INT64 result = 0;
    if (__builtin_mul_overflow(a, b, &result)) {
        return (a < 0) == (b < 0) ? SCORE_MAX : SCORE_MIN;
    }
    return result;
}

} // namespace Quessa
