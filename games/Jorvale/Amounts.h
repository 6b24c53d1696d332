// Amounts come from the server and are outside input: every sum and difference of them saturates at
// the ends of the 64-bit range instead of overflowing.
#pragma once

#include "classlib/WinTypes.h"

#include <limits>

namespace Jorvale {

inline constexpr INT64 AMOUNT_MAX = std::numeric_limits<INT64>::max();
inline constexpr INT64 AMOUNT_MIN = std::numeric_limits<INT64>::min();

constexpr INT64 AddAmounts(INT64 a, INT64 b) {
    INT64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? AMOUNT_MAX : AMOUNT_MIN;
    }
    return sum;
}

constexpr INT64 SubtractAmounts(INT64 a, INT64 b) {
    INT64 difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? AMOUNT_MAX : AMOUNT_MIN;
    }
    return difference;
}

} // namespace Jorvale
