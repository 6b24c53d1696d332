// Amounts come from the server: every sum, difference and product of them is taken here, held at the
// ends of the 64-bit range instead of wrapping.
#pragma once

#include "classlib/WinTypes.h"

#include <limits>

namespace Hessory {

inline constexpr INT64 AMOUNT_MAX = std::numeric_limits<INT64>::max();
inline constexpr INT64 AMOUNT_MIN = std::numeric_limits<INT64>::min();

constexpr INT64 SaturatingAdd(INT64 a, INT64 b) {
    INT64 result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        return b > 0 ? AMOUNT_MAX : AMOUNT_MIN;
    }
    return result;
}

constexpr INT64 SaturatingSub(INT64 a, INT64 b) {
    INT64 result = 0;
    if (__builtin_sub_overflow(a, b, &result)) {
        return b < 0 ? AMOUNT_MAX : AMOUNT_MIN;
    }
    return result;
}

constexpr INT64 SaturatingMul(INT64 a, INT64 b) {
    INT64 result = 0;
    if (__builtin_mul_overflow(a, b, &result)) {
        return (a < 0) == (b < 0) ? AMOUNT_MAX : AMOUNT_MIN;
    }
    return result;
}

// |value| as an unsigned number: the minimum has no positive INT64.
constexpr unsigned long long Magnitude(INT64 value) {
    return value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

} // namespace Hessory
