// Amounts from a server are outside input: every sum, difference and product of them is taken here,
// held at the ends of the 64-bit range instead of wrapping.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace orvanta {

inline constexpr std::int64_t AMOUNT_MAX = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t AMOUNT_MIN = std::numeric_limits<std::int64_t>::min();

constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        return b > 0 ? AMOUNT_MAX : AMOUNT_MIN;
    }
    return result;
}

constexpr std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(a, b, &result)) {
        return b < 0 ? AMOUNT_MAX : AMOUNT_MIN;
    }
    return result;
}

constexpr std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_mul_overflow(a, b, &result)) {
        return (a < 0) == (b < 0) ? AMOUNT_MAX : AMOUNT_MIN;
    }
    return result;
}

// |value| as an unsigned number: the minimum has no positive int64.
constexpr std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? 0ULL - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// A coordinate computed in doubles, truncated toward zero and held at the int range; NaN gives 0.
inline int SaturatingTruncate(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

} // namespace orvanta
